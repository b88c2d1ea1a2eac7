// Angles of three points and of two lines, and the distance from a point to a line, which other
// families share.
#include <cmath>

#include "engine/measure_steps.h"
#include "engine/point_steps.h"
#include "geometry/primitives.h"

namespace ov {

namespace {
constexpr double kRayTolerance = 0.01;
constexpr char kAngleError[] = "Error in Angle";
}  // namespace

void UnsignedAngle(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out) {
    if (a.chk == 0 || b.chk == 0 || c.chk == 0) {
        out.chk = kFalse;
        return;
    }
    out.chk = kTrue;
    Vec2 u = PosOf(a) - PosOf(b);
    Vec2 w = PosOf(c) - PosOf(b);
    if (!NormalizeVec(u) || !NormalizeVec(w)) {
        out.value = 0;
        return;
    }
    double deg = AcosPrincipal(DotVec(u, w)) * 180 / Pi;
    if (deg < 0) deg += 180;
    out.value = deg;
}

void SignedAngle(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out,
                 Alerts& alerts) {
    if (a.chk == 0 || b.chk == 0 || c.chk == 0) {
        out.chk = kFalse;
        return;
    }
    UnsignedAngle(a, b, c, out);
    const double angle = out.value;
    // Positions that overflow give no angle, and no ray can be compared with it.
    if (!std::isfinite(angle)) {
        out.chk = kFalse;
        return;
    }
    PointRec u, w;
    UnitToward(b, a, u);
    UnitToward(b, c, w);
    if (u.chk == 0 || w.chk == 0) return;

    // The unsigned angle says how far, the turn that lands on the second ray says which way.
    auto lands = [&](double degrees) {
        PointRec t;
        RotatePoint(u, b, ValidNumber(degrees), t);
        return std::fabs(t.x - w.x) < kRayTolerance && std::fabs(t.y - w.y) < kRayTolerance;
    };
    if (!lands(angle)) {
        out.value = -angle;
        if (!lands(-angle)) {
            // A straight angle measures 0 unsigned; it is +180.
            if (std::fabs(angle) < kRayTolerance)
                out.value = 180;
            else
                alerts.Message(kAngleError);
        }
    }
    out.chk = kTrue;
}

void PointLineDistance(const PointRec& p, const LineRec& line, NumberRec& out) {
    if (p.chk == 0 || line.chk == 0) {
        out.chk = kFalse;
        return;
    }
    LineRec perp;
    PerpendicularThrough(line, p, perp);
    PointRec foot;
    IntersectLines(line, perp, foot);
    // A line whose direction is not a unit vector may have no foot; then there is no distance
    // and the old value must not pass for one.
    Distance(p, foot, out);
}

void AbsAngle(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out,
              Alerts& alerts) {
    SignedAngle(a, b, c, out, alerts);
    out.value = std::fabs(out.value);
}

void FullAngle(const PointRec& a, const PointRec& b, const PointRec& c, NumberRec& out,
               Alerts& alerts) {
    SignedAngle(a, b, c, out, alerts);
    if (out.value < 0) out.value += 360;
}

void LineAngle(const LineRec& l, const LineRec& m, NumberRec& out) {
    if (l.chk == 0 || m.chk == 0) {
        // The old value is still folded into the range of the measure.
        out.chk = kFalse;
        out.value = std::fabs(out.value);
        if (out.value > 90) out.value = 180 - out.value;
        return;
    }
    // Line directions are unit vectors already.
    out.value = std::fabs(AcosPrincipal(DotVec(l.dir, m.dir)) * 180 / Pi);
    out.chk = kTrue;
}

}  // namespace ov
