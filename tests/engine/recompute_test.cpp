// The recompute cycle and the placing of bound points.
#include "engine/recompute.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figure_builder.h"

namespace ov {
namespace {

using namespace ov::testing;

// With zero passes nothing runs; with one pass, a step whose StepChk is 2 is skipped and one set
// to -1 runs, so the PN step with weights 1 and 1 puts the point halfway between (0, 0) and (4,
// 0).
TEST(RecomputeCycle, RunsNothingWithoutPasses) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Point(0, 0);
    b.Point(4, 0);
    const i16 mid = b.Point(9, 9).index;
    b.Number(1);
    b.Step("PN", {Pt(1), Pt(2), Num(1), Num(1)}, {Pt(mid)});
    RecordingAlerts alerts;
    fig.NofDrawCycle = 0;
    RecomputeCycle(fig, alerts);
    EXPECT_EQ(fig.Points[mid].x, 9);

    fig.NofDrawCycle = 1;
    fig.StepChk[1] = 2;  // unchanged inputs: skipped
    RecomputeCycle(fig, alerts);
    EXPECT_EQ(fig.Points[mid].x, 9);

    fig.StepChk[1] = -1;
    RecomputeCycle(fig, alerts);
    // Midpoint of (0, 0) and (4, 0).
    EXPECT_EQ(fig.Points[mid].x, 2);
}

// Number 1 starts at 0 and adds 5 on each pass, so three passes give 5, 10 and then 15, one
// evaluation per pass.
TEST(RecomputeCycle, EvaluatesAFormulaOncePerPass) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Number(0);
    b.Number(5);
    fig.Numbers[1].formula.Set("N1+N2");  // accumulates, so the passes can be counted
    b.Step("CALC", {Num(2)}, {Num(1)});
    fig.NofDrawCycle = 3;
    fig.StepChk[1] = -1;
    RecordingAlerts alerts;
    RecomputeCycle(fig, alerts);
    EXPECT_EQ(fig.Numbers[1].value, 15);
    // The last step run stays recorded after the cycle.
    EXPECT_EQ(fig.CurrentStep, 1);
}

// Each code differs from P3 by case, a leading space, its digit or its family, so none is matched
// and point 4 keeps its position and its -1 marker.
TEST(RecomputeCycle, LowerCaseAndUnknownCodesDoNothing) {
    for (const char* code : {"p3", " P3", "P9", "Q3", "c1"}) {
        Figure fig = EmptyFigure();
        FigureBuilder b(fig);
        b.Point(0, 0);
        b.Point(3, 0);
        b.Point(0, 3);
        b.Point(7, 7);
        b.Step(code, {Pt(1), Pt(2), Pt(3)}, {Pt(4)});
        fig.NofDrawCycle = 1;
        RecordingAlerts alerts;
        RecomputeCycle(fig, alerts);
        EXPECT_EQ(fig.Points[4].x, 7) << code;
        EXPECT_EQ(fig.Points[4].chk, -1) << code;
    }
}

// The output slots hold indices 3, 2 and 4 whatever their kinds, and the unused fourth slot reads
// as 0.
TEST(RecomputeCycle, SetsCurrentOutputsBeforeTheFamilyRuns) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Point(0, 0);
    b.Point(2, 0);
    b.Point(0, 2);
    b.Step("P3", {Pt(1), Pt(2), Pt(3)}, {Pt(3), Pt(2), Num(4)});
    RecordingAlerts alerts;
    ExecuteStep(fig, 1, alerts);
    EXPECT_EQ(fig.CurrentStep, 1);
    EXPECT_EQ(fig.CurrentOutputs[1], 3);
    EXPECT_EQ(fig.CurrentOutputs[2], 2);
    EXPECT_EQ(fig.CurrentOutputs[3], 4);
    EXPECT_EQ(fig.CurrentOutputs[4], 0);
}

// A point bound to a line of kind lineKind with a starting param, where it must land, the param
// left afterwards and how many beeps placing it gives.
struct Placement {
    i16 lineKind;
    double param;
    double x, y;
    double paramAfter;
    int beeps;
};

TEST(PlaceBoundPoint, OnSegmentRayAndLine) {
    // Segments clamp the param to [0, length] with a beep, rays clamp only below 0, lines never
    // clamp, and kind 3 leaves both position and param alone.
    const Placement cases[] = {
        {1, 5, 4, 0, 4, 1},    {1, -1, 0, 0, 0, 1},   {1, 1, 1, 0, 1, 0}, {2, -2, 0, 0, 0, 1},
        {2, 10, 10, 0, 10, 0}, {0, -3, -3, 0, -3, 0}, {3, 2, 7, 7, 2, 0},  // a reversed ray does
                                                                           // not move the point
    };
    for (const Placement& c : cases) {
        Figure fig = EmptyFigure();
        FigureBuilder b(fig);
        // Only the segment is 4 long, so the param of 5 overshoots it; the others have a unit
        // direction, so param 10 lands at x = 10.
        const Vec2 end = c.lineKind == 1 ? Vec2{4, 0} : Vec2{1, 0};
        const i16 line = b.Line({0, 0}, end, c.lineKind).index;
        const i16 p = b.Point(7, 7, 0).index;
        fig.Points[p].bindKind = 2;
        fig.Points[p].bindIndex = line;
        fig.Points[p].param = c.param;
        RecordingAlerts alerts;
        PlaceBoundPoint(fig, fig.Points[p], alerts);
        SCOPED_TRACE(::testing::Message() << "kind " << c.lineKind << " param " << c.param);
        EXPECT_DOUBLE_EQ(fig.Points[p].x, c.x);
        EXPECT_DOUBLE_EQ(fig.Points[p].y, c.y);
        EXPECT_DOUBLE_EQ(fig.Points[p].param, c.paramAfter);
        EXPECT_EQ(alerts.Beeps(), c.beeps);
        // Placing marks the point -1 even where it started at 0 and did not move.
        EXPECT_EQ(fig.Points[p].chk, -1);
    }
}

// A zero-length segment clamps any param to 0 and places the point at its first end.
TEST(PlaceBoundPoint, SegmentWithCoincidentEndsGivesItsStart) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    const i16 line = b.Line({2, 3}, {2, 3}, 1).index;
    const i16 p = b.Point(0, 0).index;
    fig.Points[p].bindKind = 2;
    fig.Points[p].bindIndex = line;
    fig.Points[p].param = 0.5;
    RecordingAlerts alerts;
    PlaceBoundPoint(fig, fig.Points[p], alerts);
    EXPECT_EQ(fig.Points[p].x, 2);
    EXPECT_EQ(fig.Points[p].y, 3);
    EXPECT_EQ(fig.Points[p].param, 0);
    EXPECT_EQ(fig.Points[p].chk, -1);
}

// A param outside one turn is shifted by exactly one kFullTurn, not reduced completely, while the
// position still comes from the completely reduced angle.
TEST(PlaceBoundPoint, OnCircleReducesTheParamOnce) {
    struct Case {
        double param;
        double paramAfter;
    };
    const Case cases[] = {{0, 0}, {7, 7 - kFullTurn}, {-1, -1 + kFullTurn}, {20, 20 - kFullTurn}};
    for (const Case& c : cases) {
        Figure fig = EmptyFigure();
        FigureBuilder b(fig);
        const i16 circle = b.Circle({0, 0}, 1).index;
        const i16 p = b.Point(9, 9).index;
        fig.Points[p].bindKind = 3;
        fig.Points[p].bindIndex = circle;
        fig.Points[p].param = c.param;
        RecordingAlerts alerts;
        PlaceBoundPoint(fig, fig.Points[p], alerts);
        EXPECT_DOUBLE_EQ(fig.Points[p].param, c.paramAfter);
        // Where the fully reduced angle puts it.
        const double theta = std::fmod(c.param, kFullTurn) + (c.param < 0 ? kFullTurn : 0);
        EXPECT_NEAR(fig.Points[p].x, std::cos(theta), 1e-12) << c.param;
        EXPECT_NEAR(fig.Points[p].y, std::sin(theta), 1e-12) << c.param;
        EXPECT_EQ(alerts.Beeps(), 0);
    }
}

// Each case fails: a zero radius, an undefined circle, an undefined line. The point keeps (5, 6)
// and is marked 0.
TEST(PlaceBoundPoint, UndefinedCarrierOrZeroRadiusLeavesThePoint) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    const i16 zero = b.Circle({0, 0}, 0).index;
    const i16 undefinedCircle = b.Circle({0, 0}, 1, 0).index;
    const i16 undefinedLine = b.Line({0, 0}, {1, 0}, 0, 0).index;
    struct Case {
        i16 kind, index;
    };
    for (Case c : {Case{3, zero}, Case{3, undefinedCircle}, Case{2, undefinedLine}}) {
        PointRec p = PointAt({5, 6});
        p.bindKind = c.kind;
        p.bindIndex = c.index;
        p.param = 1;
        RecordingAlerts alerts;
        PlaceBoundPoint(fig, p, alerts);
        EXPECT_EQ(p.chk, 0);
        EXPECT_EQ(p.x, 5);
        EXPECT_EQ(p.y, 6);
    }
}

// attr2 = -1 marks movable points. The one bound to point 1 copies its (3, 4) and takes min(-1,
// -5) = -5, and the unbound one keeps -7.
TEST(RecomputeCycle, MovablePointsTakeTheSmallerCarrierMarker) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    const i16 target = b.Point(3, 4, -5).index;
    const i16 onPoint = b.Point(0, 0, -1).index;
    fig.Points[onPoint].attr2 = -1;
    fig.Points[onPoint].bindKind = 1;
    fig.Points[onPoint].bindIndex = target;
    const i16 freePoint = b.Point(1, 1, -7).index;
    fig.Points[freePoint].attr2 = -1;
    fig.NofDrawCycle = 1;
    RecordingAlerts alerts;
    RecomputeCycle(fig, alerts);
    EXPECT_EQ(fig.Points[onPoint].x, 3);
    EXPECT_EQ(fig.Points[onPoint].y, 4);
    EXPECT_EQ(fig.Points[onPoint].chk, -5);
    EXPECT_EQ(fig.Points[freePoint].chk, -7);
}

// From (1, 1) the line runs 3 across and 4 up, 5 long; (-2, -3) is 5 back along it, so its param
// is -5.
TEST(ParamFromPosition, MeasuresFromTheCarrier) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    const i16 line = b.Line({1, 1}, {4, 5}).index;
    const i16 circle = b.Circle({1, 1}, 2).index;

    PointRec p = PointAt({-2, -3});  // behind p1: negative distance, 5 away
    p.bindKind = 2;
    p.bindIndex = line;
    ParamFromPosition(fig, p);
    EXPECT_DOUBLE_EQ(p.param, -5);

    // Straight above the centre is a quarter turn, computed with the short pi literal, and a valid
    // angle marks the point -1.
    p = PointAt({1, 3}, 0);  // straight above the centre
    p.bindKind = 3;
    p.bindIndex = circle;
    ParamFromPosition(fig, p);
    EXPECT_EQ(p.chk, -1);
    EXPECT_NEAR(p.param, 2 * 3.14159265358979 / 2, 1e-12);

    // At the centre no angle exists: the point is marked 0 and the old param stays.
    p = PointAt({1, 1});
    p.bindKind = 3;
    p.bindIndex = circle;
    p.param = 0.25;
    ParamFromPosition(fig, p);
    EXPECT_EQ(p.chk, 0);
    EXPECT_EQ(p.param, 0.25);
}

}  // namespace
}  // namespace ov
