// Distances involving circles and lines, areas, circle measures, trigonometric numbers and the
// measurement family of steps.
#include "engine/measure_steps.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/step_records.h"
#include "geometry/primitives.h"
#include "model/numeric.h"

namespace ov {

namespace {

// Beyond this many degrees neighbouring doubles lie an eighth of a degree apart or more, so
// the number no longer names an angle.
constexpr double kMaxTrigDegrees = 1e15;
// The tangent rounds its argument to a 32-bit integer to find the poles.
constexpr double kMinTanRounded = std::numeric_limits<std::int32_t>::min();
constexpr double kMaxTanRounded = std::numeric_limits<std::int32_t>::max();
// Unit directions that agree this closely in both coordinates count as parallel.
constexpr double kParallelTolerance = 0.01;

void Store(NumberRec& out, double value) {
    out.value = value;
    out.chk = kTrue;
}

}  // namespace

void PointCircleDistance(const PointRec& p, const CircleRec& c, NumberRec& out) {
    if (!AllValid(p, c)) {
        out.chk = kFalse;
        return;
    }
    NumberRec d;
    Distance(p, PointAt(c.center), d);
    Store(out, std::fabs(d.value - c.radius));
}

void LineLineDistance(const LineRec& l, const LineRec& m, NumberRec& out) {
    if (!AllValid(l, m)) {
        out.chk = kFalse;
        return;
    }
    const bool parallel = std::fabs(l.dir.x - m.dir.x) <= kParallelTolerance &&
                          std::fabs(l.dir.y - m.dir.y) <= kParallelTolerance;
    if (!parallel) {
        out.value = 0;
        return;
    }
    const PointRec s = PointAt(l.p1);
    LineRec perp;
    PerpendicularThrough(l, s, perp);
    PointRec foot;
    IntersectLines(perp, m, foot);
    Distance(s, foot, out);
}

void LineCircleDistance(const LineRec& l, const CircleRec& c, NumberRec& out) {
    if (!AllValid(l, c)) {
        out.chk = kFalse;
        return;
    }
    const PointRec s = PointAt(c.center);
    LineRec perp;
    PerpendicularThrough(l, s, perp);
    PointRec foot;
    IntersectLines(l, perp, foot);
    Distance(s, foot, out);
    // Without a foot the old value stays as it was.
    if (out.chk != 0) out.value -= c.radius;
}

void CircleCircleDistance(const CircleRec& c1, const CircleRec& c2, NumberRec& out) {
    if (!AllValid(c1, c2)) {
        out.chk = kFalse;
        return;
    }
    PointRec o1, o2;
    CircleCentre(c1, o1);
    CircleCentre(c2, o2);
    NumberRec d;
    Distance(o1, o2, d);
    const double gap = d.value - c1.radius - c2.radius;
    Store(out, gap >= 0 ? gap : 0);
}

void TriangleArea(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out) {
    if (!AllValid(a, b, c)) {
        out.chk = kFalse;
        return;
    }
    NumberRec p, q, g;
    Distance(a, b, p);
    Distance(b, c, q);
    UnsignedAngle(a, b, c, g);
    Store(out, p.value * q.value * std::sin(g.value * Pi / 180) / 2);
}

void SignedTriangleArea(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out) {
    if (!AllValid(a, b, c)) {
        out.chk = kFalse;
        return;
    }
    const Vec2 ab = PosOf(b) - PosOf(a), ac = PosOf(c) - PosOf(a);
    Store(out, Det2({ab.x, ab.y, ac.x, ac.y}) / 2);
}

void Circumference(const CircleRec& c, NumberRec& out) {
    if (!AllValid(c)) {
        out.chk = kFalse;
        return;
    }
    Store(out, c.radius * TwoPi);
}

void CircleRadius(const CircleRec& c, NumberRec& out) {
    if (!AllValid(c)) {
        out.chk = kFalse;
        return;
    }
    Store(out, c.radius);
}

namespace {

// Sine or cosine in degrees; the result keeps its chk when valid.
void TrigDeg(double (*fn)(double), const NumberRec& n, NumberRec& out) {
    const double degrees = n.value;  // n may be out
    // The negated test also refuses NaN.
    if (n.chk == 0 || !(std::fabs(degrees) <= kMaxTrigDegrees)) {
        out.chk = kFalse;
        return;
    }
    out.value = fn(degrees * Pi / 180);
}

}  // namespace

void SinDeg(const NumberRec& n, NumberRec& out) {
    TrigDeg([](double x) { return std::sin(x); }, n, out);
}

void CosDeg(const NumberRec& n, NumberRec& out) {
    TrigDeg([](double x) { return std::cos(x); }, n, out);
}

void TanDeg(const NumberRec& n, NumberRec& out) {
    const double degrees = n.value;  // n may be out
    if (n.chk == 0) {
        out.chk = kFalse;
        return;
    }
    const double k = RoundHalfEven(degrees);
    // No whole number of degrees to test: no result, the old value stays.
    if (!(k >= kMinTanRounded && k <= kMaxTanRounded)) {
        out.chk = kFalse;
        return;
    }
    // Within half a degree of a multiple of 90 the tangent counts as undefined, even at the
    // zeros 0 and 180.
    if (static_cast<std::int32_t>(k) % 90 == 0) {
        out.value = 0;
        out.chk = kFalse;
        return;
    }
    out.value = std::tan(degrees * Pi / 180);
}

void ExecuteMeasureStep(Figure& fig, int step, Alerts& alerts) {
    if (step < 0 || step >= static_cast<int>(fig.StepOps.size())) return;
    const StepOp op = fig.StepOps[step];
    if (InfoOf(op).family != StepFamily::Measure) return;
    // Unlike the constructions, an empty output slot (index 0) names no number here.
    if (fig.StepOutputs[step][1].index == 0) return;
    StepRecords r(fig, step);
    if (!r.OutputsComplete()) return;
    r.SaveOutputs();
    NumberRec& out = r.OutNumber(1);

    switch (op) {
        case StepOp::ND2P:
            Distance(r.InPoint(1), r.InPoint(2), out);
            break;
        case StepOp::ND2L:
            LineLineDistance(r.InLine(1), r.InLine(2), out);
            break;
        case StepOp::ND2C:
            CircleCircleDistance(r.InCircle(1), r.InCircle(2), out);
            break;
        case StepOp::NDLC:
            LineCircleDistance(r.InLine(1), r.InCircle(2), out);
            break;
        case StepOp::NDPC:
            PointCircleDistance(r.InPoint(1), r.InCircle(2), out);
            break;
        case StepOp::NDPL:
            PointLineDistance(r.InPoint(1), r.InLine(2), out);
            break;
        case StepOp::NA3Signed:
            SignedAngle(r.InPoint(1), r.InPoint(2), r.InPoint(3), out, alerts);
            break;
        case StepOp::NA3P:
        case StepOp::NA3M:
            AbsAngle(r.InPoint(1), r.InPoint(2), r.InPoint(3), out, alerts);
            break;
        case StepOp::NA3Full:
            FullAngle(r.InPoint(1), r.InPoint(2), r.InPoint(3), out, alerts);
            break;
        case StepOp::NAR3:
            TriangleArea(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        case StepOp::NARSigned:
            SignedTriangleArea(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        case StepOp::NA2L:
            LineAngle(r.InLine(1), r.InLine(2), out);
            break;
        case StepOp::NLC:
            Circumference(r.InCircle(1), out);
            break;
        case StepOp::NRC:
            CircleRadius(r.InCircle(1), out);
            break;
        case StepOp::NSIN:
            SinDeg(r.InNumber(1), out);
            break;
        case StepOp::NCOS:
            CosDeg(r.InNumber(1), out);
            break;
        case StepOp::NTAN:
            TanDeg(r.InNumber(1), out);
            break;
        default:
            break;
    }
    // Overflowing coordinates or values must not leave a non-number that counts as valid.
    r.MendOutputs();
}

}  // namespace ov
