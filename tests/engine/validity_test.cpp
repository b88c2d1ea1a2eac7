// The chk analysis: markers, skipped steps and the number of passes.
#include "engine/validity.h"

#include <gtest/gtest.h>

#include "engine/figure_builder.h"

namespace ov {
namespace {

using namespace ov::testing;

constexpr char kInvalid[] = "Error : SetOVchk 0";

// A movable point bound to a line.
i16 AddPointOnLine(Figure& fig, i16 line, double param) {
    const i16 p = AddPoint(fig, 0, 0);
    fig.Points[p].attr2 = -1;
    fig.Points[p].bindKind = 2;
    fig.Points[p].bindIndex = line;
    fig.Points[p].param = param;
    return p;
}

TEST(SetOVchk, EmptyProcedure) {
    Figure fig = EmptyFigure();
    RecordingAlerts alerts;
    SetOVchk(fig, alerts);
    EXPECT_EQ(fig.NofDrawCycle, 0);

    const i16 line = AddLine(fig, {0, 0}, {1, 0});
    AddPointOnLine(fig, line, 2);
    SetOVchk(fig, alerts);
    EXPECT_EQ(fig.NofDrawCycle, 1);
    EXPECT_TRUE(alerts.events.empty());
}

TEST(SetOVchk, ValidProcedureMarksOutputsWithTheirStep) {
    Figure fig = EmptyFigure();
    AddPoint(fig, 0, 0);
    AddPoint(fig, 4, 0);
    AddPoint(fig, 0, 3);
    AddPoint(fig, 0, 0);  // circumcentre
    AddStep(fig, "P1", {P(1), P(2), P(3)}, {P(4)});
    AddStep(fig, "C2", {P(4), P(1)}, {C(1)});
    AddStep(fig, "NRC", {C(1)}, {N(1)});
    AddStep(fig, "PBND", {}, {P(5)});  // no inputs: marker -1
    fig.Counts[KindCircle] = 1;
    fig.Counts[KindNumber] = 1;
    fig.Counts[KindPoint] = 5;
    RecordingAlerts alerts;
    SetOVchk(fig, alerts);
    EXPECT_EQ(fig.NofDrawCycle, 1);
    EXPECT_EQ(fig.StepChk[1], -1);
    EXPECT_EQ(fig.StepChk[2], -1);
    EXPECT_EQ(fig.StepChk[3], -2);
    EXPECT_EQ(fig.StepChk[4], -1);
    EXPECT_EQ(fig.Points[4].chk, -1);
    EXPECT_EQ(fig.Circles[1].chk, -2);
    EXPECT_EQ(fig.Numbers[1].chk, -3);
    EXPECT_EQ(fig.Points[5].chk, -4);
    EXPECT_TRUE(alerts.events.empty());
}

TEST(SetOVchk, BoundPointOnAnEarlierStepsLineNeedsTwoPasses) {
    Figure fig = EmptyFigure();
    AddPoint(fig, 0, 0);
    AddPoint(fig, 4, 0);
    const i16 onLine = AddPointOnLine(fig, 1, 1);
    fig.Points[onLine].chk = -1;
    AddStep(fig, "L1", {P(1), P(2)}, {L(1)});
    AddStep(fig, "PT3", {P(onLine), P(1)}, {P(4)});
    fig.Counts[KindLine] = 1;
    fig.Counts[KindPoint] = 4;
    RecordingAlerts alerts;
    SetOVchk(fig, alerts);
    EXPECT_EQ(fig.NofDrawCycle, 2);
    EXPECT_EQ(fig.Points[onLine].chk, -1);
    EXPECT_EQ(fig.Points[4].chk, -2);
}

TEST(SetOVchk, BoundPointOnALaterStepsLineNeedsThreePasses) {
    Figure fig = EmptyFigure();
    AddPoint(fig, 0, 0);
    AddPoint(fig, 4, 0);
    const i16 onLine = AddPointOnLine(fig, 1, 1);
    fig.Points[onLine].chk = -1;
    AddStep(fig, "P3", {P(1), P(2), P(1)}, {P(4)});
    AddStep(fig, "PT3", {P(onLine), P(1)}, {P(5)});
    AddStep(fig, "L1", {P(1), P(2)}, {L(1)});
    fig.Counts[KindLine] = 1;
    fig.Counts[KindPoint] = 5;
    RecordingAlerts alerts;
    SetOVchk(fig, alerts);
    EXPECT_EQ(fig.NofDrawCycle, 3);
    EXPECT_EQ(fig.Points[onLine].chk, -3);
    EXPECT_EQ(fig.StepChk[2], -3);
}

TEST(SetOVchk, InvalidFreeInputShowsTheMessageOncePerPass) {
    Figure fig = EmptyFigure();
    AddPoint(fig, 0, 0, 0);
    AddPoint(fig, 1, 1);
    AddStep(fig, "PT3", {P(1)}, {P(2)});
    RecordingAlerts alerts;
    SetOVchk(fig, alerts);
    EXPECT_EQ(alerts.Messages(kInvalid), 1);
    EXPECT_EQ(fig.StepChk[1], 0);
    EXPECT_EQ(fig.Points[2].chk, 0);
    EXPECT_EQ(fig.NofDrawCycle, 0);

    // With a movable bound point there is a second-phase pass, and one more message.
    const i16 line = AddLine(fig, {0, 0}, {1, 0});
    AddPointOnLine(fig, line, 0);
    alerts.Clear();
    SetOVchk(fig, alerts);
    EXPECT_EQ(fig.NofDrawCycle, 1);
    EXPECT_EQ(alerts.Messages(kInvalid), 2);
}

TEST(SetOVchk, UnchangedInputsSkipTheStepButNotAPlacedPoint) {
    Figure fig = EmptyFigure();
    AddPoint(fig, 0, 0, 2);
    AddPoint(fig, 4, 0, 2);
    AddPoint(fig, 9, 9);
    AddPoint(fig, 9, 9);
    AddStep(fig, "PT3", {P(1), P(2)}, {P(3)});
    AddStep(fig, "PBND", {P(1)}, {P(4)});
    RecordingAlerts alerts;
    SetOVchk(fig, alerts);
    EXPECT_EQ(fig.StepChk[1], 2);
    EXPECT_EQ(fig.StepChk[2], 2);
    EXPECT_EQ(fig.Points[3].chk, 2);
    EXPECT_EQ(fig.Points[4].chk, -1);
}

TEST(SetOVchk, GivenPointsAreMarkedValid) {
    Figure fig = EmptyFigure();
    const i16 free = AddPoint(fig, 0, 0, 0);
    const i16 target = AddLine(fig, {0, 0}, {1, 0}, 0, -7);
    const i16 bound = AddPointOnLine(fig, target, 3);
    fig.Points[bound].chk = 0;
    RecordingAlerts alerts;
    SetOVchk(fig, {KindPoint, free}, alerts);
    EXPECT_EQ(fig.Points[free].chk, -1);
    SetOVchk(fig, {KindPoint, bound}, alerts);
    EXPECT_EQ(fig.Points[bound].chk, -7);
    EXPECT_EQ(fig.Points[bound].x, 3);
}

TEST(InputsChk, CombinesTheInputMarkers) {
    Figure fig = EmptyFigure();
    AddPoint(fig, 0, 0, 2);
    AddPoint(fig, 0, 0, 5);
    AddPoint(fig, 0, 0, -3);
    AddPoint(fig, 0, 0, 0);
    AddStep(fig, "P3", {P(1), P(2)}, {});
    AddStep(fig, "P3", {P(1), P(3), P(2)}, {});
    AddStep(fig, "P3", {P(3), P(4)}, {});
    AddStep(fig, "P3", {}, {});
    EXPECT_EQ(InputsChk(fig, 1), 2);  // a value above 2 acts like 2
    EXPECT_EQ(InputsChk(fig, 2), -3);
    EXPECT_EQ(InputsChk(fig, 3), 0);
    EXPECT_EQ(InputsChk(fig, 4), -1);
}

}  // namespace
}  // namespace ov
