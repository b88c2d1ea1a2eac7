// The circle constructions: every circle is a centre plus a radius or a point on it.
#include "engine/circle_steps.h"

#include "engine/point_steps.h"
#include "engine/step_records.h"
#include "geometry/primitives.h"

namespace ov {

namespace {

// Only chk changes, so a failed circle keeps its last centre and radius.
void Invalid(CircleRec& out) {
    out.chk = kFalse;
}

// The circle about `centre` touching the line through A and B: through the foot of the
// perpendicular from the centre. Invalid when A and B are closer than Eps.
void CircleTouchingLine(const PointRec& centre, const PointRec& a, const PointRec& b,
                        CircleRec& out) {
    // The foot of the perpendicular from the centre is the point of contact, so the radius becomes
    // the centre's distance to the line.
    LineRec side, perp;
    LineThrough(a, b, side);
    PerpendicularThrough(side, centre, perp);
    PointRec foot;
    IntersectLines(side, perp, foot);
    CircleCentrePoint(centre, foot, out);
}

}  // namespace

void CircleCentreRadius(const PointRec& o, const NumberRec& r, CircleRec& out) {
    // !(r.value >= 0) refuses NaN as well as a negative radius; radius 0 passes.
    if (o.chk == 0 || r.chk == 0 || !(r.value >= 0)) return Invalid(out);
    out.center = PosOf(o);
    out.radius = r.value;
    out.chk = kTrue;
}

void CircleCentrePoint(const PointRec& o, const PointRec& p, CircleRec& out) {
    // The radius is the distance OP, so O(0,0) and P(3,4) give radius 5; an invalid distance makes
    // the circle invalid.
    NumberRec r;
    Distance(o, p, r);
    if (r.chk == 0) return Invalid(out);
    CircleCentreRadius(o, r, out);
}

void Circumcircle(const PointRec& a, const PointRec& b, const PointRec& c, CircleRec& out) {
    if (!AllValid(a, b, c)) return Invalid(out);
    PointRec centre;
    Circumcentre(a, b, c, centre);
    // The circumcentre is equidistant from the vertices, so A alone fixes the radius.
    CircleCentrePoint(centre, a, out);
}

void DiameterCircle(const LineRec& line, CircleRec& out) {
    if (line.chk == 0) return Invalid(out);
    // Only the line's chk is checked, and its end points are used whatever its kind; ends (0,0)
    // and (4,0) give centre (2,0) and radius 2.
    const PointRec e1 = PointAt(line.p1), e2 = PointAt(line.p2);
    const NumberRec one = ValidNumber(1);
    PointRec mid;
    // Dividing in the ratio 1:1 gives the midpoint.
    DivideSegment(e1, e2, one, one, mid);
    CircleCentrePoint(mid, e1, out);
}

void Incircle(const PointRec& a, const PointRec& b, const PointRec& c, CircleRec& out) {
    if (!AllValid(a, b, c)) return Invalid(out);
    PointRec centre;
    Incentre(a, b, c, centre);
    // The incircle touches every side; AB is the side used to find the contact point.
    CircleTouchingLine(centre, a, b, out);
}

void Excircle(const PointRec& a, const PointRec& b, const PointRec& c, CircleRec& out) {
    if (!AllValid(a, b, c)) return Invalid(out);
    PointRec centre;
    Excentre(a, b, c, centre);
    CircleTouchingLine(centre, b, c, out);
}

void NinePointCircle(const PointRec& a, const PointRec& b, const PointRec& c, CircleRec& out) {
    if (!AllValid(a, b, c)) return Invalid(out);
    const NumberRec one = ValidNumber(1);
    PointRec mid, centre;
    DivideSegment(a, b, one, one, mid);
    // The nine-point circle passes through the midpoint of each side, so the midpoint of AB fixes
    // its radius.
    NinePointCentre(a, b, c, centre);
    CircleCentrePoint(centre, mid, out);
}

void ExecuteCircleStep(Figure& fig, int step) {
    if (step < 0 || step >= static_cast<int>(fig.StepOps.size())) return;
    const StepOp op = fig.StepOps[step];
    // Codes of other families return before any output is saved or touched.
    if (InfoOf(op).family != StepFamily::Circle) return;
    StepRecords r(fig, step);
    // When Complete() is false, the outputs are invalidated and no construction runs.
    if (!r.Complete()) return r.InvalidateOutputs();
    // Saved before the construction writes into out, so that MendOutputs can afterwards fall back
    // to the old centre and radius.
    r.SaveOutputs();
    CircleRec& out = r.OutCircle(1);
    switch (op) {
        case StepOp::C1:
            CircleCentreRadius(r.InPoint(1), r.InNumber(2), out);
            break;
        case StepOp::C2:
            CircleCentrePoint(r.InPoint(1), r.InPoint(2), out);
            break;
        case StepOp::C3:
            Circumcircle(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        case StepOp::C4:
            DiameterCircle(r.InLine(1), out);
            break;
        case StepOp::C5:
            Incircle(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        case StepOp::C6:
            Excircle(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        case StepOp::C7:
            NinePointCircle(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        default:
            break;
    }
    r.MendOutputs();
}

}  // namespace ov
