// The circle family: the circles of a triangle checked against distances to its sides and
// points it must pass through, the degenerate cases, and the guard against overflow.
#include "engine/circle_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/step_fixture.h"

namespace ov {
namespace {

using namespace ov::testing;

class CircleSteps : public StepFixture {
  protected:
    // Run always executes step 1 of fig, and Out reads circle 1, which is the output slot the
    // tests pass as Cir(1).
    void Run() { ExecuteCircleStep(fig, 1); }
    CircleRec& Out() { return fig.Circles[1]; }
    void SetTriangle(Vec2 a, Vec2 b, Vec2 c) {
        SetPoint(1, a.x, a.y);
        SetPoint(2, b.x, b.y);
        SetPoint(3, c.x, c.y);
    }
    // Points 1, 2 and 3 become A, B and C in that order. This order matters for C6, whose circle
    // lies beyond BC, opposite A.
    void RunOnTriangle(std::string_view code) {
        SetStep(code, {Pt(1), Pt(2), Pt(3)}, {Cir(1)});
        Run();
    }
    // An earlier valid result, to see what an invalid one leaves.
    void FillOut() {
        // These values differ from every expected result, so a record that a failing step left
        // alone can still be told apart.
        Out().center = {7, 8};
        Out().radius = 9;
        Out().chk = kTrue;
    }
    // Pair this with FillOut before Run. A failure must clear chk only and keep the earlier centre
    // and radius exactly.
    void ExpectInvalidAndUntouched() {
        EXPECT_EQ(Out().chk, 0);
        ExpectNear(Out().center, {7, 8}, 0);
        EXPECT_EQ(Out().radius, 9);
    }
};

TEST_F(CircleSteps, CirclesOfTheThreeFourFiveTriangle) {
    struct Case {
        const char* code;
        Vec2 centre;
        double radius;
    };
    // Take A(0,0), B(4,0), C(0,3), so s = 6 and the area is 6. The circumcentre is the hypotenuse
    // midpoint (2,1.5) with R = 5/2. The inradius is (3+4-5)/2 = 1. The excircle radius is
    // area/(s-5) = 6. The nine-point centre lies midway between (2,1.5) and the orthocentre (0,0),
    // and its radius is R/2 = 1.25.
    const Case cases[] = {
        {"C3", {2, 1.5}, 2.5},
        {"C5", {1, 1}, 1},
        {"C6", {6, 6}, 6},
        {"C7", {1, 0.75}, 1.25},
    };
    SetTriangle({0, 0}, {4, 0}, {0, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        RunOnTriangle(c.code);
        EXPECT_EQ(Out().chk, kTrue);
        ExpectNear(Out().center, c.centre);
        EXPECT_NEAR(Out().radius, c.radius, kTol);
    }
}

struct Triangle {
    Vec2 a, b, c;
};
// The triangles vary the shape and the orientation, so each property must hold whether the
// vertices run clockwise or not.
const Triangle kTriangles[] = {
    {{-1.3, 0.4}, {3.7, -1.1}, {1.2, 4.5}},
    {{0, 0}, {10, 0}, {1, 1}},   // obtuse: feet of two altitudes lie off the sides
    {{2, -3}, {-4, 1}, {5, 6}},  // clockwise
};

TEST_F(CircleSteps, CircumcircleThroughTheThreePoints) {
    for (const Triangle& t : kTriangles) {
        SetTriangle(t.a, t.b, t.c);
        RunOnTriangle("C3");
        EXPECT_EQ(Out().chk, kTrue);
        for (Vec2 v : {t.a, t.b, t.c})
            EXPECT_NEAR(Len(Sub(v, Out().center)), Out().radius, 1e-9);
    }
}

TEST_F(CircleSteps, IncircleTouchesTheThreeSidesFromInside) {
    for (const Triangle& t : kTriangles) {
        SetTriangle(t.a, t.b, t.c);
        RunOnTriangle("C5");
        EXPECT_EQ(Out().chk, kTrue);
        const Vec2 o = Out().center;
        // Each row holds a side from s[0] to s[1] and the vertex s[2] opposite it.
        const Vec2 sides[3][3] = {{t.a, t.b, t.c}, {t.b, t.c, t.a}, {t.c, t.a, t.b}};
        for (const auto& s : sides) {
            // The unsigned distance must equal the radius. The sign is compared with that of the
            // opposite vertex, so the centre must be inside all three sides.
            const double d = SignedDistanceToLine(o, s[0], s[1]);
            EXPECT_NEAR(std::fabs(d), Out().radius, 1e-9);
            EXPECT_GT(d * SignedDistanceToLine(s[2], s[0], s[1]), 0);  // the opposite vertex's side
        }
    }
}

TEST_F(CircleSteps, ExcircleTouchesTheThreeSideLinesBeyondBC) {
    for (const Triangle& t : kTriangles) {
        SetTriangle(t.a, t.b, t.c);
        RunOnTriangle("C6");
        EXPECT_EQ(Out().chk, kTrue);
        const Vec2 o = Out().center;
        // All three side lines are taken as full lines, because an excircle touches two of them
        // outside the segments.
        for (const auto& s : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}})
            EXPECT_NEAR(DistanceToLine(o, s.first, s.second), Out().radius, 1e-9);
        // Opposite A across BC, inside the angle at A.
        EXPECT_LT(SignedDistanceToLine(o, t.b, t.c) * SignedDistanceToLine(t.a, t.b, t.c), 0);
        EXPECT_GT(SignedDistanceToLine(o, t.a, t.b) * SignedDistanceToLine(t.c, t.a, t.b), 0);
        EXPECT_GT(SignedDistanceToLine(o, t.a, t.c) * SignedDistanceToLine(t.b, t.a, t.c), 0);
    }
}

TEST_F(CircleSteps, NinePointCircleThroughMidpointsAndFeetOfAltitudes) {
    for (const Triangle& t : kTriangles) {
        SetTriangle(t.a, t.b, t.c);
        RunOnTriangle("C7");
        EXPECT_EQ(Out().chk, kTrue);
        auto mid = [](Vec2 p, Vec2 q) { return Vec2{(p.x + q.x) / 2, (p.y + q.y) / 2}; };
        // The six points are the three side midpoints and three feet given by FootOn. In the
        // obtuse triangle two feet fall off the segments.
        const Vec2 points[] = {
            mid(t.a, t.b),         mid(t.b, t.c),         mid(t.c, t.a),
            FootOn(t.a, t.b, t.c), FootOn(t.b, t.c, t.a), FootOn(t.c, t.a, t.b),
        };
        for (Vec2 p : points)
            EXPECT_NEAR(Len(Sub(p, Out().center)), Out().radius, 1e-9);
    }
}

// C1 takes its centre from a point and its radius from a number. A zero radius is accepted, while
// -1 and NaN are rejected.
TEST_F(CircleSteps, CentreAndRadius) {
    SetPoint(1, 2, -1);
    SetStep("C1", {Pt(1), Num(1)}, {Cir(1)});
    SetNumber(1, 3.5);
    Run();
    EXPECT_EQ(Out().chk, kTrue);
    ExpectNear(Out().center, {2, -1}, 0);
    EXPECT_EQ(Out().radius, 3.5);

    SetNumber(1, 0);
    Run();
    EXPECT_EQ(Out().chk, kTrue);
    EXPECT_EQ(Out().radius, 0);

    for (double r : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        FillOut();
        SetNumber(1, r);
        Run();
        ExpectInvalidAndUntouched();
    }
}

// The radius is the distance from (1,1) to (4,5), which is sqrt(3²+4²) = 5.
TEST_F(CircleSteps, CentreAndPoint) {
    SetPoint(1, 1, 1);
    SetPoint(2, 4, 5);
    SetStep("C2", {Pt(1), Pt(2)}, {Cir(1)});
    Run();
    EXPECT_EQ(Out().chk, kTrue);
    ExpectNear(Out().center, {1, 1}, 0);
    EXPECT_NEAR(Out().radius, 5, kTol);

    // A point on the centre gives a valid circle of radius 0, not a failure.
    SetPoint(2, 1, 1);
    Run();
    EXPECT_EQ(Out().chk, kTrue);
    EXPECT_EQ(Out().radius, 0);
}

TEST_F(CircleSteps, DiameterOfTheLineRecordWhateverItsKind) {
    // SetLine returns the record, so lineKind can be changed in place between runs.
    LineRec& l = SetLine(1, {0, 0}, {2, 0});
    SetStep("C4", {Ln(1)}, {Cir(1)});
    // The diameter runs from p1 to p2 whatever lineKind says, so segments, rays and full lines
    // give the same circle.
    for (i16 kind : {0, 1, 2, 3}) {
        l.lineKind = kind;
        Run();
        EXPECT_EQ(Out().chk, kTrue);
        ExpectNear(Out().center, {1, 0});
        EXPECT_NEAR(Out().radius, 1, kTol);
    }
    // The midpoint of (-1,3) and (5,-5) is (2,-1). The half length is sqrt(6²+8²)/2 = 5.
    SetLine(1, {-1, 3}, {5, -5});
    Run();
    ExpectNear(Out().center, {2, -1});
    EXPECT_NEAR(Out().radius, 5, kTol);
}

TEST_F(CircleSteps, DegenerateTriangles) {
    struct Case {
        const char* code;
        Triangle t;
        bool valid;
    };
    // Points 0.005 apart count as one point, so no line joins them. C5 still fails when only A and
    // B coincide, but succeeds when B and C coincide.
    const Case cases[] = {
        {"C3", {{0, 0}, {1, 1}, {3, 3}}, false},      // collinear
        {"C3", {{0, 0}, {0.005, 0}, {0, 3}}, false},  // A on B
        {"C5", {{0, 0}, {0.005, 0}, {0, 3}}, false},  // no line AB
        {"C5", {{0, 0}, {4, 0}, {4, 0.005}}, true},   // B on C leaves AB
        {"C6", {{0, 0}, {4, 0}, {4.005, 0}}, false},  // no line BC
        {"C7", {{0, 0}, {1, 1}, {3, 3}}, false},      // collinear
        {"C7", {{0, 0}, {0, 0}, {0, 0}}, false},
    };
    for (const Case& c : cases) {
        // The codes repeat across rows, so the trace also shows B to identify the row.
        SCOPED_TRACE(::testing::Message() << c.code << " B " << c.t.b.x << "," << c.t.b.y);
        SetTriangle(c.t.a, c.t.b, c.t.c);
        FillOut();
        RunOnTriangle(c.code);
        if (c.valid)
            EXPECT_EQ(Out().chk, kTrue);
        else
            ExpectInvalidAndUntouched();
    }
}

TEST_F(CircleSteps, InvalidInputChangesOnlyChk) {
    struct Case {
        const char* code;
        std::initializer_list<ObjRef> inputs;
    };
    SetTriangle({0, 0}, {4, 0}, {0, 3});
    SetNumber(1, 2);
    SetLine(1, {0, 0}, {2, 0});
    const Case cases[] = {
        {"C1", {Pt(1), Num(1)}},       {"C2", {Pt(1), Pt(2)}},
        {"C3", {Pt(1), Pt(2), Pt(3)}}, {"C4", {Ln(1)}},
        {"C5", {Pt(1), Pt(2), Pt(3)}}, {"C6", {Pt(1), Pt(2), Pt(3)}},
        {"C7", {Pt(1), Pt(2), Pt(3)}},
    };
    for (const Case& c : cases) {
        // The body sets FillOut and the step again on every run, so each run starts from the same
        // earlier circle and must clear only chk.
        WithEachInputUndefined(c.code, c.inputs, [&] {
            FillOut();
            SetStep(c.code, c.inputs, {Cir(1)});
            Run();
            ExpectInvalidAndUntouched();
        });
    }
}

TEST_F(CircleSteps, OverflowLeavesTheOldCircleAndInvalidates) {
    constexpr double max = std::numeric_limits<double>::max();
    // The centre is finite, but the distance 2·max overflows to infinity, and an infinite radius
    // must be rejected.
    SetPoint(1, -max, 0);
    SetPoint(2, max, 0);
    SetStep("C2", {Pt(1), Pt(2)}, {Cir(1)});
    FillOut();
    Run();
    ExpectInvalidAndUntouched();

    SetPoint(1, 0, 0);
    // An infinite number is rejected as a radius, just as an overflowing distance is.
    SetNumber(1, std::numeric_limits<double>::infinity());
    SetStep("C1", {Pt(1), Num(1)}, {Cir(1)});
    FillOut();
    Run();
    ExpectInvalidAndUntouched();

    // The midpoint of the diameter overflows on the way.
    SetLine(1, {max, 0}, {max, 1});
    SetStep("C4", {Ln(1)}, {Cir(1)});
    FillOut();
    Run();
    ExpectInvalidAndUntouched();
}

TEST_F(CircleSteps, OnlyCircleCodesRun) {
    SetPoint(1, 0, 0);
    SetNumber(1, 2);
    // Trailing blanks after the code still select C1.
    SetStep("C1   ", {Pt(1), Num(1)}, {Cir(1)});
    Run();
    EXPECT_EQ(Out().chk, kTrue);
    // A code outside the circle family leaves the record completely alone. Unlike an invalid
    // input, it does not clear chk.
    for (const char* code : {"CALC", "C8", "c1", "L1", "P1"}) {
        FillOut();
        SetStep(code, {Pt(1), Num(1)}, {Cir(1)});
        Run();
        EXPECT_EQ(Out().chk, kTrue) << code;
        ExpectNear(Out().center, {7, 8}, 0);
    }
}

TEST_F(CircleSteps, ReferencesOutsideTheTablesWriteNothingOutside) {
    SetPoint(1, 0, 0);
    SetNumber(1, 2);
    FillOut();
    // Number 40 lies outside the number table, so the step fails as if the input were undefined.
    SetStep("C1", {Pt(1), Num(40)}, {Cir(1)});
    Run();
    EXPECT_EQ(Out().chk, 0);
    // An empty slot names entry 0, which exists but belongs to no object.
    SetStep("C1", {Pt(1), Num(1)}, {Cir(0)});
    Run();
    // The radius 2 lands in entry 0, which shows that slot 0 is written like any other.
    EXPECT_EQ(fig.Circles[0].radius, 2);
    // Circle 31 is outside the table. The test only requires the run to finish without writing
    // outside the tables.
    SetStep("C1", {Pt(1), Num(1)}, {Cir(31)});
    Run();
}

}  // namespace
}  // namespace ov
