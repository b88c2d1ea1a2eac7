// Vectors, angles, 2x2 algebra, lines and raw intersections shared by every construction.
#pragma once

#include "model/figure.h"

namespace ov {

// Every tolerance derives from Eps: the shortest vector that may be normalised and the least
// determinant that may be inverted; Eps/10 for "same position", Eps/100 for discriminants.
constexpr double Eps = 0.01;
constexpr double kSamePosition = Eps / 10;
constexpr double kDiscriminantTol = Eps / 100;
constexpr double kAcosThreshold = 0.000001;

// The program's own pi literal, a little short of the double closest to pi; results such as
// the circumference of a circle depend on it.
constexpr double Pi = 3.14159265358979;
constexpr double TwoPi = 2 * Pi;  // 6.28318530717958
constexpr double FourPi = 4 * Pi;

struct Mat2 {
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
};

struct Polar {
    double r = 0;
    double theta = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(double s, Vec2 v) {
    return {s * v.x, s * v.y};
}

double VecLength(Vec2 v);
// Fails (returns 0, v unchanged) below a length of Eps; -1 on success.
i16 NormalizeVec(Vec2& v);
double DotVec(Vec2 a, Vec2 b);

double AngleMod(double v, double m);
double VecAngle(Vec2 v);
double AcosPrincipal(double v);
Polar ToPolar(Vec2 z);
Vec2 FromPolar(double r, double theta);
Vec2 ComplexPower(Vec2 z, double n);

double Det2(const Mat2& m);
i16 Inverse2(const Mat2& m, Mat2& inverse);
Vec2 MatVec2(const Mat2& m, Vec2 v);

// Results are written into out: a point or number that fails changes only its chk; a line
// may have new end points or direction when it fails. Inputs may alias the output.
void Distance(const PointRec& p, const PointRec& q, NumberRec& out);
bool NearPoint(Vec2 a, Vec2 b);
void UnitToward(const PointRec& p, const PointRec& q, PointRec& out);
void CircleCentre(const CircleRec& c, PointRec& out);

void LineFromEnds(LineRec& line);
void LineThrough(const PointRec& a, const PointRec& b, LineRec& out);
void LineFromEquation(const NumberRec& a, const NumberRec& b, const NumberRec& c, LineRec& out);
void PerpendicularThrough(const LineRec& line, const PointRec& p, LineRec& out);
void PerpendicularBisector(const LineRec& line, LineRec& out);
void PolarLine(const PointRec& p, const CircleRec& c, LineRec& out);

void IntersectLines(const LineRec& l1, const LineRec& l2, PointRec& out);
// Two solutions in raw order, or false when there are none.
bool IntersectLineCircle(const LineRec& line, const CircleRec& c, Vec2& s1, Vec2& s2);
bool IntersectCircles(const CircleRec& c1, const CircleRec& c2, Vec2& s1, Vec2& s2);

// True when every record given is defined.
template <class... Rec>
bool AllValid(const Rec&... recs) {
    return ((recs.chk != 0) && ...);
}

inline NumberRec ValidNumber(double value) {
    NumberRec n;
    n.value = value;
    n.chk = kTrue;
    return n;
}

}  // namespace ov
