// The geometry primitives: tolerances, angle conventions, lines and raw intersections, checked
// against plain trigonometry and coordinate geometry.
#include "geometry/primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/distance_checks.h"

namespace ov {
namespace {

using test::OffCircle;
using test::OffLine;

// Exact value of pi from the standard library, used as the reference the program's own shorter Pi
// constant is compared with and as the source of expected angles.
constexpr double kPi = std::numbers::pi;
// Tolerance for results that go through trigonometry or solve an intersection; checks on plain
// arithmetic below use 1e-12 or tighter instead.
constexpr double kTol = 1e-9;

// Builds a point record through PointAt, so a test can pass chk 0 to make an input that the
// primitives must treat as failed.
PointRec P(double x, double y, i16 chk = kTrue) {
    return PointAt({x, y}, chk);
}

// Builds a valid line from two ends with a unit direction and no length check; every caller here
// passes distinct ends, since len is the divisor.
LineRec LineBetween(double x1, double y1, double x2, double y2) {
    LineRec l;
    l.p1 = {x1, y1};
    l.p2 = {x2, y2};
    const double len = std::hypot(x2 - x1, y2 - y1);
    l.dir = {(x2 - x1) / len, (y2 - y1) / len};
    l.chk = kTrue;
    return l;
}

// The line through p at the given angle in degrees.
LineRec LineAtAngle(Vec2 p, double degrees) {
    // Degrees to radians, then a second end one unit away along that angle; for example 90 degrees
    // from (0,1) gives the end (0,2) up to rounding, and dir is that unit step.
    const double a = degrees * kPi / 180;
    return LineBetween(p.x, p.y, p.x + std::cos(a), p.y + std::sin(a));
}

// A circle record with a chosen chk, so chk 0 makes a failed input that intersections must refuse.
CircleRec Circle(double cx, double cy, double r, i16 chk = kTrue) {
    CircleRec c;
    c.center = {cx, cy};
    c.radius = r;
    c.chk = chk;
    return c;
}

// TwoPi and FourPi equal the short Pi literal multiplied out, not multiples of kPi, so angle
// checks against kPi use kTol rather than exact equality.
TEST(Constants, PiIsTheShortDecimalLiteral) {
    EXPECT_EQ(Pi, 3.14159265358979);
    EXPECT_EQ(TwoPi, 6.28318530717958);
    EXPECT_EQ(FourPi, 12.56637061435916);
    EXPECT_LT(Pi, kPi);
}

// A vector shorter than Eps (0.01) is left unchanged and reported kFalse; otherwise it is scaled
// to unit length in place. The (0.006, 0.008) case has length exactly 0.01 and is accepted, so the
// bound is not strict.
TEST(NormalizeVec, RefusesVectorsShorterThanEps) {
    struct Case {
        Vec2 v;
        bool ok;
        Vec2 result;
    };
    const Case cases[] = {
        {{0.005, 0}, false, {0.005, 0}},
        {{0.02, 0}, true, {1, 0}},
        {{0, -0.0099}, false, {0, -0.0099}},
        {{0, 0}, false, {0, 0}},
        {{3, -4}, true, {0.6, -0.8}},
        {{0.006, 0.008}, true, {0.6, 0.8}},  // length exactly 0.01 is enough
    };
    for (const Case& c : cases) {
        Vec2 v = c.v;
        // The return value is the flag and v is changed in place, so both the flag and the vector,
        // scaled or untouched, are checked.
        EXPECT_EQ(NormalizeVec(v), c.ok ? kTrue : kFalse) << c.v.x << "," << c.v.y;
        EXPECT_NEAR(v.x, c.result.x, 1e-12);
        EXPECT_NEAR(v.y, c.result.y, 1e-12);
    }
}

// Most directions come out in [0, 2pi): (1,-1) gives 7pi/4 and (0.5,-3) gives 2pi plus its atan2,
// which is negative. Exactly straight down is the one case expected at -pi/2.
TEST(VecAngle, CountsCounterClockwiseFromTheXAxis) {
    struct Case {
        Vec2 v;
        double angle;
    };
    const Case cases[] = {
        {{1, -1}, 7 * kPi / 4},
        {{-1, 0}, kPi},
        {{0, -1}, -kPi / 2},  // down is not reduced
        {{0.001, 0}, 0},
        {{0, 3}, kPi / 2},
        {{1, 0}, 0},
        {{1, 1}, kPi / 4},
        {{-1, 1}, 3 * kPi / 4},
        {{-2, -2}, 5 * kPi / 4},
        {{0.5, -3}, 2 * kPi + std::atan2(-3, 0.5)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VecAngle(c.v), c.angle, kTol) << c.v.x << "," << c.v.y;
}

// -0.5 reduces to 2pi - 0.5. The sweep runs from -17.95 to 17.95 in steps of 0.1, and each result
// must lie in [0, TwoPi) and differ from v by a whole number of turns.
TEST(AngleMod, ReducesIntoOneTurn) {
    EXPECT_NEAR(AngleMod(-0.5, TwoPi), 2 * kPi - 0.5, kTol);
    // Every angle the callers pass (|v| < 18) lands in [0, 2pi) a whole number of turns away.
    for (double v = -17.95; v < 18; v += 0.1) {
        const double w = AngleMod(v, TwoPi);
        EXPECT_GE(w, 0) << v;
        EXPECT_LT(w, TwoPi) << v;
        // For v = -0.5, w is about 5.78 and turns is -1; rounding to the nearest integer exposes
        // any leftover fraction of a turn.
        const double turns = (v - w) / TwoPi;
        EXPECT_NEAR(turns, std::round(turns), 1e-12) << v;
    }
}

// Non-negative v gives acos(v) and negative v gives acos(v) - pi, so -0.5 gives 2pi/3 - pi =
// -pi/3. Any |v| at or past a threshold near 1 gives 0: 0.9999999 already counts and 0.999 does
// not, and out-of-range inputs such as 1.2 and -3 also give 0.
TEST(AcosPrincipal, IsArccosWithNegativeResultsBelowZero) {
    struct Case {
        double v;
        double angle;
    };
    const Case cases[] = {
        {0.5, kPi / 3},
        {-0.5, -kPi / 3},
        {0, kPi / 2},
        {1, 0},
        {-1, 0},
        {1.2, 0},
        {-3, 0},
        {0.9999999, 0},
        {-0.9999999, 0},  // within the threshold of 1
        {0.999, std::acos(0.999)},
        {-0.3, std::acos(-0.3) - kPi},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AcosPrincipal(c.v), c.angle, kTol) << c.v;
}

// theta lies in [0, 2pi), so -i is at 3pi/2, and the origin gives r 0 and theta 0. FromPolar must
// map every case back to the same point.
TEST(ToPolar, GivesArgumentsInOneTurnFromThePositiveRealAxis) {
    struct Case {
        Vec2 z;
        double r, theta;
    };
    const Case cases[] = {
        {{0, -1}, 1, 3 * kPi / 2},
        {{-1, 0}, 1, kPi},
        {{0, 0}, 0, 0},
        {{2, 0}, 2, 0},
        {{0, 2}, 2, kPi / 2},
        {{3, 4}, 5, std::atan2(4, 3)},
        {{1, -1}, std::sqrt(2), 7 * kPi / 4},
        {{-1, -1}, std::sqrt(2), 5 * kPi / 4},
    };
    for (const Case& c : cases) {
        const Polar p = ToPolar(c.z);
        EXPECT_NEAR(p.r, c.r, kTol) << c.z.x << "," << c.z.y;
        EXPECT_NEAR(p.theta, c.theta, kTol) << c.z.x << "," << c.z.y;
        const Vec2 back = FromPolar(p.r, p.theta);
        EXPECT_NEAR(back.x, c.z.x, kTol);
        EXPECT_NEAR(back.y, c.z.y, kTol);
    }
}

// z is raised to a real power through its polar form with the one-turn argument, so n 0 gives 1
// even for (5,-7) and the origin to a positive power stays 0.
TEST(ComplexPower, UsesTheArgumentInOneTurn) {
    const double h = std::sqrt(2) / 2;
    struct Case {
        Vec2 z;
        double n;
        Vec2 w;
    };
    const Case cases[] = {
        {{-1, 0}, 0.5, {0, 1}},
        {{0, -1}, 0.5, {-h, h}},  // the argument of -i is 3pi/2, not -pi/2
        {{5, -7}, 0, {1, 0}},
        {{0, 0}, 2, {0, 0}},
        {{1, 1}, 2, {0, 2}},                  // (1 + i)^2 = 2i
        {{3, 4}, -1, {3.0 / 25, -4.0 / 25}},  // 1 / (3 + 4i)
        {{0, 2}, 3, {0, -8}},                 // (2i)^3 = -8i
    };
    for (const Case& c : cases) {
        const Vec2 w = ComplexPower(c.z, c.n);
        EXPECT_NEAR(w.x, c.w.x, kTol) << c.z.x << "," << c.z.y << "^" << c.n;
        EXPECT_NEAR(w.y, c.w.y, kTol) << c.z.x << "," << c.z.y << "^" << c.n;
    }
}

// The output matrix is filled with 9s so any write is visible: diag(0.005, 1) has determinant
// 0.005 and (1,2,2,4) has 0, both below Eps, so each refusal must leave inv as it was.
TEST(Inverse2, RefusesDeterminantsBelowEps) {
    const Mat2 untouched{9, 9, 9, 9};
    Mat2 inv = untouched;
    EXPECT_EQ(Inverse2({0.005, 0, 0, 1}, inv), kFalse);
    EXPECT_EQ(inv.m11, 9);
    EXPECT_EQ(inv.m22, 9);
    EXPECT_EQ(Inverse2({1, 2, 2, 4}, inv), kFalse);
    EXPECT_EQ(inv.m12, 9);

    // A determinant of exactly 0.01 passes, and m11 becomes 1 / 0.01 = 100.
    EXPECT_EQ(Inverse2({0.01, 0, 0, 1}, inv), kTrue);  // exactly Eps is enough
    EXPECT_NEAR(inv.m11, 100, 1e-9);

    // Determinant 2*5 - (-1)*3 = 13; applying the matrix and then its inverse must give v back.
    const Mat2 m{2, -1, 3, 5};
    EXPECT_NEAR(Det2(m), 13, 1e-12);
    ASSERT_EQ(Inverse2(m, inv), kTrue);
    // M^-1 (M v) = v.
    const Vec2 v{0.7, -1.9};
    const Vec2 back = MatVec2(inv, MatVec2(m, v));
    EXPECT_NEAR(back.x, v.x, 1e-12);
    EXPECT_NEAR(back.y, v.y, 1e-12);
}

TEST(PointPrimitives, DistanceNearPointUnitTowardAndCentre) {
    NumberRec d = ValidNumber(42);
    Distance(P(1, 2), P(4, 6), d);
    EXPECT_EQ(d.chk, kTrue);
    EXPECT_DOUBLE_EQ(d.value, 5);
    // A failed input makes the result kFalse, yet the value is still written as 5 from the 3-4-5
    // triangle.
    Distance(P(1, 2), P(4, 6, 0), d);
    EXPECT_EQ(d.chk, kFalse);
    EXPECT_DOUBLE_EQ(d.value, 5);  // a failed number keeps its value

    EXPECT_TRUE(NearPoint({1, 1}, {1.0005, 0.9996}));   // 0.0009 apart
    EXPECT_FALSE(NearPoint({1, 1}, {1.0006, 0.9995}));  // 0.0011 apart
    // Exactly 0.001 apart along one axis is refused, so the nearness bound is strict.
    EXPECT_FALSE(NearPoint({0, 0}, {0.001, 0}));

    PointRec u = P(7, 7);
    // The result lies one unit from the first point toward the second: (4,5) - (1,1) is (3,4) of
    // length 5, so u = (1,1) + (0.6,0.8) = (1.6,1.8).
    UnitToward(P(1, 1), P(4, 5), u);
    EXPECT_EQ(u.chk, kTrue);
    EXPECT_NEAR(u.x, 1.6, 1e-12);
    EXPECT_NEAR(u.y, 1.8, 1e-12);
    // Points 0.005 apart are closer than Eps, so no direction exists and the result fails.
    UnitToward(P(1, 1), P(1.005, 1), u);
    EXPECT_EQ(u.chk, kFalse);
    UnitToward(P(1, 1, 0), P(4, 5), u);
    EXPECT_EQ(u.chk, kFalse);

    PointRec c;
    CircleCentre(Circle(2, -3, 1), c);
    EXPECT_EQ(c.chk, kTrue);
    EXPECT_EQ(PosOf(c).x, 2);
    EXPECT_EQ(PosOf(c).y, -3);
    // A failed circle gives a failed centre and leaves x at the earlier 2 instead of writing 5.
    CircleCentre(Circle(5, 5, 1, 0), c);
    EXPECT_EQ(c.chk, kFalse);
    EXPECT_EQ(c.x, 2);
}

// (1,1) to (4,5) gives the unit direction (0.6, 0.8) and keeps p2 as given. Ends 0.005 apart fail,
// and dir then holds the raw difference because normalising was refused.
TEST(LineThrough, NeedsTwoPointsAtLeastEpsApart) {
    LineRec l;
    LineThrough(P(1, 1), P(4, 5), l);
    EXPECT_EQ(l.chk, kTrue);
    EXPECT_NEAR(l.dir.x, 0.6, 1e-12);
    EXPECT_NEAR(l.dir.y, 0.8, 1e-12);
    EXPECT_EQ(l.p2.y, 5);

    LineThrough(P(1, 1), P(1.005, 1), l);
    EXPECT_EQ(l.chk, kFalse);
    EXPECT_NEAR(l.dir.x, 0.005, 1e-12);  // left unnormalised

    LineThrough(P(1, 1, 0), P(4, 5), l);
    EXPECT_EQ(l.chk, kFalse);
}

// For each a x + b y + c = 0, both stored ends must satisfy the equation and dir must have unit
// length. With b 0, p1 is -c/a on the x-axis: 3x + 6 = 0 gives (-2, 0).
TEST(LineFromEquation, PassesThroughTheSolutions) {
    struct Case {
        double a, b, c;
    };
    const Case cases[] = {{1, -1, 2}, {0, 2, -6}, {3, 0, 6}, {2, 5, -1}};
    for (const Case& c : cases) {
        LineRec l;
        LineFromEquation(ValidNumber(c.a), ValidNumber(c.b), ValidNumber(c.c), l);
        ASSERT_EQ(l.chk, kTrue);
        for (Vec2 q : {l.p1, l.p2})
            EXPECT_NEAR(c.a * q.x + c.b * q.y + c.c, 0, 1e-12);
        EXPECT_NEAR(std::hypot(l.dir.x, l.dir.y), 1, 1e-12);
    }
    LineRec l;
    LineFromEquation(ValidNumber(3), ValidNumber(0), ValidNumber(6), l);
    EXPECT_EQ(l.p1.x, -2);  // on the x-axis when b is 0
    EXPECT_EQ(l.p1.y, 0);

    // A zero normal (a, b) and (0.003, 0.004), whose length is 0.005, are shorter than Eps and
    // give no line; a failed coefficient fails the line as well.
    LineFromEquation(ValidNumber(0), ValidNumber(0), ValidNumber(1), l);
    EXPECT_EQ(l.chk, kFalse);
    LineFromEquation(ValidNumber(0.003), ValidNumber(0.004), ValidNumber(1), l);
    EXPECT_EQ(l.chk, kFalse);
    NumberRec bad = ValidNumber(1);
    bad.chk = 0;
    LineFromEquation(ValidNumber(1), ValidNumber(1), bad, l);
    EXPECT_EQ(l.chk, kFalse);
}

// k runs from P as p1 to its foot F on the base as p2, and the base's direction is (4,3)/5.
TEST(PerpendicularThrough, RunsFromThePointToItsFoot) {
    const LineRec base = LineBetween(-1, 2, 3, 5);
    const PointRec p = P(4, -2);
    LineRec k;
    PerpendicularThrough(base, p, k);
    ASSERT_EQ(k.chk, kTrue);
    EXPECT_EQ(k.p1.x, 4);
    EXPECT_EQ(k.p1.y, -2);
    // The foot lies on the base line and P - F is perpendicular to it.
    EXPECT_NEAR(OffLine(base, k.p2), 0, kTol);
    EXPECT_NEAR((p.x - k.p2.x) * base.dir.x + (p.y - k.p2.y) * base.dir.y, 0, kTol);
    // The direction is the base's turned by +90 degrees, whatever side P is on.
    EXPECT_NEAR(k.dir.x, -base.dir.y, 1e-15);
    EXPECT_NEAR(k.dir.y, base.dir.x, 1e-15);

    // The result may be written over its own input line.
    LineRec same = base;
    // Passing one object as both base and result must still give the same foot, so the base is
    // read in full before the result is written.
    PerpendicularThrough(same, p, same);
    EXPECT_NEAR(same.p2.x, k.p2.x, 1e-12);
    EXPECT_NEAR(same.p2.y, k.p2.y, 1e-12);

    LineRec invalidBase = base;
    invalidBase.chk = 0;
    PerpendicularThrough(invalidBase, p, k);
    EXPECT_EQ(k.chk, kFalse);
}

// From (1,1) to (5,3) the midpoint is (3,2); both ends of the bisector sit on it, so only the
// direction, at right angles to the segment, carries the line.
TEST(PerpendicularBisector, StandsOnTheMidpoint) {
    const LineRec seg = LineBetween(1, 1, 5, 3);
    LineRec k;
    PerpendicularBisector(seg, k);
    ASSERT_EQ(k.chk, kTrue);
    EXPECT_NEAR(k.p1.x, 3, 1e-12);
    EXPECT_NEAR(k.p1.y, 2, 1e-12);
    EXPECT_NEAR(k.p2.x, 3, 1e-12);
    EXPECT_NEAR(k.p2.y, 2, 1e-12);
    EXPECT_NEAR(k.dir.x * seg.dir.x + k.dir.y * seg.dir.y, 0, 1e-15);
}

// With centre O = (1,-1) and r 2, each end X of the polar of P satisfies (P - O)·(X - O) = r^2 =
// 4. P within Eps of the centre, 0.005 off or exactly on it, has no polar, while 0.02 off has one.
TEST(PolarLine, IsTheLineOfPointsXWithOPDotOXEqualToRSquared) {
    const CircleRec c = Circle(1, -1, 2);
    const PointRec p = P(4, 3);
    LineRec polar;
    PolarLine(p, c, polar);
    ASSERT_EQ(polar.chk, kTrue);
    for (Vec2 x : {polar.p1, polar.p2}) {
        const double dot = (p.x - 1) * (x.x - 1) + (p.y + 1) * (x.y + 1);
        EXPECT_NEAR(dot, 4, 1e-12);
    }

    PolarLine(P(1.005, -1), c, polar);  // 0.005 from the centre
    EXPECT_EQ(polar.chk, kFalse);
    PolarLine(P(1, -1), c, polar);
    EXPECT_EQ(polar.chk, kFalse);
    PolarLine(P(1.02, -1), c, polar);
    EXPECT_EQ(polar.chk, kTrue);
}

// l1 is the x-axis and l2 passes through (0,1) at the given angle. Angles within half a degree of
// parallel, 0.5 and 180.5 included, fail and leave s at (9,9); 1 and 179 degrees succeed.
TEST(IntersectLines, RefusesLinesWithinHalfADegreeOfParallel) {
    struct Case {
        double degrees;
        bool valid;
    };
    const Case cases[] = {{0.5, false},   {1, true},   {-0.5, false}, {-1, true},
                          {180.5, false}, {179, true}, {0, false},    {90, true}};
    for (const Case& c : cases) {
        const LineRec l1 = LineAtAngle({0, 0}, 0);
        const LineRec l2 = LineAtAngle({0, 1}, c.degrees);
        PointRec s = P(9, 9);
        IntersectLines(l1, l2, s);
        EXPECT_EQ(s.chk, c.valid ? kTrue : kFalse) << c.degrees;
        if (c.valid) {
            EXPECT_NEAR(OffLine(l1, PosOf(s)), 0, 1e-9);
            EXPECT_NEAR(OffLine(l2, PosOf(s)), 0, 1e-9);
        } else {
            EXPECT_EQ(s.x, 9);
        }
    }
}

TEST(IntersectLines, MeetsOnBothLinesInGeneralPosition) {
    const LineRec l1 = LineBetween(-3, 1, 2, 7);
    const LineRec l2 = LineBetween(5, -2, -1, 4);
    PointRec s;
    IntersectLines(l1, l2, s);
    ASSERT_EQ(s.chk, kTrue);
    EXPECT_NEAR(OffLine(l1, PosOf(s)), 0, 1e-12);
    EXPECT_NEAR(OffLine(l2, PosOf(s)), 0, 1e-12);

    LineRec bad = l2;
    bad.chk = 0;
    IntersectLines(l1, bad, s);
    EXPECT_EQ(s.chk, kFalse);
}

// The circle centred at (0, 5.000005) with radius 5 misses the x-axis by 0.000005, yet it counts
// as touching at the origin with both solutions equal; 0.00002 off is a miss. s1 is the solution
// further along dir, so reversing the line swaps +5 and -5.
TEST(IntersectLineCircle, OrdersAlongTheLineAndTurnsNearTangencyIntoTangency) {
    Vec2 s1, s2;
    const LineRec axis = LineBetween(0, 0, 1, 0);

    ASSERT_TRUE(IntersectLineCircle(axis, Circle(0, 5.000005, 5), s1, s2));
    EXPECT_NEAR(s1.x, 0, 1e-12);
    EXPECT_NEAR(s1.y, 0, 1e-12);
    EXPECT_EQ(s1.x, s2.x);
    EXPECT_EQ(s1.y, s2.y);
    EXPECT_FALSE(IntersectLineCircle(axis, Circle(0, 5.00002, 5), s1, s2));

    ASSERT_TRUE(IntersectLineCircle(LineBetween(-10, 0, 10, 0), Circle(0, 0, 5), s1, s2));
    EXPECT_NEAR(s1.x, 5, 1e-12);
    EXPECT_NEAR(s2.x, -5, 1e-12);
    ASSERT_TRUE(IntersectLineCircle(LineBetween(10, 0, -10, 0), Circle(0, 0, 5), s1, s2));
    EXPECT_NEAR(s1.x, -5, 1e-12);
    EXPECT_NEAR(s2.x, 5, 1e-12);

    EXPECT_FALSE(IntersectLineCircle(LineBetween(-10, 6, 10, 6), Circle(0, 0, 5), s1, s2));
    EXPECT_FALSE(IntersectLineCircle(axis, Circle(0, 0, 5, 0), s1, s2));
}

TEST(IntersectLineCircle, SolutionsLieOnBothInGeneralPosition) {
    const LineRec l = LineBetween(-4, -1, 3, 2.5);
    const CircleRec c = Circle(0.5, 1, 3.2);
    Vec2 s1, s2;
    ASSERT_TRUE(IntersectLineCircle(l, c, s1, s2));
    for (Vec2 s : {s1, s2}) {
        EXPECT_NEAR(OffLine(l, s), 0, 1e-12);
        EXPECT_NEAR(OffCircle(c, s), 0, 1e-12);
    }
    // S1 is further along the direction.
    EXPECT_GT((s1.x - s2.x) * l.dir.x + (s1.y - s2.y) * l.dir.y, 1);
}

// Centres (0,0) and (6,0), each radius 5: the common chord is at x 3 with half-height sqrt(25 - 9)
// = 4, and (3,4) comes first. Circles that touch at distance 10 = 5 + 5 give two equal solutions;
// circles with a common centre, circles apart and circles nested give none.
TEST(IntersectCircles, PutsTheLeftSolutionFirst) {
    Vec2 s1, s2;
    ASSERT_TRUE(IntersectCircles(Circle(0, 0, 5), Circle(6, 0, 5), s1, s2));
    EXPECT_NEAR(s1.x, 3, 1e-12);
    EXPECT_NEAR(s1.y, 4, 1e-12);
    EXPECT_NEAR(s2.x, 3, 1e-12);
    EXPECT_NEAR(s2.y, -4, 1e-12);

    ASSERT_TRUE(IntersectCircles(Circle(0, 0, 5), Circle(10, 0, 5), s1, s2));
    EXPECT_NEAR(s1.x, 5, 1e-12);
    EXPECT_NEAR(s1.y, 0, 1e-12);
    EXPECT_EQ(s1.x, s2.x);
    EXPECT_EQ(s1.y, s2.y);

    EXPECT_FALSE(IntersectCircles(Circle(1, 1, 5), Circle(1, 1, 3), s1, s2));  // same centre
    EXPECT_FALSE(IntersectCircles(Circle(1, 1, 5), Circle(1, 1, 5), s1, s2));
    EXPECT_FALSE(IntersectCircles(Circle(0, 0, 2), Circle(10, 0, 3), s1, s2));  // apart
    EXPECT_FALSE(IntersectCircles(Circle(0, 0, 9), Circle(1, 0, 2), s1, s2));   // one inside
    EXPECT_FALSE(IntersectCircles(Circle(0, 0, 5, 0), Circle(6, 0, 5), s1, s2));

    const CircleRec c1 = Circle(-1, 2, 4), c2 = Circle(3, -1, 3.5);
    ASSERT_TRUE(IntersectCircles(c1, c2, s1, s2));
    for (Vec2 s : {s1, s2}) {
        EXPECT_NEAR(OffCircle(c1, s), 0, 1e-12);
        EXPECT_NEAR(OffCircle(c2, s), 0, 1e-12);
    }
    // Left of the directed line from the first centre to the second: positive cross product.
    const Vec2 d{4, -3};
    // d is c2 - c1 = (3,-1) - (-1,2); the cross product of d with s - c1 is positive on the left,
    // so s1 must be left and s2 right.
    EXPECT_GT(d.x * (s1.y - 2) - d.y * (s1.x + 1), 0);
    EXPECT_LT(d.x * (s2.y - 2) - d.y * (s2.x + 1), 0);
}

}  // namespace
}  // namespace ov
