// The geometry primitives.
#include "geometry/primitives.h"

#include <cmath>

#include "model/numeric.h"

namespace ov {

double VecLength(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Too short or not finite leaves v as it was and returns false; (3,4) becomes (0.6,0.8) and
// returns true.
i16 NormalizeVec(Vec2& v) {
    double len = VecLength(v);
    // Refuses NaN, and a length that overflowed although both components are finite.
    if (!(len >= Eps) || !std::isfinite(len)) return kFalse;
    v.x /= len;
    v.y /= len;
    return kTrue;
}

double DotVec(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The quotient uses rounded values, the subtraction the exact m: v 6.1 and m 2pi give k = 1, w =
// 6.1 - 6.283 < 0, so m is added back and 6.1 returns.
double AngleMod(double v, double m) {
    // Integer division of the rounded values, halves to even, truncating toward zero.
    double rm = RoundHalfEven(m);
    if (rm == 0 || !std::isfinite(v)) return v;
    double k = std::trunc(RoundHalfEven(v) / rm);
    double w = v - k * m;
    if (w < 0) w += m;
    return w;
}

// Left-half vectors get pi added to the atan: (-1,-1) gives about 3.927, and (1,-1) gives -pi/4,
// brought to about 5.498.
double VecAngle(Vec2 v) {
    Vec2 u = v;
    if (!NormalizeVec(u)) return 0;
    // Straight down stays -pi/2: this branch is not reduced.
    if (u.x == 0) return u.y > 0 ? Pi / 2 : -Pi / 2;
    double theta = std::atan(u.y / u.x);
    if (DotVec(u, {1, 0}) < 0) theta += Pi;
    return AngleMod(theta, TwoPi);
}

// Where 1 - v^2 falls under kAcosThreshold, v becomes 1 and the result 0; v = 0.5 gives
// atan(1.732), about 1.047.
double AcosPrincipal(double v) {
    if (1 - v * v < kAcosThreshold) v = 1;
    double root = std::sqrt(1 - v * v);
    if (v == 0) return Pi / 2;
    return std::atan(root / v);
}

// For (0,-2) theta is -pi/2; adding 4pi gives about 10.996, which AngleMod takes to about 4.712.
Polar ToPolar(Vec2 z) {
    double r = std::sqrt(std::fabs(z.x * z.x + z.y * z.y));
    double theta;
    if (z.x == 0) {
        if (z.y == 0) return {0, 0};
        theta = z.y > 0 ? Pi / 2 : -Pi / 2;
    } else {
        theta = std::atan(z.y / z.x);
    }
    if (z.x < 0) theta += Pi;
    // Arguments in [0, 2pi): the branch cut of every power lies on the positive real axis.
    return {r, AngleMod(theta + FourPi, TwoPi)};
}

Vec2 FromPolar(double r, double theta) {
    return {std::cos(theta) * r, std::sin(theta) * r};
}

// Powers the modulus and multiplies the argument, so (-1,0) to the 0.5, argument pi, gives (0,1).
Vec2 ComplexPower(Vec2 z, double n) {
    Polar p = ToPolar(z);
    return FromPolar(std::pow(p.r, n), p.theta * n);
}

double Det2(const Mat2& m) {
    return m.m11 * m.m22 - m.m21 * m.m12;
}

// A near-zero or NaN determinant leaves inverse untouched.
i16 Inverse2(const Mat2& m, Mat2& inverse) {
    double d = Det2(m);
    if (!(std::fabs(d) >= Eps)) return kFalse;
    inverse = {m.m22 / d, -m.m12 / d, -m.m21 / d, m.m11 / d};
    return kTrue;
}

Vec2 MatVec2(const Mat2& m, Vec2 v) {
    return {m.m11 * v.x + m.m12 * v.y, m.m21 * v.x + m.m22 * v.y};
}

void Distance(const PointRec& p, const PointRec& q, NumberRec& out) {
    if (p.chk == 0 || q.chk == 0) {
        out.chk = kFalse;
        return;
    }
    double dx = p.x - q.x, dy = p.y - q.y;
    out.value = std::sqrt(dx * dx + dy * dy);
    out.chk = kTrue;
}

// Compares the taxicab distance, not the Euclidean one, against kSamePosition.
bool NearPoint(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) < kSamePosition;
}

// From and the direction are read before out is written, so out may be p or q.
void UnitToward(const PointRec& p, const PointRec& q, PointRec& out) {
    const bool valid = p.chk != 0 && q.chk != 0;
    const Vec2 from = PosOf(p);
    Vec2 u = PosOf(q) - from;
    out.chk = kFalse;
    if (valid && NormalizeVec(u)) {
        out.x = from.x + u.x;
        out.y = from.y + u.y;
        out.chk = kTrue;
    }
}

void CircleCentre(const CircleRec& c, PointRec& out) {
    if (c.chk == 0) {
        out.chk = kFalse;
        return;
    }
    out.x = c.center.x;
    out.y = c.center.y;
    out.chk = kTrue;
}

void LineFromEnds(LineRec& line) {
    line.dir = line.p2 - line.p1;
    line.chk = NormalizeVec(line.dir);
}

void LineThrough(const PointRec& a, const PointRec& b, LineRec& out) {
    if (a.chk == 0 || b.chk == 0) {
        out.chk = kFalse;
        return;
    }
    out.p1 = PosOf(a);
    out.p2 = PosOf(b);
    LineFromEnds(out);
}

// Line a*x + b*y + c = 0 with unit dir (b, -a) and p2 one unit past p1: a 1, b 1, c -2 give p1
// (0,2).
void LineFromEquation(const NumberRec& a, const NumberRec& b, const NumberRec& c, LineRec& out) {
    if (a.chk == 0 || b.chk == 0 || c.chk == 0 || (a.value == 0 && b.value == 0)) {
        out.chk = kFalse;
        return;
    }
    const double av = a.value, bv = b.value, cv = c.value;
    out.dir = {bv, -av};
    if (!NormalizeVec(out.dir)) {
        out.chk = kFalse;
        return;
    }
    out.p1 = bv != 0 ? Vec2{0, -cv / bv} : Vec2{-cv / av, 0};
    out.chk = kTrue;
    out.p2 = out.p1 + out.dir;
}

void PerpendicularThrough(const LineRec& line, const PointRec& p, LineRec& out) {
    if (line.chk == 0 || p.chk == 0) {
        out.chk = kFalse;
        return;
    }
    const LineRec base = line;  // out may be the same record
    out.dir = {-base.dir.y, base.dir.x};
    out.p1 = PosOf(p);
    out.chk = kTrue;
    // IntersectLines turns foot into the point where the perpendicular meets the base line.
    PointRec foot = PointAt(out.p1);
    IntersectLines(base, out, foot);
    // Perpendicular unit directions always meet; a line from a file with a direction that is
    // not a unit vector may not, and then there is no foot.
    if (foot.chk == 0) {
        out.chk = kFalse;
        return;
    }
    out.p2 = PosOf(foot);
}

// The midpoint lies on the line, so p1 and p2 of the result both fall at it, within rounding; dir
// carries the direction.
void PerpendicularBisector(const LineRec& line, LineRec& out) {
    if (line.chk == 0) {
        out.chk = kFalse;
        return;
    }
    const PointRec mid = PointAt({(line.p2.x + line.p1.x) / 2, (line.p1.y + line.p2.y) / 2});
    PerpendicularThrough(line, mid, out);
}

// Centre (0,0), radius 2 and p (4,0) give 4x - 4 = 0 and p1 (1,0); p on the centre gives no line.
void PolarLine(const PointRec& p, const CircleRec& c, LineRec& out) {
    if (p.chk == 0 || c.chk == 0) {
        out.chk = kFalse;
        return;
    }
    const Vec2 centre = c.center;
    const double r = c.radius;
    // a*x + b*y = r^2 relative to the centre, then shifted back.
    LineFromEquation(ValidNumber(p.x - centre.x), ValidNumber(p.y - centre.y), ValidNumber(-r * r),
                     out);
    out.p1 = out.p1 + centre;
    out.p2 = out.p2 + centre;
}

// Solves l1.p1 + t*l1.dir = l2.p1 + s*l2.dir for t: l1 from (0,0) along (1,0) and l2 from (2,5)
// along (0,1) give t = 2 and (2,0).
void IntersectLines(const LineRec& l1, const LineRec& l2, PointRec& out) {
    if (l1.chk == 0 || l2.chk == 0) {
        out.chk = kFalse;
        return;
    }
    const Mat2 m{l1.dir.x, -l2.dir.x, l1.dir.y, -l2.dir.y};
    Mat2 inv;
    if (!Inverse2(m, inv)) {
        out.chk = kFalse;
        return;
    }
    const double t = MatVec2(inv, l2.p1 - l1.p1).x;
    const Vec2 s = l1.p1 + t * l1.dir;
    out.x = s.x;
    out.y = s.y;
    out.chk = kTrue;
}

// With unit dir, w is the centre's signed distance from the line and s the foot's parameter: line
// y = 0, centre (3,1) and radius 2 give w -1, disc 3, s 3 and points near (4.732,0) and (1.268,0).
bool IntersectLineCircle(const LineRec& line, const CircleRec& c, Vec2& s1, Vec2& s2) {
    if (line.chk == 0 || c.chk == 0) return false;
    const Vec2 p = line.p1, d = line.dir, o = c.center;
    const double w = (p.y - o.y) * d.x - (p.x - o.x) * d.y;
    double disc = c.radius * c.radius - w * w;
    if (!(disc >= -kDiscriminantTol)) return false;
    if (disc < kDiscriminantTol) disc = 0;
    const double s = (o.x - p.x) * d.x + (o.y - p.y) * d.y;
    const double root = std::sqrt(disc);
    s1 = p + (s + root) * d;
    s2 = p + (s - root) * d;
    return true;
}

// Radii 5 at (0,0) and (8,0) give dd 64, k 2304, u 0.5, m (4,0) and h 0.375, so s1 is (4,3) and s2
// is (4,-3).
bool IntersectCircles(const CircleRec& c1, const CircleRec& c2, Vec2& s1, Vec2& s2) {
    if (c1.chk == 0 || c2.chk == 0) return false;
    const Vec2 d = c2.center - c1.center;
    const double dd = d.x * d.x + d.y * d.y;
    if (!(dd > 0)) return false;
    const double q1 = c1.radius * c1.radius, q2 = c2.radius * c2.radius;
    // 4*D times the square of half the common chord.
    double k = 2 * dd * (q1 + q2) - dd * dd - (q2 - q1) * (q2 - q1);
    if (!(k >= -kDiscriminantTol)) return false;
    if (k < kDiscriminantTol) k = 0;
    const double g = 0.5 / dd;
    const double u = 0.5 - (q2 - q1) * g;
    const Vec2 m = c1.center + u * d;
    const double h = std::sqrt(k) * g;
    s1 = {m.x - h * d.y, m.y + h * d.x};
    s2 = {m.x + h * d.y, m.y - h * d.x};
    return true;
}

}  // namespace ov
