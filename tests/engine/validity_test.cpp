// The chk analysis: markers, skipped steps and the number of passes.
#include "engine/validity.h"

#include <gtest/gtest.h>

#include "figure_builder.h"

namespace ov {
namespace {

using namespace ov::testing;

// The alert text SetOVchk gives for a step input whose chk is 0; the tests count how many times it
// is shown.
constexpr char kInvalid[] = "Error : SetOVchk 0";

// A movable point bound to a line.
i16 AddPointOnLine(Figure& fig, i16 line, double param) {
    // A temporary builder on the same figure adds the point; attr2 -1 makes it movable, and
    // bindKind 2 with bindIndex ties it to that line, placed by param.
    const i16 p = FigureBuilder(fig).Point(0, 0).index;
    fig.Points[p].attr2 = -1;
    fig.Points[p].bindKind = 2;
    fig.Points[p].bindIndex = line;
    fig.Points[p].param = param;
    return p;
}

// With no steps and no bound point no pass is counted; one bound movable point makes a single pass
// even without steps.
TEST(SetOVchk, EmptyProcedure) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    RecordingAlerts alerts;
    SetOVchk(fig, alerts);
    EXPECT_EQ(fig.NofDrawCycle, 0);

    const i16 line = b.Line({0, 0}, {1, 0}).index;
    AddPointOnLine(fig, line, 2);
    SetOVchk(fig, alerts);
    EXPECT_EQ(fig.NofDrawCycle, 1);
    EXPECT_TRUE(alerts.events.empty());
}

TEST(SetOVchk, ValidProcedureMarksOutputsWithTheirStep) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Point(0, 0);
    b.Point(4, 0);
    b.Point(0, 3);
    b.Point(0, 0);  // circumcentre
    b.Step("P1", {Pt(1), Pt(2), Pt(3)}, {Pt(4)});
    b.Step("C2", {Pt(4), Pt(1)}, {Cir(1)});
    b.Step("NRC", {Cir(1)}, {Num(1)});
    b.Step("PBND", {}, {Pt(5)});  // no inputs: marker -1
    fig.Counts[KindCircle] = 1;
    fig.Counts[KindNumber] = 1;
    fig.Counts[KindPoint] = 5;
    RecordingAlerts alerts;
    // Each output is marked minus its step number (circle 1, from step 2, gets -2), while StepChk
    // holds the combined input marker: step 3 reads circle 1, so it gets -2.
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
    FigureBuilder b(fig);
    b.Point(0, 0);
    b.Point(4, 0);
    const i16 onLine = AddPointOnLine(fig, 1, 1);
    fig.Points[onLine].chk = -1;
    b.Step("L1", {Pt(1), Pt(2)}, {Ln(1)});
    b.Step("PT3", {Pt(onLine), Pt(1)}, {Pt(4)});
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
    FigureBuilder b(fig);
    b.Point(0, 0);
    b.Point(4, 0);
    const i16 onLine = AddPointOnLine(fig, 1, 1);
    fig.Points[onLine].chk = -1;
    b.Step("P3", {Pt(1), Pt(2), Pt(1)}, {Pt(4)});
    b.Step("PT3", {Pt(onLine), Pt(1)}, {Pt(5)});
    b.Step("L1", {Pt(1), Pt(2)}, {Ln(1)});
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
    FigureBuilder b(fig);
    b.Point(0, 0, 0);
    b.Point(1, 1);
    b.Step("PT3", {Pt(1)}, {Pt(2)});
    RecordingAlerts alerts;
    SetOVchk(fig, alerts);
    // A 0 input stops the step: StepChk and its output stay 0, the message shows once and, with no
    // bound point, no pass is counted.
    EXPECT_EQ(alerts.Messages(kInvalid), 1);
    EXPECT_EQ(fig.StepChk[1], 0);
    EXPECT_EQ(fig.Points[2].chk, 0);
    EXPECT_EQ(fig.NofDrawCycle, 0);

    // With a movable bound point there is a second-phase pass, and one more message.
    const i16 line = b.Line({0, 0}, {1, 0}).index;
    AddPointOnLine(fig, line, 0);
    alerts.Clear();
    SetOVchk(fig, alerts);
    EXPECT_EQ(fig.NofDrawCycle, 1);
    EXPECT_EQ(alerts.Messages(kInvalid), 2);
}

TEST(SetOVchk, UnchangedInputsSkipTheStepButNotAPlacedPoint) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Point(0, 0, 2);
    b.Point(4, 0, 2);
    b.Point(9, 9);
    b.Point(9, 9);
    b.Step("PT3", {Pt(1), Pt(2)}, {Pt(3)});
    b.Step("PBND", {Pt(1)}, {Pt(4)});
    RecordingAlerts alerts;
    SetOVchk(fig, alerts);
    // Inputs marked 2 give the step marker 2, and point 3, made by that skipped step, keeps 2, but
    // the point PBND places is still marked -1.
    EXPECT_EQ(fig.StepChk[1], 2);
    EXPECT_EQ(fig.StepChk[2], 2);
    EXPECT_EQ(fig.Points[3].chk, 2);
    EXPECT_EQ(fig.Points[4].chk, -1);
}

TEST(SetOVchk, GivenPointsAreMarkedValid) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    const i16 free = b.Point(0, 0, 0).index;
    const i16 target = b.Line({0, 0}, {1, 0}, 0, -7).index;
    const i16 bound = AddPointOnLine(fig, target, 3);
    fig.Points[bound].chk = 0;
    RecordingAlerts alerts;
    // Marking one given object: a free point gets -1, while a bound point takes the chk its line
    // holds (-7) and is placed param 3 along the line from (0,0) to (1,0), so x is 3.
    SetOVchk(fig, {KindPoint, free}, alerts);
    EXPECT_EQ(fig.Points[free].chk, -1);
    SetOVchk(fig, {KindPoint, bound}, alerts);
    EXPECT_EQ(fig.Points[bound].chk, -7);
    EXPECT_EQ(fig.Points[bound].x, 3);
}

TEST(InputsChk, CombinesTheInputMarkers) {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Point(0, 0, 2);
    b.Point(0, 0, 5);
    b.Point(0, 0, -3);
    b.Point(0, 0, 0);
    b.Step("P3", {Pt(1), Pt(2)}, {});
    b.Step("P3", {Pt(1), Pt(3), Pt(2)}, {});
    b.Step("P3", {Pt(3), Pt(4)}, {});
    b.Step("P3", {}, {});
    // Any 0 input gives 0; otherwise a negative marker wins over positive ones (-3 among 2 and 5),
    // positive ones are capped at 2, and a step with no inputs gives -1.
    EXPECT_EQ(InputsChk(fig, 1), 2);  // a value above 2 acts like 2
    EXPECT_EQ(InputsChk(fig, 2), -3);
    EXPECT_EQ(InputsChk(fig, 3), 0);
    EXPECT_EQ(InputsChk(fig, 4), -1);
}

}  // namespace
}  // namespace ov
