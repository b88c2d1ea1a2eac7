// The point constructions: triangle centres, division, rotation, reflection, inversion and
// complex arithmetic.
#include <cmath>

#include "engine/point_steps.h"
#include "geometry/primitives.h"

namespace ov {

namespace {

void Store(PointRec& out, double x, double y) {
    out.x = x;
    out.y = y;
    out.chk = kTrue;
}

// Only chk changes; the old coordinates stay.
void Invalid(PointRec& out) {
    out.chk = kFalse;
}

}  // namespace

void DivideSegment(const PointRec& a, const PointRec& b, const NumberRec& m, const NumberRec& n,
                   PointRec& out) {
    if (!AllValid(a, b, m, n)) return Invalid(out);
    const double s = m.value + n.value;
    if (s == 0) return Invalid(out);
    // Divides AB in the ratio m : n as (n A + m B) / (m + n). For example, m = 1 and n = 3 give A
    // + (B - A) / 4. Exactly one negative weight puts the point outside the segment.
    Store(out, (n.value * a.x + m.value * b.x) / s, (n.value * a.y + m.value * b.y) / s);
}

void ExtendSegment(const PointRec& a, const PointRec& b, const NumberRec& t, PointRec& out) {
    // Only t is checked here; DivideSegment checks A and B. The weights t + 1 and -t sum to 1,
    // giving B + t (B - A), so t = 1 reflects A in B.
    if (!AllValid(t)) return Invalid(out);
    DivideSegment(a, b, ValidNumber(t.value + 1), ValidNumber(-t.value), out);
}

void ReflectInPoint(const PointRec& p, const PointRec& o, PointRec& out) {
    ExtendSegment(p, o, ValidNumber(1), out);
}

void RotatePoint(const PointRec& p, const PointRec& o, const NumberRec& degrees, PointRec& out) {
    if (!AllValid(p, o, degrees)) return Invalid(out);
    const double phi = degrees.value * Pi / 180;
    const double dx = p.x - o.x, dy = p.y - o.y;
    const double c = std::cos(phi), s = std::sin(phi);
    // Turns counter-clockwise by the given degrees about O: P = (1, 0), O = (0, 0) and 90 give (0,
    // 1), up to rounding in cos.
    Store(out, o.x + dx * c - dy * s, o.y + dx * s + dy * c);
}

void ReflectInLine(const PointRec& p, const LineRec& line, PointRec& out) {
    if (!AllValid(p, line)) return Invalid(out);
    LineRec perp;
    PerpendicularThrough(line, p, perp);
    // perp.p2 is the foot of the perpendicular, and passing perp.chk along lets a failed
    // perpendicular make the reflection invalid.
    const PointRec foot = PointAt(perp.p2, perp.chk);
    ReflectInPoint(p, foot, out);
}

void InvertInCircle(const PointRec& p, const CircleRec& c, PointRec& out) {
    if (!AllValid(p, c)) return Invalid(out);
    LineRec polar;
    // The inverse of P lies on the polar of P, which is perpendicular to the line from the centre
    // through P. The perpendicular from P therefore meets the polar exactly at the inverse.
    PolarLine(p, c, polar);
    LineRec perp;
    PerpendicularThrough(polar, p, perp);
    IntersectLines(polar, perp, out);
}

void Centroid(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out) {
    if (!AllValid(a, b, c)) return Invalid(out);
    Store(out, (a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3);
}

namespace {

// The sides AB and AC as lines; invalid when their ends are closer than Eps.
void SidesFromA(const PointRec& a, const PointRec& b, const PointRec& c, LineRec& ab, LineRec& ac) {
    ab.p1 = PosOf(a);
    ab.p2 = PosOf(b);
    LineFromEnds(ab);
    ac.p1 = PosOf(a);
    ac.p2 = PosOf(c);
    LineFromEnds(ac);
}

}  // namespace

void Circumcentre(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out) {
    if (!AllValid(a, b, c)) return Invalid(out);
    LineRec ab, ac, k1, k2;
    SidesFromA(a, b, c, ab, ac);
    // Two perpendicular bisectors suffice, since the third passes through the same point.
    PerpendicularBisector(ab, k1);
    PerpendicularBisector(ac, k2);
    IntersectLines(k1, k2, out);
}

void Orthocentre(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out) {
    if (!AllValid(a, b, c)) return Invalid(out);
    LineRec ab, ac, k1, k2;
    SidesFromA(a, b, c, ab, ac);
    // These are the altitudes from C onto AB and from B onto AC.
    PerpendicularThrough(ab, c, k1);
    PerpendicularThrough(ac, b, k2);
    IntersectLines(k1, k2, out);
}

void Incentre(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out) {
    if (!AllValid(a, b, c)) return Invalid(out);
    NumberRec sa, sb, sc;
    Distance(b, c, sa);
    Distance(c, a, sb);
    Distance(a, b, sc);
    // Each vertex is weighted by the length of the opposite side. A = (0, 0), B = (4, 0), C = (0,
    // 3) give weights 5, 3 and 4, s = 12 and the incentre (1, 1).
    const double s = sa.value + sb.value + sc.value;
    // All side lengths are zero only when the three points coincide, and that point is returned as
    // valid.
    if (s == 0) return Store(out, a.x, a.y);
    Store(out, (sa.value * a.x + sb.value * b.x + sc.value * c.x) / s,
          (sa.value * a.y + sb.value * b.y + sc.value * c.y) / s);
}

void Excentre(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out) {
    if (!AllValid(a, b, c)) return Invalid(out);
    PointRec beyondB, i1, i2;
    // beyondB = 2B - A lies on AB past B, so the incentre of beyondB, B, C sits on the bisector of
    // the exterior angle at B. Crossing that bisector with the internal bisector at A gives the
    // excentre opposite A.
    ReflectInPoint(a, b, beyondB);
    Incentre(b, a, c, i1);
    LineRec internalA, externalB;
    LineThrough(a, i1, internalA);
    Incentre(beyondB, b, c, i2);
    LineThrough(b, i2, externalB);
    IntersectLines(internalA, externalB, out);
}

void NinePointCentre(const PointRec& a, const PointRec& b, const PointRec& c, PointRec& out) {
    if (!AllValid(a, b, c)) return Invalid(out);
    const NumberRec one = ValidNumber(1);
    PointRec d, e, f;
    // These are the midpoints of the sides; the circumcentre of their triangle is the nine-point
    // centre.
    DivideSegment(a, b, one, one, d);
    DivideSegment(b, c, one, one, e);
    DivideSegment(c, a, one, one, f);
    Circumcentre(d, e, f, out);
}

void ComplexAdd(const PointRec& z1, const PointRec& z2, PointRec& out) {
    if (!AllValid(z1, z2)) return Invalid(out);
    Store(out, z1.x + z2.x, z1.y + z2.y);
}

void ComplexSub(const PointRec& z1, const PointRec& z2, PointRec& out) {
    if (!AllValid(z1, z2)) return Invalid(out);
    Store(out, z1.x - z2.x, z1.y - z2.y);
}

void ComplexMul(const PointRec& z1, const PointRec& z2, PointRec& out) {
    if (!AllValid(z1, z2)) return Invalid(out);
    Store(out, z1.x * z2.x - z1.y * z2.y, z1.x * z2.y + z2.x * z1.y);
}

void ComplexDiv(const PointRec& z1, const PointRec& z2, PointRec& out) {
    if (!AllValid(z1, z2)) return Invalid(out);
    if (std::fabs(z2.x) < Eps && std::fabs(z2.y) < Eps) return Invalid(out);
    const double q = z2.x * z2.x + z2.y * z2.y;
    // Multiplies z1 by the conjugate of z2 and divides by |z2|^2: (1 + 2i) / (1 + i) gives (3/2,
    // 1/2).
    Store(out, (z1.x * z2.x + z1.y * z2.y) / q, (z2.x * z1.y - z1.x * z2.y) / q);
}

void ComplexRecip(const PointRec& z, PointRec& out) {
    if (!AllValid(z)) return Invalid(out);
    if (std::fabs(z.x) < Eps && std::fabs(z.y) < Eps) return Invalid(out);
    const double q = z.x * z.x + z.y * z.y;
    // Divides the conjugate by |z|^2: 1 / (0 + 2i) gives (0, -0.5).
    Store(out, z.x / q, -z.y / q);
}

void ComplexPow(const PointRec& z, const NumberRec& n, PointRec& out) {
    if (!AllValid(z, n)) return Invalid(out);
    // Zero to a negative power has no value.
    if (z.x == 0 && z.y == 0 && n.value < 0) return Invalid(out);
    const Vec2 w = ComplexPower(PosOf(z), n.value);
    Store(out, w.x, w.y);
}

void PointFromXY(const NumberRec& x, const NumberRec& y, PointRec& out) {
    if (!AllValid(x, y)) return Invalid(out);
    Store(out, x.value, y.value);
}

}  // namespace ov
