// The line family: placement of p1, p2 and dir, tangents checked against distances from the
// centres, angle division against directions worked out by hand, and invalid outcomes.
#include "engine/line_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/step_fixture.h"

namespace ov {
namespace {

using namespace ov::testing;

// Drives the line-producing steps through ExecuteLineStep and checks the lines they write into
// fig.Lines. Each test sets its input objects, declares the step with a code, input references and
// output references, calls Run, and then reads chk, p1, p2 and dir. Several tests keep one
// declared step and change only the inputs between Runs, because the step reads its slots each
// time it executes. Expected values come from hand-worked geometry such as feet of perpendiculars,
// touching points and atan2 angles. They are never copied from the engine's output.
class LineSteps : public StepFixture {
  protected:
    // Always executes step 1. Every alert raised by every Run in a test collects in the same
    // alerts, and the final checks that it is empty rely on this.
    void Run() { ExecuteLineStep(fig, 1, alerts); }
    // Returns a reference into fig.Lines, so a reference held across a later Run sees that Run's
    // result.
    LineRec& Out(int i = 1) { return fig.Lines[i]; }
};

TEST_F(LineSteps, ThroughTwoPoints) {
    struct Case {
        Vec2 a, b;
        bool valid;
    };
    // (0,0)-(3,4) has length 5 and direction (0.6,0.8). The 0.02 and 0.005 cases bracket the
    // shortest distance that still defines a line, and coincident points are always invalid.
    const Case cases[] = {
        {{0, 0}, {3, 4}, true},      {{-2, 1}, {-2, -5}, true}, {{0, 0}, {0.02, 0}, true},
        {{0, 0}, {0.005, 0}, false}, {{1, 1}, {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "B = " << c.b.x << "," << c.b.y);
        SetPoint(1, c.a.x, c.a.y);
        SetPoint(2, c.b.x, c.b.y);
        // Set before each Run so that an invalid case shows the step actively writing 0, not just
        // leaving a zero behind.
        Out().chk = kTrue;
        SetStep("L1", {Pt(1), Pt(2)}, {Ln(1)});
        Run();
        if (!c.valid) {
            EXPECT_EQ(Out().chk, 0);
            continue;
        }
        EXPECT_EQ(Out().chk, kTrue);
        ExpectNear(Out().p1, c.a);
        ExpectNear(Out().p2, c.b);
        // The unit vector from A to B. For (-2,1) to (-2,-5), the length is 6 and the direction is
        // (0,-1).
        const double len = Len(Sub(c.b, c.a));
        ExpectNear(Out().dir, {(c.b.x - c.a.x) / len, (c.b.y - c.a.y) / len});
    }
}

TEST_F(LineSteps, InvalidInputChangesOnlyChk) {
    struct Case {
        const char* code;
        std::initializer_list<ObjRef> inputs;
    };
    // Valid inputs in every slot the cases use. The callback below is what leaves them undefined
    // in turn.
    SetPoint(1, 0, 0);
    SetPoint(2, 3, 1);
    SetPoint(3, 1, 4);
    SetNumber(1, 3);
    SetNumber(2, 1);
    SetLine(2, {0, 0}, {1, 0});
    SetCircle(1, {5, 0}, 1);
    SetCircle(2, {-5, 0}, 2);
    const Case cases[] = {
        {"L1", {Pt(1), Pt(2)}},         {"L2", {Ln(2), Pt(1)}},
        {"L3", {Ln(2), Pt(1)}},         {"L4", {Ln(2)}},
        {"L5", {Pt(1), Cir(1)}},        {"L6", {Cir(1), Cir(2)}},
        {"L7", {Cir(1), Cir(2)}},       {"L8", {Pt(1), Cir(1)}},
        {"LH1", {Pt(1), Pt(2), Pt(3)}}, {"LH2", {Pt(1), Pt(2), Pt(3), Num(1), Num(2)}},
    };
    for (const Case& c : cases) {
        const std::string_view code = c.code;
        // Only these codes write two lines. Every other code except L3 ignores a second line
        // output slot.
        const bool twoLines = code == "L5" || code == "L6" || code == "L7";
        WithEachInputUndefined(code, c.inputs, [&] {
            // Refilled on every call, because an earlier call may already have zeroed chk on
            // either line.
            for (int i : {5, 6})
                fig.Lines[i] = FilledLine({7, 8}, {9, 10}, {0, 1}, 1);
            fig.Points[9].x = 42;
            fig.Points[9].chk = kTrue;
            SetStep(code, c.inputs, {Ln(5), code == "L3" ? Pt(9) : Ln(6)});
            Run();
            for (int i : {5, 6}) {
                // A line that is not an output of the step keeps even its chk.
                EXPECT_EQ(fig.Lines[i].chk, i == 5 || twoLines ? 0 : kTrue);
                // A tolerance of 0 demands bit-identical geometry: an invalid outcome may clear
                // chk but must not touch p1, p2, dir or lineKind.
                ExpectNear(fig.Lines[i].p1, {7, 8}, 0);
                ExpectNear(fig.Lines[i].p2, {9, 10}, 0);
                ExpectNear(fig.Lines[i].dir, {0, 1}, 0);
                EXPECT_EQ(fig.Lines[i].lineKind, 1);
            }
            // L3's point output is invalidated the same way: chk becomes 0 while x keeps its old
            // 42.
            if (code == "L3") {
                EXPECT_EQ(fig.Points[9].chk, 0);
                EXPECT_EQ(fig.Points[9].x, 42);
            }
        });
    }
    // Undefined inputs are a normal outcome and raise no alert.
    EXPECT_TRUE(alerts.events.empty());
}

TEST_F(LineSteps, ParallelTakesTheDirectionOfTheLine) {
    // The direction of (1,1)-(4,5) is (3,4)/5 = (0.6,0.8), so p2 = p1 + dir = (-2+0.6, 3+0.8) =
    // (-1.4, 3.8).
    SetLine(1, {1, 1}, {4, 5});
    SetPoint(1, -2, 3);
    SetStep("L2", {Ln(1), Pt(1)}, {Ln(2)});
    Run();
    ExpectWellFormed(Out(2));
    ExpectNear(Out(2).dir, {0.6, 0.8});
    ExpectNear(Out(2).p1, {-2, 3});
    ExpectNear(Out(2).p2, {-1.4, 3.8});
}

TEST_F(LineSteps, ParallelMayReplaceItsOwnLine) {
    SetLine(1, {0, 0}, {0, -2});
    SetPoint(1, 5, 5);
    SetStep("L2", {Ln(1), Pt(1)}, {Ln(1)});
    Run();
    ExpectWellFormed(Out(1));
    ExpectNear(Out(1).p1, {5, 5});
    ExpectNear(Out(1).p2, {5, 4});
}

TEST_F(LineSteps, ParallelCopiesTheStoredDirection) {
    // A line as a file may store it: valid, its direction rounded to six places.
    LineRec& l = SetLine(1, {0, 0}, {0, 2});
    // This stored direction does not match p1-p2, which would give (0,1). The zero tolerances
    // below show that it is copied verbatim rather than recomputed from the end points, and that
    // p2 = p1 + dir.
    l.dir = {.998969, -.045408};
    SetPoint(1, 1, 1);
    SetStep("L2", {Ln(1), Pt(1)}, {Ln(2)});
    Run();
    // chk comes out as -1, the same value the one-output cases at the end of this file expect.
    EXPECT_EQ(Out(2).chk, -1);
    ExpectNear(Out(2).dir, {.998969, -.045408}, 0);
    ExpectNear(Out(2).p2, {1 + .998969, 1 - .045408}, 0);
}

TEST_F(LineSteps, PerpendicularRunsFromThePointToItsFoot) {
    struct Case {
        Vec2 a, b, p;
    };
    // For the first two cases the line's dir is (1,0), so the perpendicular is (0,1) whether P
    // lies above or below. The segment p1-p2 may therefore run against dir.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0, 3}},   // dir points from P away from the line
        {{0, 0}, {1, 0}, {0, -3}},  // dir points from P toward the line
        {{1, 1}, {4, 5}, {5, -2}},
        {{-3, 2}, {-1, -6}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "P = " << c.p.x << "," << c.p.y);
        SetLine(1, c.a, c.b);
        SetPoint(1, c.p.x, c.p.y);
        SetStep("L3", {Ln(1), Pt(1)}, {Ln(2), Pt(2)});
        Run();
        const LineRec& perp = Out(2);
        // FootOn gives the expected p2 independently of the engine.
        const Vec2 foot = FootOn(c.p, c.a, c.b);
        EXPECT_EQ(perp.chk, kTrue);
        ExpectNear(perp.p1, c.p);
        ExpectNear(perp.p2, foot);
        // The line's direction turned by +90 degrees, whichever side P is on.
        const Vec2 d = fig.Lines[1].dir;
        ExpectNear(perp.dir, {-d.y, d.x});
        // The step's second output, point 2, is placed on the foot and marked valid.
        EXPECT_EQ(fig.Points[2].chk, kTrue);
        ExpectNear(PosOf(fig.Points[2]), foot);
    }
}

TEST_F(LineSteps, PerpendicularMayReplaceItsOwnLineAndPoint) {
    // Both the line and the point are read before either is replaced. The foot of (2,3) on y=0 is
    // (2,0), and the direction (1,0) turned by +90 degrees is (0,1).
    SetLine(1, {0, 0}, {1, 0});
    SetPoint(1, 2, 3);
    SetStep("L3", {Ln(1), Pt(1)}, {Ln(1), Pt(1)});
    Run();
    ExpectNear(Out(1).p1, {2, 3});
    ExpectNear(Out(1).p2, {2, 0});
    ExpectNear(Out(1).dir, {0, 1});
    EXPECT_EQ(fig.Points[1].chk, kTrue);
    ExpectNear(PosOf(fig.Points[1]), {2, 0});
}

TEST_F(LineSteps, PerpendicularBisectorStandsOnTheMidpoint) {
    // The midpoint of (0,0)-(4,2) is (2,1), and p2 is that midpoint too, not p1 + dir. The
    // direction (2,1)/sqrt 5 turned by +90 degrees gives (-1,2)/sqrt 5.
    SetLine(1, {0, 0}, {4, 2});
    SetStep("L4", {Ln(1)}, {Ln(2)});
    Run();
    EXPECT_EQ(Out(2).chk, kTrue);
    ExpectNear(Out(2).p1, {2, 1});
    ExpectNear(Out(2).p2, {2, 1});
    ExpectNear(Out(2).dir, {-1 / std::sqrt(5.0), 2 / std::sqrt(5.0)});
}

TEST_F(LineSteps, TangentsFromAPointOutsideTheCircle) {
    SetPoint(1, 0, 0);
    SetCircle(1, {2, 0}, 1);
    SetStep("L5", {Pt(1), Cir(1)}, {Ln(1), Ln(2)});
    Run();
    const double h = std::sqrt(3.0) / 2;
    ExpectWellFormed(Out(1));
    ExpectWellFormed(Out(2));
    ExpectNear(Out(1).dir, {-h, -0.5});
    ExpectNear(Out(2).dir, {-h, 0.5});
    ExpectNear(Out(1).p1, {0, 0});
    EXPECT_NEAR(DistanceToLine({1.5, h}, Out(1).p1, Out(1).p2), 0, kTol);
    EXPECT_NEAR(DistanceToLine({1.5, -h}, Out(2).p1, Out(2).p2), 0, kTol);
}

TEST_F(LineSteps, TangentsInGeneralPosition) {
    struct Case {
        Vec2 p, centre;
        double r;
    };
    const Case cases[] = {
        {{7, -3}, {1, 2}, 2.5},
        {{-4, -4}, {0.5, 0.25}, 0.3},
        {{0, 10}, {0, 0}, 9.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "P = " << c.p.x << "," << c.p.y);
        SetPoint(1, c.p.x, c.p.y);
        SetCircle(1, c.centre, c.r);
        SetStep("L5", {Pt(1), Cir(1)}, {Ln(1), Ln(2)});
        Run();
        for (int i : {1, 2}) {
            const LineRec& t = Out(i);
            ExpectWellFormed(t);
            ExpectNear(t.p1, c.p);
            EXPECT_NEAR(DistanceToLine(c.centre, t.p1, t.p2), c.r, 1e-9);
            // Away from the circle, and the touching point left (line 1) or right (line 2) of
            // the way from P to the centre.
            EXPECT_LT(t.dir.x * (c.centre.x - c.p.x) + t.dir.y * (c.centre.y - c.p.y), 0);
            const Vec2 touch = FootOn(c.centre, t.p1, t.p2);
            const double side = SignedDistanceToLine(touch, c.p, c.centre);
            if (i == 1)
                EXPECT_GT(side, 0);
            else
                EXPECT_LT(side, 0);
        }
    }
}

TEST_F(LineSteps, TangentsFromAPointOnOrInsideTheCircle) {
    SetCircle(1, {2, 0}, 1);
    // The step is declared once. Each Run below reads point 1 as it stands at that moment.
    SetStep("L5", {Pt(1), Cir(1)}, {Ln(1), Ln(2)});

    // On the circle: the tangent there, once in each direction.
    SetPoint(1, 3, 0);
    Run();
    ExpectWellFormed(Out(1));
    ExpectWellFormed(Out(2));
    ExpectNear(Out(1).dir, {0, 1});
    ExpectNear(Out(2).dir, {0, -1});
    ExpectNear(Out(1).p1, {3, 0});

    // Inside by less than the tolerance still counts as on the circle.
    SetPoint(1, 2 + std::sqrt(0.995), 0);
    Run();
    ExpectWellFormed(Out(1));
    EXPECT_NEAR(Out(1).dir.x, 0, kTol);
    // The two tangents at a point on the circle are the same line, so their directions are
    // opposite and the dot product is -1.
    EXPECT_NEAR(Out(1).dir.x * Out(2).dir.x + Out(1).dir.y * Out(2).dir.y, -1, kTol);

    // 0.5 inside the circle gives no tangent. Both outputs are invalidated, and p1 keeps the value
    // the previous Run wrote.
    SetPoint(1, 1.5, 0);
    Run();
    EXPECT_EQ(Out(1).chk, 0);
    EXPECT_EQ(Out(2).chk, 0);
    ExpectNear(Out(1).p1, {2 + std::sqrt(0.995), 0});
}

TEST_F(LineSteps, CommonTangentsTouchAtKnownPoints) {
    SetCircle(1, {0, 0}, 1);
    SetCircle(2, {5, 0}, 2);
    struct Case {
        const char* code;
        Vec2 touch1, touch2;
    };
    // With centre distance 5, the external tangents touch C1 where cos = (r1-r2)/5 = -0.2, giving
    // (-0.2, +-sqrt 0.96). The internal ones touch where cos = (r1+r2)/5 = 0.6, giving (0.6,
    // +-0.8).
    const double s = std::sqrt(0.96);
    const Case cases[] = {
        {"L6", {-0.2, s}, {-0.2, -s}},
        {"L7", {0.6, 0.8}, {0.6, -0.8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetStep(c.code, {Cir(1), Cir(2)}, {Ln(1), Ln(2)});
        Run();
        ExpectWellFormed(Out(1));
        ExpectWellFormed(Out(2));
        ExpectNear(Out(1).p1, c.touch1);
        ExpectNear(Out(2).p1, c.touch2);
        for (int i : {1, 2}) {
            EXPECT_NEAR(DistanceToLine({0, 0}, Out(i).p1, Out(i).p2), 1, kTol);
            EXPECT_NEAR(DistanceToLine({5, 0}, Out(i).p1, Out(i).p2), 2, kTol);
        }
    }
}

TEST_F(LineSteps, CommonTangentsInGeneralPosition) {
    const Vec2 c1{1, 2}, c2{6, -1};
    const double r1 = 1.5, r2 = 0.7;
    SetCircle(1, c1, r1);
    SetCircle(2, c2, r2);
    for (const char* code : {"L6", "L7"}) {
        SCOPED_TRACE(code);
        const bool external = std::string_view(code) == "L6";
        SetStep(code, {Cir(1), Cir(2)}, {Ln(1), Ln(2)});
        Run();
        for (int i : {1, 2}) {
            const LineRec& t = Out(i);
            ExpectWellFormed(t);
            // For external tangents both centres lie on the same side, so d1*d2 > 0. For internal
            // tangents they lie on opposite sides.
            const double d1 = SignedDistanceToLine(c1, t.p1, t.p2);
            const double d2 = SignedDistanceToLine(c2, t.p1, t.p2);
            EXPECT_NEAR(std::fabs(d1), r1, 1e-9);
            EXPECT_NEAR(std::fabs(d2), r2, 1e-9);
            EXPECT_EQ(d1 * d2 > 0, external);
            EXPECT_NEAR(Len(Sub(t.p1, c1)), r1, 1e-9);  // p1 is where it touches C1
            const double side = SignedDistanceToLine(t.p1, c1, c2);
            if (i == 1)
                EXPECT_GT(side, 0);
            else
                EXPECT_LT(side, 0);
        }
    }
}

TEST_F(LineSteps, CommonTangentsThatDoNotExist) {
    struct Case {
        const char* code;
        Vec2 c2;
        double r2;
        bool valid;
    };
    // The first circle is centre (0, 0), radius 1.
    const Case cases[] = {
        {"L7", {2, 0}, 2, false},    // overlapping
        {"L6", {2, 0}, 2, true},     // external ones exist
        {"L7", {3, 0}, 2, true},     // touching from outside: the tangent at the contact, twice
        {"L6", {0.5, 0}, 3, false},  // one inside the other
        {"L6", {0, 0}, 2, false},    // concentric
        {"L7", {0, 0}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " " << c.c2.x << " r " << c.r2);
        SetCircle(1, {0, 0}, 1);
        SetCircle(2, c.c2, c.r2);
        SetStep(c.code, {Cir(1), Cir(2)}, {Ln(1), Ln(2)});
        // Forcing chk on means an invalid case must clear it. The recorded p1 is whatever the
        // previous case left and must survive unchanged.
        Out(1).chk = Out(2).chk = kTrue;
        const Vec2 before = Out(1).p1;
        Run();
        EXPECT_EQ(Out(1).chk != 0, c.valid);
        EXPECT_EQ(Out(2).chk != 0, c.valid);
        if (!c.valid) ExpectNear(Out(1).p1, before, 0);
    }
}

TEST_F(LineSteps, CommonTangentCasesOutsideTheFourAreInvalid) {
    CircleRec a, b;
    a.center = {0, 0};
    a.radius = 1;
    a.chk = kTrue;
    b.center = {5, 0};
    b.radius = 1;
    b.chk = kTrue;
    LineRec out;
    out.chk = kTrue;
    // CommonTangent is called directly with a case index. Indices 4 and -1 both clear out.chk,
    // while index 1 on these separate circles leaves it kTrue.
    CommonTangent(a, b, 4, out);
    EXPECT_EQ(out.chk, 0);
    CommonTangent(a, b, -1, out);
    EXPECT_EQ(out.chk, 0);
    CommonTangent(a, b, 1, out);
    EXPECT_EQ(out.chk, kTrue);
}

TEST_F(LineSteps, PolarLine) {
    SetPoint(1, 3, 4);
    SetCircle(1, {1, 1}, 2);
    SetStep("L8", {Pt(1), Cir(1)}, {Ln(1)});
    Run();
    const LineRec& l = Out(1);
    EXPECT_EQ(l.chk, kTrue);
    // P-C = (2,3) and r^2 = 4, so the polar is 2x + 3y = 4 relative to the centre.
    EXPECT_NEAR(Len(l.dir), 1, kTol);
    // 2x + 3y = 4 in coordinates relative to the centre, for both defining points.
    for (Vec2 x : {l.p1, l.p2})
        EXPECT_NEAR(2 * (x.x - 1) + 3 * (x.y - 1), 4, kTol);

    SetPoint(1, 1.005, 1);
    Run();
    EXPECT_EQ(l.chk, 0);
}

TEST_F(LineSteps, AngleBisectorHalvesTheAngle) {
    struct Case {
        Vec2 a, v, b;
    };
    const Case cases[] = {
        {{4, 0}, {0, 0}, {0, 2}},
        {{5, 1}, {1, -1}, {-3, 0.5}},
        {{2, 2}, {0, 0}, {-1, -3}},
    };
    for (const Case& c : cases) {
        SetPoint(1, c.a.x, c.a.y);
        SetPoint(2, c.v.x, c.v.y);
        SetPoint(3, c.b.x, c.b.y);
        SetStep("LH1", {Pt(1), Pt(2), Pt(3)}, {Ln(1)});
        Run();
        const Vec2 u = Sub(c.a, c.v), w = Sub(c.b, c.v);
        // The expected bisector is the normalised sum of the unit vectors along VA and VB. For
        // (4,0),(0,0),(0,2) that is (1,1)/sqrt 2.
        const Vec2 sum{u.x / Len(u) + w.x / Len(w), u.y / Len(u) + w.y / Len(w)};
        ExpectWellFormed(Out(1));
        ExpectNear(Out(1).p1, c.v);
        ExpectNear(Out(1).dir, {sum.x / Len(sum), sum.y / Len(sum)});
    }
}

TEST_F(LineSteps, AngleDivision) {
    const Vec2 v{1, -1};
    SetPoint(2, v.x, v.y);
    SetPoint(1, 5, 1);
    SetPoint(3, -3, 0.5);
    SetStep("LH1", {Pt(1), Pt(2), Pt(3)}, {Ln(2)});
    Run();
    const Vec2 bisector = Out(2).dir;

    struct Case {
        double n, m;
    };
    // VA = (4,2) and VB = (-4,1.5), so the turn is about 159.4 - 26.6 = 132.9 degrees
    // counter-clockwise.
    const double a0 = std::atan2(2, 4);            // direction of VA
    const double turn = std::atan2(1.5, -4) - a0;  // counter-clockwise to VB
    // The ratio m/n takes the result to the bisector at 1/2, onto VB at 1, past VB at 3, onto VA
    // at 0, and clockwise from VA at -1/2.
    const Case cases[] = {{2, 1}, {3, 1}, {3, 2}, {5, 5}, {4, 0}, {2, -1}, {1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "m/n = " << c.m << "/" << c.n);
        SetNumber(1, c.n);
        SetNumber(2, c.m);
        SetStep("LH2", {Pt(1), Pt(2), Pt(3), Num(1), Num(2)}, {Ln(1)});
        Run();
        const double want = a0 + turn * c.m / c.n;
        ExpectWellFormed(Out(1));
        ExpectNear(Out(1).p1, v);
        ExpectNear(Out(1).dir, {std::cos(want), std::sin(want)}, 1e-9);
    }
    SetNumber(1, 2);
    SetNumber(2, 1);
    Run();
    ExpectNear(Out(1).dir, bisector, 1e-9);
    SetNumber(2, 0);  // the line through V and A
    Run();
    // With m = 0, p2 lands on A itself, not just somewhere along VA.
    ExpectNear(Out(1).p2, {5, 1}, 1e-12);
    SetNumber(2, 2);  // the line through V toward B
    Run();
    const Vec2 vb = Sub({-3, 0.5}, v);
    ExpectNear(Out(1).dir, {vb.x / Len(vb), vb.y / Len(vb)}, 1e-9);
    EXPECT_TRUE(alerts.events.empty());
}

TEST_F(LineSteps, AngleDivisionTurnsClockwiseForANegativeAngle) {
    // The turn from VA = (1,0) to VB = (0,-1) is taken as -90 degrees, not +270. A third of it is
    // -30 degrees, so the direction is (sqrt 3/2, -0.5).
    SetPoint(1, 1, 0);
    SetPoint(2, 0, 0);
    SetPoint(3, 0, -1);
    SetNumber(1, 3);
    SetNumber(2, 1);
    SetStep("LH2", {Pt(1), Pt(2), Pt(3), Num(1), Num(2)}, {Ln(1)});
    Run();
    ExpectNear(Out(1).dir, {std::sqrt(3.0) / 2, -0.5}, 1e-9);
}

TEST_F(LineSteps, AngleDivisionByZeroIsInvalid) {
    SetPoint(1, 1, 0);
    SetPoint(2, 0, 0);
    SetPoint(3, 0, 1);
    SetNumber(2, 1);
    SetStep("LH2", {Pt(1), Pt(2), Pt(3), Num(1), Num(2)}, {Ln(1)});
    // Negative zero must be caught as well as +0. The refilled geometry has to survive exactly.
    for (double n : {0.0, -0.0}) {
        SetNumber(1, n);
        Out(1) = FilledLine({1, 2}, {3, 4}, {0, 1});
        Run();
        EXPECT_EQ(Out(1).chk, 0);
        ExpectNear(Out(1).p1, {1, 2}, 0);
    }
}

TEST_F(LineSteps, OverflowLeavesTheOldGeometryAndInvalidates) {
    constexpr double max = std::numeric_limits<double>::max();
    struct Case {
        const char* code;
        Vec2 p1, p2;
        double n;  // divisor of LH2
    };
    // 4.9e-324 is the smallest positive double, so dividing the -90 degree angle by it leaves the
    // double range.
    const Case cases[] = {
        {"L1", {-max, 0}, {max, 0}, 1},          // the difference overflows
        {"L1", {-max / 2, 0}, {max / 2, 0}, 1},  // only the length overflows: dir would be 0
        {"L1", {0, 0}, {max, -max}, 1},
        {"L5", {1e200, 1e200}, {0, 0}, 1},  // the square of the distance overflows
        {"LH2", {1, 0}, {0, 1}, 4.9e-324},  // the angle divided overflows
    };
    SetCircle(1, {0, 0}, 1);
    SetPoint(2, 0, 0);
    SetNumber(2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetPoint(1, c.p1.x, c.p1.y);
        SetPoint(3, c.p2.x, c.p2.y);
        SetNumber(1, c.n);
        for (int i : {1, 2})
            Out(i) = FilledLine({1, 2}, {3, 4}, {0.6, 0.8});
        const std::string_view code = c.code;
        if (code == "L1") SetStep(code, {Pt(1), Pt(3)}, {Ln(1)});
        if (code == "L5") SetStep(code, {Pt(1), Cir(1)}, {Ln(1), Ln(2)});
        // A = (0,1), V = (0,0) and B = (1,0) give a -90 degree angle to divide.
        if (code == "LH2") SetStep(code, {Pt(3), Pt(2), Pt(1), Num(1), Num(2)}, {Ln(1)});
        Run();
        EXPECT_EQ(Out(1).chk, 0);
        // A line that fails may keep new end points, as a failed normalisation leaves them,
        // but nothing that is not a number is ever stored.
        for (Vec2 v : {Out(1).p1, Out(1).p2, Out(1).dir})
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        // L1 may keep new end points, as its own comment allows, so only the other codes must
        // leave all geometry exactly as filled.
        if (code != "L1") {
            ExpectNear(Out(1).p1, {1, 2}, 0);
            ExpectNear(Out(1).p2, {3, 4}, 0);
            ExpectNear(Out(1).dir, {0.6, 0.8}, 0);
        }
    }
}

TEST_F(LineSteps, ReferencesOutsideTheTablesWriteNothingOutside) {
    SetPoint(1, 0, 0);
    SetPoint(2, 1, 1);
    Out(1).chk = kTrue;
    SetStep("L1", {Pt(1), Pt(31)}, {Ln(1)});
    Run();
    EXPECT_EQ(Out(1).chk, 0);

    SetStep("L1", {Pt(1), Pt(2)}, {Ln(-3)});
    Run();
    SetStep("L3", {Ln(1), Pt(1)}, {Ln(2), Pt(0)});
    fig.Lines[2].chk = kTrue;
    Run();
    EXPECT_EQ(fig.Lines[2].chk, 0);
    EXPECT_EQ(fig.Points[0].chk, 0);
    EXPECT_EQ(fig.Points[0].x, 0);
}

TEST_F(LineSteps, SlotsAreReadInTheKindsOfTheCode) {
    SetPoint(1, 0, 0);
    SetPoint(2, 3, 4);
    fig.Numbers[1].chk = 0;
    fig.Circles[2].chk = 0;
    // Whatever kinds the references carry, "L1" reads two points and writes a line.
    SetStep("L1", {Num(1), Cir(2)}, {Pt(1)});
    Run();
    EXPECT_EQ(Out(1).chk, kTrue);
    ExpectNear(Out(1).p2, {3, 4}, 0);
    ExpectNear(PosOf(fig.Points[1]), {0, 0}, 0);
}

TEST_F(LineSteps, OnlyLineCodesRun) {
    SetPoint(1, 0, 0);
    SetPoint(2, 1, 1);
    // Trailing blanks are dropped before the code is matched.
    SetStep("L1   ", {Pt(1), Pt(2)}, {Ln(1)});
    Run();
    EXPECT_EQ(Out(1).chk, kTrue);

    // Matching is case-sensitive, and codes of other families or unknown line numbers write
    // nothing.
    for (const char* code : {"l1", "L9", "C1", "P1", "CALC"}) {
        Out(1).chk = 0;
        SetStep(code, {Pt(1), Pt(2)}, {Ln(1)});
        Run();
        EXPECT_EQ(Out(1).chk, 0) << code;
    }
}

TEST_F(LineSteps, AnEmptySecondOutputStillGivesTheFirst) {
    SetLine(1, {0, 0}, {1, 0});
    SetPoint(1, 0, 3);
    // L3 declared with only its line output still writes the line, with p2 on the foot (0,0).
    SetStep("L3", {Ln(1), Pt(1)}, {Ln(2)});
    Run();
    EXPECT_EQ(Out(2).chk, -1);
    ExpectNear(Out(2).p2, {0, 0});

    SetCircle(1, {2, 0}, 1);
    SetPoint(2, 0, 0);
    SetStep("L5", {Pt(2), Cir(1)}, {Ln(3)});
    Run();
    EXPECT_EQ(Out(3).chk, -1);
}

}  // namespace
}  // namespace ov
