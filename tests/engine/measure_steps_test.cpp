// The measurement steps: distances, angles, areas, circle measures and trigonometric numbers,
// checked against independent formulas.
#include "engine/measure_steps.h"

#include "geometry/primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/step_fixture.h"

namespace ov {
namespace {

using testing::Cir;
using testing::Ln;
using testing::Num;
using testing::Pt;

// Checks each measuring step through ExecuteMeasureStep against an independent formula: atan2 for
// angles, the shoelace formula for areas, the implicit line equation for distances, and std::sin,
// cos and tan for the trigonometric numbers. MeasureStep::Run declares step 3 with one output,
// number 20. Before executing, it seeds that number with an old value and the marker -3, so each
// test can tell a written result from a kept one. Valid results either set chk to kTrue or keep
// the marker, depending on the code. Invalid ones set kFalse and, apart from the tangent near its
// poles, keep the old value; an old angle is folded into its code's range. The last test calls the
// routines directly.
constexpr double kDeg = std::numbers::pi / 180;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The message text counted by alerts.Messages when an angle cannot be confirmed.
constexpr char kAngleError[] = "Error in Angle";

// One measurement step run on its own, as a recompute pass runs it: the output number already
// carries the marker of the validity analysis and some older value.
class MeasureStep : public testing::StepFixture {
  protected:
    static constexpr int kStep = 3;
    static constexpr int kOut = 20;
    static constexpr i16 kMarker = -3;  // "made by step 3"
    // An exact binary fraction, so EXPECT_EQ can tell an untouched output from a rewritten one.
    static constexpr double kOld = 123.25;

    // Returns a reference to number 20, so the next Run overwrites what an earlier returned
    // reference shows. Each result is read before the next call.
    const NumberRec& Run(std::string_view code, const std::vector<ObjRef>& inputs,
                         double old = kOld) {
        const ObjRef out[] = {Num(kOut)};
        SetStep(code, inputs, out, kStep);
        // The seeding happens after SetStep and before execution, so a step that writes nothing
        // leaves exactly kOld and kMarker.
        fig.Numbers[kOut].value = old;
        fig.Numbers[kOut].chk = kMarker;
        ExecuteMeasureStep(fig, kStep, alerts);
        return fig.Numbers[kOut];
    }
};

TEST_F(MeasureStep, ThreePointAnglesInTheirRanges) {
    struct Case {
        Vec2 a, b, c;
        double signedDeg, absDeg, fullDeg;
    };
    // NA3+ lies in (-180,180], NA3P and NA3M in [0,180], and NA3* in [0,360). A clockwise quarter
    // turn is -90, 90 and 270 respectively.
    const Case cases[] = {
        {{1, 0}, {0, 0}, {0, 1}, 90, 90, 90},
        {{0, 1}, {0, 0}, {1, 0}, -90, 90, 270},
        // The straight angle measures 0 unsigned and is reported as +180.
        {{1, 0}, {0, 0}, {-1, 0}, 180, 180, 180},
        {{-1, 0}, {0, 0}, {1, 0}, 180, 180, 180},
        // Coincident points give no direction and measure 0.
        {{0, 0}, {0, 0}, {0, 1}, 0, 0, 0},
        {{3, 2}, {3, 2}, {3, 2}, 0, 0, 0},
        // Within about 0.057 degrees of 0 or 180 the cosine counts as +-1.
        {{1, 0}, {0, 0}, {std::cos(0.03 * kDeg), std::sin(0.03 * kDeg)}, 0, 0, 0},
        {{1, 0}, {0, 0}, {std::cos(179.97 * kDeg), std::sin(179.97 * kDeg)}, 180, 180, 180},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "B (" << k.b.x << ", " << k.b.y << "), C (" << k.c.x
                                          << ", " << k.c.y << ")");
        SetPoint(1, k.a.x, k.a.y);
        SetPoint(2, k.b.x, k.b.y);
        SetPoint(3, k.c.x, k.c.y);
        for (auto [code, expected] : {std::pair{"NA3+", k.signedDeg},
                                      {"NA3P", k.absDeg},
                                      {"NA3M", k.absDeg},
                                      {"NA3*", k.fullDeg}}) {
            const NumberRec& out = Run(code, {Pt(1), Pt(2), Pt(3)});
            EXPECT_NEAR(out.value, expected, 1e-9) << code;
            // Angles are stamped kTrue rather than keeping the marker.
            EXPECT_EQ(out.chk, kTrue) << code;
        }
    }
    EXPECT_TRUE(alerts.events.empty());
}

TEST_F(MeasureStep, ThreePointAnglesAgreeWithAtan2InGeneralPosition) {
    const Vec2 b{2.5, -1.25};
    SetPoint(2, b.x, b.y);
    for (double from = -170; from < 180; from += 37.5) {
        // The turns step from -179.5 by 6.1, nearest to zero at -2.6 and 3.5, so none falls in the
        // snapping window near 0 or 180. A's distance varies with the turn, showing that only
        // directions matter.
        for (double turn = -179.5; turn < 180; turn += 6.1) {
            const double ra = 0.7 + std::fabs(turn) / 40, rc = 3.3;
            SetPoint(1, b.x + ra * std::cos(from * kDeg), b.y + ra * std::sin(from * kDeg));
            SetPoint(3, b.x + rc * std::cos((from + turn) * kDeg),
                     b.y + rc * std::sin((from + turn) * kDeg));
            const Vec2 u{fig.Points[1].x - b.x, fig.Points[1].y - b.y};
            const Vec2 w{fig.Points[3].x - b.x, fig.Points[3].y - b.y};
            // The atan2 of cross and dot gives the signed turn from BA to BC in (-180,180]. A
            // negative value plus 360 gives the full angle.
            const double expected = std::atan2(u.x * w.y - u.y * w.x, u.x * w.x + u.y * w.y) / kDeg;
            SCOPED_TRACE(::testing::Message() << "from " << from << ", turn " << turn);
            EXPECT_NEAR(Run("NA3+", {Pt(1), Pt(2), Pt(3)}).value, expected, 1e-9);
            EXPECT_NEAR(Run("NA3P", {Pt(1), Pt(2), Pt(3)}).value, std::fabs(expected), 1e-9);
            EXPECT_NEAR(Run("NA3*", {Pt(1), Pt(2), Pt(3)}).value,
                        expected < 0 ? expected + 360 : expected, 1e-9);
        }
    }
    EXPECT_EQ(alerts.Messages(kAngleError), 0);
}

TEST_F(MeasureStep, AngleErrorWhenNeitherTurnReproducesTheRay) {
    // So far out a unit step from the vertex is rounded to an eighth, and the turned ray
    // misses the second ray in both directions. The negative angle stays, and it is valid.
    const double far = 1e15;
    SetPoint(1, far - 10, far - 10);
    SetPoint(2, far, far);
    SetPoint(3, far - 10, far - 6);
    const NumberRec& out = Run("NA3+", {Pt(1), Pt(2), Pt(3)});
    EXPECT_EQ(alerts.Messages(kAngleError), 1);
    EXPECT_EQ(alerts.events.size(), 1u);
    EXPECT_EQ(out.chk, kTrue);
    // Both rays lie in the third quadrant. That is about -149.04 - (-135) = -14.04 degrees.
    EXPECT_NEAR(out.value, (std::atan2(-6, -10) - std::atan2(-10, -10)) / kDeg, 1e-9);
}

TEST_F(MeasureStep, OverflowingPositionsGiveNoAngleAndNoMessage) {
    SetPoint(1, 1.7e308, 0);
    SetPoint(2, -1.7e308, 0);
    SetPoint(3, 0, 1);
    // The rays cannot be normalised, as for coincident points; no infinity or NaN comes out.
    for (const char* code : {"NA3+", "NA3P", "NA3*", "NAR3"}) {
        const NumberRec& out = Run(code, {Pt(1), Pt(2), Pt(3)}, 42);
        // Either the number is invalid and still holds the 42 passed in, or it holds a finite
        // value.
        EXPECT_TRUE(out.chk == kFalse ? out.value == 42 : std::isfinite(out.value)) << code;
    }
    EXPECT_TRUE(alerts.events.empty());
}

TEST_F(MeasureStep, Distances) {
    SetPoint(1, 0, 0);
    SetPoint(2, 3, 4);
    SetPoint(3, 3, 0);
    SetPoint(4, 0.5, 0);
    SetCircle(1, {0, 0}, 1);
    SetCircle(2, {5, 0}, 1);
    SetCircle(3, {0.5, 0}, 1);
    SetCircle(4, {0.2, 0.1}, 3);  // holds circle 1
    SetLine(1, {-2, 0.5}, {4, 0.5});
    SetLine(2, {1, 3}, {-1, 3});
    SetLine(3, {0, 0}, {1, 0});
    SetLine(4, {7, 2}, {9, 2});
    struct Case {
        const char* code;
        std::vector<ObjRef> in;
        double expected;
    };
    // NDPC measures to the circumference even from inside, so 1 - 0.5 = 0.5. ND2C is 5 - 1 - 1 = 3
    // and clamps to 0 when the circles overlap or one holds the other. NDLC is the line's distance
    // minus the radius, so a crossing line at 0.5 gives -0.5.
    const std::vector<Case> cases = {
        {"ND2P", {Pt(1), Pt(2)}, 5},    {"NDPC", {Pt(3), Cir(1)}, 2},
        {"NDPC", {Pt(4), Cir(1)}, 0.5}, {"NDPC", {Pt(1), Cir(1)}, 1},
        {"ND2C", {Cir(1), Cir(2)}, 3},  {"ND2C", {Cir(1), Cir(3)}, 0},
        {"ND2C", {Cir(1), Cir(4)}, 0},  {"NDLC", {Ln(1), Cir(1)}, -0.5},
        {"NDLC", {Ln(2), Cir(1)}, 2},   {"ND2L", {Ln(3), Ln(4)}, 2},
        {"NDPL", {Pt(2), Ln(3)}, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const NumberRec& out = Run(k.code, {k.in[0], k.in[1]});
        EXPECT_NEAR(out.value, k.expected, 1e-12);
        EXPECT_EQ(out.chk, kTrue);
    }
}

TEST_F(MeasureStep, PointLineDistanceAgreesWithTheLineEquation) {
    // The line a*x + b*y + c = 0 through two points, and points on both sides.
    const Vec2 p1{-1.5, 2.25}, p2{3.75, -0.5};
    SetLine(1, p1, p2);
    // The coefficients of a*x + b*y + c = 0 through p1 and p2. The check divides |a*x+b*y+c| by
    // hypot(a,b), and p1 itself gives 0.
    const double a = p2.y - p1.y, b = p1.x - p2.x, c = -(a * p1.x + b * p1.y);
    for (Vec2 q : {Vec2{0, 0}, Vec2{4, 5}, Vec2{-3, -7.5}, Vec2{p1.x, p1.y}, Vec2{10, -20}}) {
        SetPoint(1, q.x, q.y);
        const NumberRec& out = Run("NDPL", {Pt(1), Ln(1)});
        EXPECT_NEAR(out.value, std::fabs(a * q.x + b * q.y + c) / std::hypot(a, b), 1e-12);
        EXPECT_EQ(out.chk, kTrue);
    }
}

TEST_F(MeasureStep, LinesOfOppositeDirectionAreNotParallelForTheirDistance) {
    SetLine(1, {0, 0}, {1, 0});
    SetLine(2, {0, 2}, {-1, 2});
    SetLine(3, {0, 0}, {1, 1});
    for (ObjRef m : {Ln(2), Ln(3)}) {
        const NumberRec& out = Run("ND2L", {Ln(1), m});
        EXPECT_EQ(out.value, 0);
        EXPECT_EQ(out.chk, kMarker);  // the marker stays: the 0 counts as valid
    }
}

TEST_F(MeasureStep, AngleOfTwoLines) {
    struct Case {
        Vec2 d1, d2;
        double expected;
    };
    // The angle between lines comes from |cos|, so it lies in [0,90]. Opposite directions give 0,
    // and 150 degrees gives 30.
    const Case cases[] = {
        {{1, 0}, {-1, 0}, 0},
        {{1, 0}, {1, 0}, 0},
        {{1, 0}, {0, 1}, 90},
        {{0, -1}, {1, 0}, 90},
        {{1, 0}, {std::cos(150 * kDeg), std::sin(150 * kDeg)}, 30},
        {{2, 1},
         {-1, 3},
         std::acos(std::fabs(2 * -1 + 1 * 3) / std::hypot(2, 1) / std::hypot(-1, 3)) / kDeg},
    };
    for (const Case& k : cases) {
        SetLine(1, {1, 1}, {1 + k.d1.x, 1 + k.d1.y});
        // The second line starts at (-2,0), so its end point is (-2 + d2.x, d2.y).
        SetLine(2, {-2, 0}, {-2 + k.d2.x, k.d2.y});
        const NumberRec& out = Run("NA2L", {Ln(1), Ln(2)});
        EXPECT_NEAR(out.value, k.expected, 1e-9) << k.d2.x << ", " << k.d2.y;
        EXPECT_EQ(out.chk, kTrue);
    }
}

TEST_F(MeasureStep, AreasAgreeWithTheShoelaceFormula) {
    const Vec2 tri[][3] = {
        {{0, 0}, {1, 0}, {0, 1}},        {{0, 0}, {0, 1}, {1, 0}},
        {{-2.5, 1}, {3, 4.25}, {1, -6}}, {{1, -6}, {3, 4.25}, {-2.5, 1}},
        {{10, 10}, {12, 10.5}, {-4, 7}}, {{0, 0}, {4, 0}, {8, 0.5}},
    };
    for (const auto& t : tri) {
        for (int i = 0; i < 3; ++i)
            SetPoint(i + 1, t[i].x, t[i].y);
        // Twice the signed area is the cross product (B-A) x (C-A). Swapping two vertices flips
        // its sign, which NAR+ keeps and NAR3 drops.
        const double shoelace =
            ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
        SCOPED_TRACE(shoelace);
        const NumberRec& s = Run("NAR+", {Pt(1), Pt(2), Pt(3)});
        EXPECT_NEAR(s.value, shoelace, 1e-12);
        EXPECT_EQ(s.chk, kTrue);
        const NumberRec& a = Run("NAR3", {Pt(1), Pt(2), Pt(3)});
        EXPECT_NEAR(a.value, std::fabs(shoelace), 1e-9);
        EXPECT_EQ(a.chk, kTrue);
    }
    // Coincident vertices give an area of exactly 0. The second call, which is the last run, still
    // stamps kTrue.
    EXPECT_EQ(Run("NAR+", {Pt(1), Pt(1), Pt(1)}).value, 0);
    EXPECT_EQ(Run("NAR3", {Pt(1), Pt(1), Pt(3)}).value, 0);
    EXPECT_EQ(fig.Numbers[kOut].chk, kTrue);
}

TEST_F(MeasureStep, CircleMeasures) {
    SetCircle(1, {4, -2}, 1);
    SetCircle(2, {0, 0}, 2.5);
    // The circumference uses the 15-digit literal 6.28318530717958 exactly, not std::numbers::pi,
    // hence EXPECT_EQ.
    EXPECT_EQ(Run("NLC", {Cir(1)}).value, 6.28318530717958);
    EXPECT_EQ(Run("NLC", {Cir(2)}).value, 2.5 * 6.28318530717958);
    EXPECT_EQ(Run("NRC", {Cir(2)}).value, 2.5);
    EXPECT_EQ(fig.Numbers[kOut].chk, kTrue);
}

TEST_F(MeasureStep, TrigonometricNumbers) {
    struct Case {
        const char* code;
        double degrees;
        double expected;
        bool valid;
    };
    auto tan = [](double d) { return std::tan(d * kDeg); };
    // sin(-270 degrees) = 1 and tan(-135 degrees) = 1. Unlike invalid input, an argument near a
    // pole or zero of the tangent writes 0 rather than keeping kOld.
    const Case cases[] = {
        {"NSIN", 30, 0.5, true},
        {"NSIN", -270, 1, true},
        {"NCOS", 60, 0.5, true},
        {"NCOS", 180, -1, true},
        {"NTAN", 45, 1, true},
        {"NTAN", 0.6, tan(0.6), true},
        {"NTAN", 89.4, tan(89.4), true},
        {"NTAN", -135, 1, true},
        // Rounded half to even: 1.5 and 2.5 both round to 2, away from any pole.
        {"NTAN", 1.5, tan(1.5), true},
        {"NTAN", 2.5, tan(2.5), true},
        // Within half a degree of a multiple of 90, zeros of the tangent included, the result
        // is invalid and 0. Halves round to the even neighbour, so both ends of the window count.
        {"NTAN", 0, 0, false},
        {"NTAN", 0.5, 0, false},
        {"NTAN", -0.5, 0, false},
        {"NTAN", 89.6, 0, false},
        {"NTAN", 90, 0, false},
        {"NTAN", 90.5, 0, false},
        {"NTAN", -90.5, 0, false},
        {"NTAN", 180.4, 0, false},
        {"NTAN", 180.5, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.code << " " << k.degrees);
        SetNumber(1, k.degrees);
        const NumberRec& out = Run(k.code, {Num(1)});
        // Relative: near a pole the program's own pi literal shows in the last digits.
        EXPECT_NEAR(out.value, k.expected, 1e-12 * std::max(1.0, std::fabs(k.expected)));
        // A valid result keeps the marker of the validity analysis.
        EXPECT_EQ(out.chk, k.valid ? kMarker : kFalse);
    }
}

TEST_F(MeasureStep, TrigonometricNumberMayReadItsOwnOutput) {
    SetNumber(kOut, 30);
    // Number 20 is both input and output, so its 30 must be read before the result replaces it.
    // Run is bypassed because it would seed the old value first.
    SetStep("NSIN", {Num(kOut)}, {Num(kOut)}, kStep);
    ExecuteMeasureStep(fig, kStep, alerts);
    EXPECT_NEAR(fig.Numbers[kOut].value, 0.5, 1e-12);
}

TEST_F(MeasureStep, ArgumentsBeyondTheConversionsGiveInvalidResultsKeepingTheOldValue) {
    struct Case {
        const char* code;
        double degrees;
        bool valid;
    };
    // The tangent's rounded argument must fit a 32-bit signed integer. 2147483647.0 and
    // -2147483648.4 fit, while 2147483647.6 and -2147483649.0 do not. Sine and cosine accept 1e15
    // but reject 1e16 and -2e15.
    const Case cases[] = {
        {"NTAN", 3e9, false},          {"NTAN", -2147483649.0, false},
        {"NTAN", 2147483647.6, false},  // rounds to 2^31
        {"NTAN", 2147483647.0, true},  {"NTAN", -2147483648.4, true},
        {"NTAN", kInf, false},         {"NTAN", kNaN, false},
        {"NSIN", 1e16, false},         {"NSIN", -kInf, false},
        {"NSIN", 1e15, true},          {"NCOS", kNaN, false},
        {"NCOS", -2e15, false},        {"NCOS", -1e15, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.code << " " << k.degrees);
        SetNumber(1, k.degrees);
        const NumberRec& out = Run(k.code, {Num(1)}, 7.5);
        EXPECT_TRUE(std::isfinite(out.value));
        if (k.valid) {
            EXPECT_EQ(out.chk, kMarker);
            // code[1] separates NTAN from NSIN and NCOS. The tangent may be large but stays
            // finite, while sine and cosine stay within 1.
            EXPECT_LE(std::fabs(out.value), k.code[1] == 'T' ? 1e3 : 1);
        } else {
            EXPECT_EQ(out.chk, kFalse);
            EXPECT_EQ(out.value, 7.5);
        }
    }
}

TEST_F(MeasureStep, NonFiniteResultIsInvalidAndKeepsTheOldValue) {
    SetPoint(1, 1e300, 1e300);
    SetPoint(2, -1e300, -1e300);
    SetPoint(3, 1e300, -1e300);
    SetCircle(1, {0, 0}, 1e308);
    SetCircle(2, {0, 0}, -1e308);
    struct Case {
        const char* code;
        std::vector<ObjRef> in;
    };
    // Each result leaves the double range: 1e300-sized coordinates for the distance and area,
    // 2*pi*1e308 for the circumference, and twice a -1e308 radius for the circle distance.
    const std::vector<Case> cases = {
        {"ND2P", {Pt(1), Pt(2)}},
        {"NAR+", {Pt(1), Pt(2), Pt(3)}},
        {"NLC", {Cir(1)}},
        {"ND2C", {Cir(2), Cir(2)}},
    };
    for (const Case& k : cases) {
        const NumberRec& out = Run(k.code, k.in, 9);
        EXPECT_EQ(out.chk, kFalse) << k.code;
        EXPECT_EQ(out.value, 9) << k.code;
    }
}

TEST_F(MeasureStep, InvalidInputKeepsTheOldValueFoldedIntoTheRange) {
    // Point 1, line 1, circle 1 and number 1 are left invalid; the others are valid.
    SetPoint(2, 0, 0);
    SetPoint(3, 1, 0);
    SetLine(2, {0, 0}, {1, 0});
    SetNumber(2, 30);
    struct Case {
        const char* code;
        std::vector<ObjRef> in;
        double old, expected;
    };
    // NA2L folds the old value into [0,90] by taking it modulo 180 and mirroring past 90, so -100
    // becomes 80, 135 becomes 45 and -30 becomes 30. NA3P and NA3M take the absolute value, NA3*
    // adds 360 to a negative value, and NA3+, distances, areas and trigonometric numbers keep the
    // old value as is, even when it is negative.
    const std::vector<Case> cases = {
        {"NA2L", {Ln(1), Ln(2)}, -100, 80},
        {"NA2L", {Ln(2), Ln(1)}, 135, 45},
        {"NA2L", {Ln(1), Ln(2)}, -30, 30},
        {"NA3P", {Pt(1), Pt(2), Pt(3)}, -45, 45},
        {"NA3M", {Pt(3), Pt(2), Pt(1)}, -45, 45},
        {"NA3*", {Pt(3), Pt(1), Pt(2)}, -90, 270},
        {"NA3*", {Pt(1), Pt(2), Pt(3)}, 90, 90},
        {"NA3+", {Pt(1), Pt(2), Pt(3)}, -90, -90},
        {"ND2P", {Pt(1), Pt(2)}, -7, -7},
        {"NDPL", {Pt(2), Ln(1)}, 3, 3},
        {"NDPC", {Pt(2), Cir(1)}, 3, 3},
        {"ND2L", {Ln(2), Ln(1)}, 3, 3},
        {"NDLC", {Ln(2), Cir(1)}, 3, 3},
        {"ND2C", {Cir(1), Cir(1)}, 3, 3},
        {"NAR3", {Pt(2), Pt(3), Pt(1)}, -3, -3},
        {"NAR+", {Pt(2), Pt(3), Pt(1)}, 3, 3},
        {"NLC", {Cir(1)}, 3, 3},
        {"NRC", {Cir(1)}, 3, 3},
        {"NSIN", {Num(1)}, 3, 3},
        {"NCOS", {Num(1)}, 3, 3},
        {"NTAN", {Num(1)}, 3, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        const NumberRec& out = Run(k.code, k.in, k.old);
        EXPECT_EQ(out.value, k.expected);
        EXPECT_EQ(out.chk, kFalse);
    }
    EXPECT_TRUE(alerts.events.empty());
}

TEST_F(MeasureStep, PointLineDistanceWithoutAFootIsInvalid) {
    // A line read from a file may be marked valid with a direction that is no unit vector.
    SetPoint(1, 3, 4);
    fig.Lines[1].chk = kTrue;
    fig.Lines[1].p1 = {0, 0};
    fig.Lines[1].p2 = {1, 0};
    fig.Lines[1].dir = {0, 0};
    // A zero dir gives no foot, so the result is invalid and 11 is kept.
    const NumberRec& out = Run("NDPL", {Pt(1), Ln(1)}, 11);
    EXPECT_EQ(out.chk, kFalse);
    EXPECT_EQ(out.value, 11);
}

TEST_F(MeasureStep, UnknownCodesLeaveTheOutputUntouched) {
    SetPoint(1, 0, 0);
    SetPoint(2, 3, 4);
    // An unknown code leaves both the value and the marker untouched. That includes lowercase, a
    // truncated code, another family, or an empty string.
    for (const char* code : {"NXYZ", "nd2p", "ND2", "P1", ""}) {
        const NumberRec& out = Run(code, {Pt(1), Pt(2)});
        EXPECT_EQ(out.value, kOld) << code;
        EXPECT_EQ(out.chk, kMarker) << code;
    }
    // Trailing blanks are not part of the code.
    EXPECT_EQ(Run("ND2P ", {Pt(1), Pt(2)}).value, 5);
}

TEST_F(MeasureStep, ReferencesOutsideTheTablesAreHarmless) {
    SetPoint(1, 0, 0);
    SetPoint(2, 3, 4);
    // An input outside the table reads as an invalid object.
    for (ObjRef bad : {Pt(31), Pt(-1), Pt(32767)}) {
        const NumberRec& out = Run("ND2P", {Pt(1), bad});
        EXPECT_EQ(out.chk, kFalse);
        EXPECT_EQ(out.value, kOld);
    }
    // ... just like an undefined line: the old angle is still folded into its range.
    SetLine(2, {0, 0}, {1, 0});
    for (ObjRef bad : {Ln(31), Ln(-1)}) {
        // -100 becomes 80 here, exactly as in the undefined-line case above.
        const NumberRec& out = Run("NA2L", {bad, Ln(2)}, -100);
        EXPECT_EQ(out.chk, kFalse);
        EXPECT_EQ(out.value, 80);
    }
    // An output outside the table, or an empty output slot, is not written.
    SetStep("ND2P", {Pt(1), Pt(2)}, {}, kStep);
    const std::vector<NumberRec> before = fig.Numbers;
    for (ObjRef bad : {Num(31), Num(-5), ObjRef{}}) {
        // Only output slot 1 is replaced between runs. The loop after it compares all 31 numbers,
        // slots 0 to 30, against the copy.
        fig.StepOutputs[kStep][1] = bad;
        ExecuteMeasureStep(fig, kStep, alerts);
    }
    for (int i = 0; i <= 30; ++i) {
        EXPECT_EQ(fig.Numbers[i].value, before[i].value);
        EXPECT_EQ(fig.Numbers[i].chk, before[i].chk);
    }
}

TEST(MeasureRoutines, CallableOnTheirOwn) {
    RecordingAlerts alerts;
    // BA = (1,0) and BC = (0,-1), a clockwise quarter turn: -90 signed, 270 full and 90 unsigned.
    const PointRec a = PointAt({1, 0}), b = PointAt({0, 0}), c = PointAt({0, -1});
    NumberRec out;
    SignedAngle(a, b, c, out, alerts);
    EXPECT_NEAR(out.value, -90, 1e-9);
    EXPECT_EQ(out.chk, kTrue);
    FullAngle(a, b, c, out, alerts);
    EXPECT_NEAR(out.value, 270, 1e-9);
    // UnsignedAngle takes no alerts.
    UnsignedAngle(a, b, c, out);
    EXPECT_NEAR(out.value, 90, 1e-9);

    LineRec l;
    l.chk = kTrue;
    l.p1 = {0, 1};
    l.p2 = {1, 1};
    l.dir = {1, 0};
    // The line y = 1 with unit dir (1,0). The point (5,-2) lies 3 below it.
    PointLineDistance(PointAt({5, -2}), l, out);
    EXPECT_NEAR(out.value, 3, 1e-12);

    // Sine and cosine leave chk to the caller's marker.
    NumberRec s;
    s.chk = -9;
    CosDeg(ValidNumber(60), s);
    EXPECT_NEAR(s.value, 0.5, 1e-12);
    EXPECT_EQ(s.chk, -9);
    EXPECT_TRUE(alerts.events.empty());
}

}  // namespace
}  // namespace ov
