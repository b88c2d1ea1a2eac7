// The line constructions: parallels, perpendiculars, tangents, polars and angle division.
#include "engine/line_steps.h"

#include <cmath>

#include "engine/measure_steps.h"
#include "engine/point_steps.h"
#include "engine/step_records.h"
#include "geometry/primitives.h"

namespace ov {

namespace {

// Only chk changes, so an invalid line keeps its previous p1, p2 and dir.
void Invalid(LineRec& out) {
    out.chk = kFalse;
}

// p1 = start, p2 = start + dir.
void StoreRay(LineRec& out, Vec2 start, Vec2 dir) {
    out.p1 = start;
    out.dir = dir;
    out.p2 = start + dir;
    out.chk = kTrue;
}

}  // namespace

void ParallelThrough(const LineRec& line, const PointRec& p, LineRec& out) {
    if (line.chk == 0 || p.chk == 0) return Invalid(out);
    // The direction is taken as it is, even from a file that stored it rounded.
    StoreRay(out, PosOf(p), line.dir);
}

void PerpendicularAndFoot(const LineRec& line, const PointRec& p, LineRec& out, PointRec& foot) {
    if (line.chk == 0 || p.chk == 0) {
        Invalid(out);
        foot.chk = kFalse;
        return;
    }
    const LineRec base = line;  // out may be the same record
    // PerpendicularThrough overwrites out, so the intersection must read the copy; if out aliases
    // line, line itself would already be the perpendicular.
    PerpendicularThrough(base, p, out);
    IntersectLines(base, out, foot);
}

void TangentsFromPoint(const PointRec& p, const CircleRec& c, LineRec& out1, LineRec& out2) {
    if (p.chk == 0 || c.chk == 0) {
        Invalid(out1);
        Invalid(out2);
        return;
    }
    const double dx = c.center.x - p.x, dy = c.center.y - p.y;
    const double r = c.radius;
    // k is the squared tangent length |d|^2 - r^2, so Eps bounds that squared quantity, not the
    // distance.
    const double k = dx * dx + dy * dy - r * r;
    if (k < -Eps) {
        Invalid(out1);
        Invalid(out2);
        return;
    }
    // Within the tolerance the point counts as on the circle: one tangent, twice.
    const double t = k > 0 ? std::sqrt(k) : 0;
    // Example: P = (0, 0), centre (5, 0) and r = 3 give k = 16 and t = 4. Then dir1 = (-20, -15)
    // and dir2 = (-20, 15), with unit vectors (-0.8, -0.6) and (-0.8, 0.6). out1 touches at (3.2,
    // 2.4), left of the way to the centre.
    Vec2 dir1{r * dy - t * dx, -r * dx - t * dy};
    Vec2 dir2{-r * dy - t * dx, r * dx - t * dy};
    // Both have length |d| * sqrt(r^2 + t^2), so they fail together.
    if (!NormalizeVec(dir1) || !NormalizeVec(dir2)) {
        Invalid(out1);
        Invalid(out2);
        return;
    }
    StoreRay(out1, PosOf(p), dir1);
    StoreRay(out2, PosOf(p), dir2);
}

void CommonTangent(const CircleRec& c1, const CircleRec& c2, int k, LineRec& out) {
    if (c1.chk == 0 || c2.chk == 0 || k < 0 || k > 3) return Invalid(out);
    const double r1 = c1.radius, r2 = c2.radius;
    // c is the signed difference of the two distances from the tangent, along its normal.
    const double cases[4] = {r2 + r1, r2 - r1, r1 - r2, -r2 - r1};
    const double c = cases[k];
    const double dx = c2.center.x - c1.center.x, dy = c2.center.y - c1.center.y;
    const double d = dx * dx + dy * dy;
    // d is the squared centre distance, and the negated tests also refuse NaN. The test on e holds
    // when |c| is at most the centre distance.
    if (!(d > 0)) return Invalid(out);
    const double e = d - c * c;
    if (!(e >= 0)) return Invalid(out);
    const double h = std::sqrt(e);
    // Since h^2 = d - c^2, normal has length 1 and normal . (C2 - C1) = -c. Example: C1 at (0, 0),
    // C2 at (4, 0), radii 1 and k = 1 give c = 0, h = 4 and normal = (0, 1); the line y = 1 then
    // touches C1 at (0, 1).
    const Vec2 normal{(-c * dx - h * dy) / d, (-c * dy + h * dx) / d};
    // sigma picks the side of C1 the touching point lies on; with equal radii, k = 1 and k = 2
    // share a normal and differ only here.
    const double sigma = (k == 0 || k == 2) ? -1 : 1;
    StoreRay(out, c1.center + (sigma * r1) * normal, {normal.y, -normal.x});
}

void AngleBisector(const PointRec& a, const PointRec& v, const PointRec& b, LineRec& out) {
    if (a.chk == 0 || v.chk == 0 || b.chk == 0) return Invalid(out);
    PointRec incentre;
    // The incentre lies on the internal bisector at V, so no angle needs measuring.
    Incentre(a, v, b, incentre);
    LineThrough(v, incentre, out);
}

void AngleNSector(const PointRec& a, const PointRec& v, const PointRec& b, const NumberRec& n,
                  const NumberRec& m, LineRec& out, Alerts& alerts) {
    if (a.chk == 0 || v.chk == 0 || b.chk == 0 || n.chk == 0 || m.chk == 0) return Invalid(out);
    if (n.value == 0) return Invalid(out);
    NumberRec theta;
    // theta stays valid when SignedAngle shows its error message, so a line is still drawn.
    SignedAngle(a, v, b, theta, alerts);
    if (theta.chk == 0) return Invalid(out);
    PointRec q;
    // For a 90-degree angle with m = 1 and n = 3, A turns 30 degrees about V toward VB.
    RotatePoint(a, v, ValidNumber(m.value * theta.value / n.value), q);
    LineThrough(v, q, out);
}

void ExecuteLineStep(Figure& fig, int step, Alerts& alerts) {
    if (step < 0 || step >= static_cast<int>(fig.StepOps.size())) return;
    const StepOp op = fig.StepOps[step];
    if (InfoOf(op).family != StepFamily::Line) return;
    StepRecords r(fig, step);
    if (!r.Complete()) return r.InvalidateOutputs();
    // MendOutputs puts this saved geometry back when a result is not a finite number.
    r.SaveOutputs();
    switch (op) {
        case StepOp::L1:
            LineThrough(r.InPoint(1), r.InPoint(2), r.OutLine(1));
            break;
        case StepOp::L2:
            ParallelThrough(r.InLine(1), r.InPoint(2), r.OutLine(1));
            break;
        case StepOp::L3:
            PerpendicularAndFoot(r.InLine(1), r.InPoint(2), r.OutLine(1), r.OutPoint(2));
            break;
        case StepOp::L4:
            PerpendicularBisector(r.InLine(1), r.OutLine(1));
            break;
        case StepOp::L5:
            TangentsFromPoint(r.InPoint(1), r.InCircle(2), r.OutLine(1), r.OutLine(2));
            break;
        case StepOp::L6:
            // L6 takes the pair of tangents that does not cross between the circles, left then
            // right; L7 takes the crossing pair in the same order.
            CommonTangent(r.InCircle(1), r.InCircle(2), 1, r.OutLine(1));
            CommonTangent(r.InCircle(1), r.InCircle(2), 2, r.OutLine(2));
            break;
        case StepOp::L7:
            CommonTangent(r.InCircle(1), r.InCircle(2), 3, r.OutLine(1));
            CommonTangent(r.InCircle(1), r.InCircle(2), 0, r.OutLine(2));
            break;
        case StepOp::L8:
            PolarLine(r.InPoint(1), r.InCircle(2), r.OutLine(1));
            break;
        case StepOp::LH1:
            AngleBisector(r.InPoint(1), r.InPoint(2), r.InPoint(3), r.OutLine(1));
            break;
        case StepOp::LH2:
            AngleNSector(r.InPoint(1), r.InPoint(2), r.InPoint(3), r.InNumber(4), r.InNumber(5),
                         r.OutLine(1), alerts);
            break;
        default:
            break;
    }
    r.MendOutputs();
}

}  // namespace ov
