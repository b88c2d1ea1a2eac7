// The intersection steps: raw solution order, failures, the order flag from the file, and
// the rule that keeps each output on the solution it showed before.
#include "engine/intersection_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/step_fixture.h"
#include "geometry/distance_checks.h"

namespace ov::testing {
namespace {

using test::OffCircle;
using test::OffLine;

enum : int { Out1 = 1, Out2 = 2 };
constexpr Vec2 kStart1{-7, -7}, kStart2{-8, -8};

class IntersectionStepTest : public StepFixture {
  protected:
    void SetUp() override {
        StepFixture::SetUp();
        ResetOutputs();
    }
    void ResetOutputs() {
        SetPoint(Out1, kStart1.x, kStart1.y).color = 4;
        SetPoint(Out2, kStart2.x, kStart2.y).color = 6;
    }

    // Adds and runs a two-output step on line or circle 1 and circle 2 (or line 2 for "PC1").
    int RunPair(const char* code, ObjRef first, ObjRef second) {
        const int k = Step(code, {first, second}, {Pt(Out1), Pt(Out2)});
        RunPointStep(k);
        return k;
    }

    const PointRec& P1() const { return fig.Points[Out1]; }
    const PointRec& P2() const { return fig.Points[Out2]; }

    void ExpectAt(const PointRec& p, Vec2 at) {
        EXPECT_EQ(p.chk, kTrue);
        EXPECT_NEAR(p.x, at.x, 1e-9);
        EXPECT_NEAR(p.y, at.y, 1e-9);
    }
    void ExpectFailedPair() {
        EXPECT_EQ(P1().chk, kFalse);
        EXPECT_EQ(P2().chk, kFalse);
        EXPECT_EQ(P1().x, kStart1.x);
        EXPECT_EQ(P1().y, kStart1.y);
        EXPECT_EQ(P2().x, kStart2.x);
        EXPECT_EQ(P2().y, kStart2.y);
    }
};

TEST_F(IntersectionStepTest, TwoLinesWithinOneHundredthOfParallelDoNotMeet) {
    SetLine(1, {-10, 0}, {10, 0});
    struct Case {
        double slope;
        bool valid;
    };
    for (Case c : {Case{0.005, false}, Case{-0.009, false}, Case{0.02, true}, Case{-0.5, true}}) {
        SCOPED_TRACE(c.slope);
        ResetOutputs();
        SetLine(2, {0, 1}, {1, 1 + c.slope});
        const int k = Step("PC1", {Ln(1), Ln(2)}, {Pt(Out1)});
        RunPointStep(k);
        if (c.valid) {
            ExpectAt(P1(), {-1 / c.slope, 0});
        } else {
            EXPECT_EQ(P1().chk, kFalse);
            EXPECT_EQ(P1().x, kStart1.x);
        }
    }
}

TEST_F(IntersectionStepTest, TwoLinesMeetAsFullLinesWhateverTheirKinds) {
    // Two segments far from each other still meet where their lines cross.
    SetLine(1, {1, 1}, {2, 2});
    fig.Lines[1].lineKind = 1;
    SetLine(2, {10, 0}, {11, -3});
    fig.Lines[2].lineKind = 2;
    RunPointStep(Step("PC1", {Ln(1), Ln(2)}, {Pt(Out1)}));
    ASSERT_EQ(P1().chk, kTrue);
    EXPECT_NEAR(OffLine(fig.Lines[1], PosOf(P1())), 0, 1e-9);
    EXPECT_NEAR(OffLine(fig.Lines[2], PosOf(P1())), 0, 1e-9);
    EXPECT_EQ(P2().x, kStart2.x);  // one output only
}

TEST_F(IntersectionStepTest, LineAndCircleInRawOrderAlongTheLine) {
    SetCircle(1, {0, 0}, 5);
    struct Case {
        Vec2 from, to;
        Vec2 s1, s2;
    };
    const Case cases[] = {
        {{-10, 0}, {10, 0}, {5, 0}, {-5, 0}},
        {{10, 0}, {-10, 0}, {-5, 0}, {5, 0}},  // the line's points in the other order
        {{-10, 5}, {10, 5}, {0, 5}, {0, 5}},   // tangent
        {{3, -9}, {3, 9}, {3, 4}, {3, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y);
        ResetOutputs();
        SetLine(1, c.from, c.to);
        const int k = RunPair("PC2", Ln(1), Cir(1));
        ExpectAt(P1(), c.s1);
        ExpectAt(P2(), c.s2);
        EXPECT_EQ(fig.StepRev[k], 0);
        EXPECT_EQ(P1().color, 4);  // records keep their other fields
        EXPECT_EQ(P2().color, 6);
    }
}

TEST_F(IntersectionStepTest, LineAndCircleInGeneralPosition) {
    SetLine(1, {-4, -1}, {3, 2.5});
    SetCircle(1, {0.5, 1}, 3.2);
    RunPair("PC2", Ln(1), Cir(1));
    for (const PointRec* p : {&P1(), &P2()}) {
        ASSERT_EQ(p->chk, kTrue);
        EXPECT_NEAR(OffLine(fig.Lines[1], PosOf(*p)), 0, 1e-9);
        EXPECT_NEAR(OffCircle(fig.Circles[1], PosOf(*p)), 0, 1e-9);
    }
}

TEST_F(IntersectionStepTest, TwoCirclesLeftSolutionFirstAndTouchingCircles) {
    SetCircle(1, {0, 0}, 5);
    SetCircle(2, {6, 0}, 5);
    RunPair("PC3", Cir(1), Cir(2));
    ExpectAt(P1(), {3, 4});
    ExpectAt(P2(), {3, -4});

    ResetOutputs();
    RunPair("PC3", Cir(2), Cir(1));  // seen from the other centre, the left side is below
    ExpectAt(P1(), {3, -4});
    ExpectAt(P2(), {3, 4});

    ResetOutputs();
    SetCircle(2, {10, 0}, 5);
    RunPair("PC3", Cir(1), Cir(2));
    ExpectAt(P1(), {5, 0});
    ExpectAt(P2(), {5, 0});

    ResetOutputs();
    SetCircle(1, {-1, 2}, 4);
    SetCircle(2, {3, -1}, 3.5);
    RunPair("PC3", Cir(1), Cir(2));
    for (const PointRec* p : {&P1(), &P2()}) {
        ASSERT_EQ(p->chk, kTrue);
        EXPECT_NEAR(OffCircle(fig.Circles[1], PosOf(*p)), 0, 1e-9);
        EXPECT_NEAR(OffCircle(fig.Circles[2], PosOf(*p)), 0, 1e-9);
    }
}

TEST_F(IntersectionStepTest, RevFromTheFileDeliversTheSolutionsExchanged) {
    SetCircle(1, {0, 0}, 5);
    SetCircle(2, {6, 0}, 5);
    const int k = Step("PC3", {Cir(1), Cir(2)}, {Pt(Out1), Pt(Out2)});
    fig.StepRev[k] = -1;
    // PrevPoints hold zeros after the reset: nothing to keep, the flag alone decides.
    for (int pass = 0; pass < 3; ++pass) {
        RunPointStep(k);
        ExpectAt(P1(), {3, -4});
        ExpectAt(P2(), {3, 4});
        EXPECT_EQ(fig.StepRev[k], -1);
        EXPECT_EQ(P1().color, 4);  // only the coordinates change places
    }
}

TEST_F(IntersectionStepTest, NoSolutionLeavesOutputsAndRevAlone) {
    struct Case {
        const char* code;
        ObjRef first, second;
        void (*setUp)(IntersectionStepTest&);
    };
    const Case cases[] = {
        {"PC3", Cir(1), Cir(2),
         [](IntersectionStepTest& t) {  // concentric
             t.SetCircle(1, {1, 1}, 5);
             t.SetCircle(2, {1, 1}, 3);
         }},
        {"PC3", Cir(1), Cir(2),
         [](IntersectionStepTest& t) {  // apart
             t.SetCircle(1, {0, 0}, 2);
             t.SetCircle(2, {10, 0}, 3);
         }},
        {"PC3", Cir(1), Cir(2),
         [](IntersectionStepTest& t) {  // an undefined circle
             t.SetCircle(1, {0, 0}, 5, 0);
             t.SetCircle(2, {6, 0}, 5);
         }},
        {"PC2", Ln(1), Cir(1),
         [](IntersectionStepTest& t) {  // a line 6 away from a circle of radius 5
             t.SetLine(1, {-10, 6}, {10, 6});
             t.SetCircle(1, {0, 0}, 5);
         }},
        {"PC2", Ln(1), Cir(1),
         [](IntersectionStepTest& t) {  // an undefined line
             t.SetLine(1, {-10, 0}, {10, 0}, 0);
             t.SetCircle(1, {0, 0}, 5);
         }},
        {"PC2", Ln(1), Cir(1),
         [](IntersectionStepTest& t) {  // a radius too large for a number
             t.SetLine(1, {-10, 0}, {10, 0});
             t.SetCircle(1, {0, 0}, 1e200);
         }},
        {"PC3", Cir(1), Cir(2),
         [](IntersectionStepTest& t) {
             t.SetCircle(1, {0, 0}, std::numeric_limits<double>::infinity());
             t.SetCircle(2, {6, 0}, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        for (i16 rev : {i16{0}, i16{-1}}) {
            fig.StepCount = 0;
            c.setUp(*this);
            ResetOutputs();
            const int k = Step(c.code, {c.first, c.second}, {Pt(Out1), Pt(Out2)});
            fig.StepRev[k] = rev;
            RunPointStep(k);
            ExpectFailedPair();
            EXPECT_EQ(fig.StepRev[k], rev);
        }
    }
}

TEST_F(IntersectionStepTest, OneSolutionThatIsNotANumberFailsThePairAndKeepsTheFlag) {
    // A valid line from a file whose direction is far from a unit vector: the raw solutions are
    // p1 + dir (beyond the largest double) and p1 - dir (finite).
    LineRec& line = fig.Lines[1];
    line.p1 = {1.7e308, 0};
    line.p2 = {1.7e308, 0};
    line.dir = {1e308, 0};
    line.chk = kTrue;
    SetCircle(1, {1.7e308, 0}, 1);
    // Output 1 showed the finite solution before: on its own it would exchange the outputs and
    // set the order flag.
    fig.PrevPoints[Out1].x = 1.7e308 - 1e308;
    fig.PrevPoints[Out2].x = 100;
    const int k = Step("PC2", {Ln(1), Cir(1)}, {Pt(Out1), Pt(Out2)});
    fig.StepRev[k] = 0;
    RunPointStep(k);
    ExpectFailedPair();
    EXPECT_EQ(fig.StepRev[k], 0);
}

// KeepSolutionOrder on its own: previous positions, the flag before, the raw solutions, and
// what must come out.
struct OrderCase {
    const char* what;
    i16 rev;
    Vec2 prev1, prev2;
    i16 revAfter;
    bool exchanged;
};

TEST_F(IntersectionStepTest, KeepSolutionOrderFollowsTheSolutionThatStayed) {
    const Vec2 s1{3, 4}, s2{3, -4};
    const Vec2 far{100, 100};
    const OrderCase cases[] = {
        {"both where they were", 0, s1, s2, 0, false},
        {"output 2 was at the new first solution", 0, far, s1, -1, true},
        {"output 1 was at the new second solution", 0, s2, far, -1, true},
        {"the two swapped places", 0, s2, s1, -1, true},
        {"already exchanged and still in place", -1, s2, s1, -1, true},
        {"exchanged, now back in raw order", -1, s1, s2, 0, false},
        {"exchanged, output 2 was at the second solution", -1, far, s2, 0, false},
        {"both moved on smoothly", 0, {3.002, 4}, {3, -4.002}, 0, false},
        {"moved on smoothly while exchanged", -1, {3, -4.002}, {3.002, 4}, -1, true},
        {"one stayed in its slot", 0, s1, s1, 0, false},
        {"within 0.001 of the other slot", 0, far, {3.0004, 3.9996}, -1, true},
        {"just beyond 0.001 of it", 0, far, {3.0006, 3.9995}, 0, false},
        {"nothing before", 0, {0, 0}, {0, 0}, 0, false},
    };
    const int k = Step("PC3", {Cir(1), Cir(2)}, {Pt(Out1), Pt(Out2)});
    // The previous positions are found through the current outputs, not the step's rows.
    fig.CurrentStep = static_cast<i16>(k);
    fig.CurrentOutputs[1] = 7;
    fig.CurrentOutputs[2] = 9;
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        fig.PrevPoints[7].x = c.prev1.x;
        fig.PrevPoints[7].y = c.prev1.y;
        fig.PrevPoints[9].x = c.prev2.x;
        fig.PrevPoints[9].y = c.prev2.y;
        fig.StepRev[k] = c.rev;
        // Every pass of a cycle sees the same raw solutions and the same previous positions;
        // the outcome of the first pass must hold.
        for (int pass = 0; pass < 3; ++pass) {
            PointRec out1 = PointAt(s1), out2 = PointAt(s2);
            out1.color = 4;
            KeepSolutionOrder(fig, out1, out2);
            EXPECT_EQ(fig.StepRev[k], c.revAfter) << "pass " << pass;
            const Vec2 want1 = c.exchanged ? s2 : s1, want2 = c.exchanged ? s1 : s2;
            EXPECT_EQ(out1.x, want1.x);
            EXPECT_EQ(out1.y, want1.y);
            EXPECT_EQ(out2.x, want2.x);
            EXPECT_EQ(out2.y, want2.y);
            EXPECT_EQ(out1.color, 4);
            EXPECT_EQ(out1.chk, kTrue);
        }
    }
}

TEST_F(IntersectionStepTest, ExchangedRawSolutionsKeepEachOutputInPlace) {
    // The table is copied to PrevPoints as the figure is drawn, as before a drag move.
    SetCircle(1, {0, 0}, 5);
    SetCircle(2, {6, 0}, 5);
    const int k = Step("PC3", {Cir(1), Cir(2)}, {Pt(Out1), Pt(Out2)});
    RunPointStep(k);
    ExpectAt(P1(), {3, 4});
    fig.PrevPoints = fig.Points;

    // Swapping the two circles' roles exchanges the raw solutions while both stay put.
    SetCircle(1, {6, 0}, 5);
    SetCircle(2, {0, 0}, 5);
    RunPointStep(k);
    RunPointStep(k);
    EXPECT_EQ(fig.StepRev[k], -1);
    ExpectAt(P1(), {3, 4});
    ExpectAt(P2(), {3, -4});
}

}  // namespace
}  // namespace ov::testing
