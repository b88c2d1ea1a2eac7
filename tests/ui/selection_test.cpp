// Choosing the point to drag: the candidate list, clicks, keys and the status panel.
#include "ui/selection.h"

#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace ov {
namespace {

using Op = RecordingCanvas::Op;

// Points A and B are fixed; C, D and E are movable.
struct SelectionTest : testing::HeadlessFixture {
    void SetUp() override {
        HeadlessFixture::SetUp();
        Fixed(0, 0);
        Fixed(1, 0);
        Movable(-5, 0);
        Movable(5, 0);
        Movable(0, 5);
        app.figure.Points[3].attr1 = MarkSquare;
        app.RedrawAll();
    }
    void Click(double x, double y) { app.MousePressed(kMouseLeft, {x, y}); }
    ObjRef Offered() const { return app.selection.SelCurrent; }
};

TEST_F(SelectionTest, ListsTheMovablePointsAndConfirmsAClickedOneWithASecondClick) {
    app.RunCommand(MenuCommand::Deform1Pt);
    const Selection& s = app.selection;
    ASSERT_EQ(s.SelCount, 3);
    EXPECT_EQ(s.SelCandidates[1], (ObjRef{1, 3}));
    EXPECT_EQ(s.SelCandidates[2], (ObjRef{1, 4}));
    EXPECT_EQ(s.SelCandidates[3], (ObjRef{1, 5}));
    EXPECT_TRUE(s.SelCandidates[0].Empty());
    EXPECT_EQ(Offered(), (ObjRef{1, 3}));
    EXPECT_EQ(s.SelPos, 1);
    EXPECT_EQ(app.modes.ModeTop, 3);
    EXPECT_EQ(app.modes.Entries[2], ModeDeform);
    EXPECT_EQ(app.modes.Entries[3], ModeSelect);
    EXPECT_EQ(h.view.panels[1], "選択");
    EXPECT_EQ(h.view.panels[4], "点C");
    EXPECT_TRUE(h.view.raised[4]);
    // C is offered as a dark red cross although its own mark is a square.
    EXPECT_EQ(CountCalls(Op::Line, testing::Palette(kHighlightColor)), 2);

    h.recording.calls.clear();
    Click(5.2, 0.3);
    EXPECT_EQ(Offered(), (ObjRef{1, 4}));
    EXPECT_EQ(s.SelPos, 2);
    EXPECT_EQ(h.view.panels[4], "点D");
    EXPECT_TRUE(h.view.raised[4]);
    EXPECT_EQ(app.settings.DragPoint, 0);
    // The cross on C goes, C gets its square back, D gets the cross.
    EXPECT_EQ(CountCalls(Op::Line, kBackground), 2);
    EXPECT_EQ(CountCalls(Op::Rect, testing::Palette(1)), 1);
    EXPECT_EQ(CountCalls(Op::Line, testing::Palette(kHighlightColor)), 2);

    Click(4.9, -0.2);
    EXPECT_EQ(app.settings.DragPoint, 4);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
    EXPECT_EQ(h.view.panels[1], "変形");
    EXPECT_EQ(h.view.panels[4], "");
    EXPECT_FALSE(h.view.raised[4]);
}

TEST_F(SelectionTest, ATieGoesToTheEarlierCandidate) {
    app.RunCommand(MenuCommand::Deform1Pt);
    app.KeyPressed(kKeyUp);  // E offered
    ASSERT_EQ(Offered(), (ObjRef{1, 5}));
    Click(2, 2);  // D and E both at a distance of sqrt(13)
    EXPECT_EQ(Offered(), (ObjRef{1, 4}));
    EXPECT_EQ(app.CurrentMode(), ModeSelect);
}

TEST_F(SelectionTest, UpAndDownWrapAround) {
    app.RunCommand(MenuCommand::Deform1Pt);
    app.KeyPressed(kKeyUp);
    EXPECT_EQ(Offered(), (ObjRef{1, 5}));
    EXPECT_EQ(app.selection.SelPos, 3);
    EXPECT_EQ(h.view.panels[4], "点E");
    app.KeyPressed(kKeyDown);
    EXPECT_EQ(app.selection.SelPos, 1);
    app.KeyPressed(kKeyDown);
    EXPECT_EQ(Offered(), (ObjRef{1, 4}));
    EXPECT_EQ(app.selection.SelPos, 2);
    EXPECT_TRUE(h.view.raised[4]);
}

TEST_F(SelectionTest, EnterConfirmsTheOfferAndEscapeKeepsTheChosenPoint) {
    app.RunCommand(MenuCommand::Deform1Pt);
    app.KeyPressed(kKeyEnter);
    EXPECT_EQ(app.settings.DragPoint, 3);
    EXPECT_EQ(app.modes.ModeTop, 2);
    EXPECT_EQ(h.view.panels[4], "");
    EXPECT_FALSE(h.view.raised[4]);

    app.RunCommand(MenuCommand::Deform1Pt);
    app.KeyPressed(kKeyDown);
    app.KeyPressed(kKeyEscape);
    EXPECT_EQ(app.settings.DragPoint, 3);
    EXPECT_EQ(app.selection.SelCurrent.index, 0);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
    EXPECT_EQ(h.view.panels[4], "");
    EXPECT_FALSE(h.view.raised[4]);
    // The next press moves the point chosen before.
    app.MousePressed(kMouseLeft, {2, 3});
    EXPECT_EQ(Pt({1, 3}).x, 2);
    EXPECT_EQ(Pt({1, 3}).y, 3);
}

TEST_F(SelectionTest, ClicksSkipInvalidAndFarCandidatesWhichKeysStillReach) {
    Pt({1, 4}).chk = 0;
    app.RunCommand(MenuCommand::Deform1Pt);
    Click(5, 0);  // on D, which is invalid: E is nearer than C
    EXPECT_EQ(Offered(), (ObjRef{1, 5}));
    Click(20000, 0);  // near nothing
    EXPECT_EQ(Offered(), (ObjRef{1, 5}));
    EXPECT_EQ(app.CurrentMode(), ModeSelect);
    app.KeyPressed(kKeyUp);
    EXPECT_EQ(Offered(), (ObjRef{1, 4}));
}

TEST_F(SelectionTest, WithoutMovablePointsTheChoiceEndsAtOnce) {
    for (int i = 3; i <= 5; ++i)
        app.figure.Points[i].attr2 = 0;
    app.settings.DragPoint = 2;
    app.RunCommand(MenuCommand::Deform1Pt);
    EXPECT_EQ(app.selection.SelCount, 0);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
    EXPECT_EQ(app.modes.ModeTop, 2);
    EXPECT_EQ(h.view.panels[4], "");
    EXPECT_EQ(app.settings.DragPoint, 2);

    // A select mode with an empty list takes every key and click without effect.
    app.PushMode(ModeSelect);
    for (int key : {kKeyUp, kKeyDown})
        app.KeyPressed(key);
    Click(0, 0);
    EXPECT_EQ(app.CurrentMode(), ModeSelect);
    app.KeyPressed(kKeyEnter);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
    EXPECT_EQ(app.settings.DragPoint, 2);
}

TEST_F(SelectionTest, OnlyPointsAreListed) {
    app.PushMode(ModeDeform);
    app.PushMode(ModeSelect);
    BeginSelect(app, KindLine);
    EXPECT_EQ(app.selection.SelCount, 0);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
    EXPECT_EQ(h.view.panels[4], "");
}

}  // namespace
}  // namespace ov
