// Start-up of the application state, the load command and the status-bar clicks.
#include "ui/app_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "render/viewport.h"
#include "sample_figures.h"

namespace ov {
namespace {

// Notes the mode and panel 1 at the moment the open dialog is asked, and the title and
// default of every input box.
class ProbeDialogs : public ScriptedDialogs {
  public:
    // Takes the app as a reference to a pointer because the fixture builds these dialogs before
    // the AppState exists. The pointer is read only when a dialog is asked, after the fixture's
    // constructor has filled it in.
    explicit ProbeDialogs(const AppState*& app, const RecordingStatusView& view)
        : app_(app), view_(view) {}
    // Records the title and default of each call, then gives the scripted reply, so the tests
    // check what was asked without changing what is answered.
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override {
        titles.emplace_back(title);
        defaults.emplace_back(defaultText);
        return ScriptedDialogs::InputBox(prompt, title, defaultText);
    }
    // Records the mode on top of the stack and the text of panel 1 while the open dialog is up.
    // The load test uses this to show the load mode is pushed before the dialog and popped after
    // it.
    std::string OpenFile() override {
        modeSeen.push_back(app_->CurrentMode());
        panelSeen.push_back(view_.panels[1]);
        return ScriptedDialogs::OpenFile();
    }
    // One entry per OpenFile call, in call order; panelSeen runs in step with it.
    std::vector<i16> modeSeen;
    std::vector<std::string> panelSeen;
    std::vector<std::string> titles;
    std::vector<std::string> defaults;

  private:
    // Bound to the fixture's appPtr itself, not to its value at construction, which is still
    // nullptr then.
    const AppState*& app_;
    const RecordingStatusView& view_;
};

// The member order matters: appPtr and view are declared before dialogs, and dialogs before app,
// so each is built before the member that binds to it. appPtr is set in the body, once app exists.
struct AppFixture : ::testing::Test {
    AppFixture() : dialogs(appPtr, view), app(view, alerts, dialogs, shell, canvas) {
        appPtr = &app;
    }
    // With the start-up scale of 0.05 per pixel, 641 by 401 gives half-widths of 16 and 10, as
    // checked in StartUpState.
    void SetUp() override { app.StartUp(641, 401); }

    const AppState* appPtr = nullptr;
    RecordingStatusView view;
    RecordingAlerts alerts;
    ProbeDialogs dialogs;
    RecordingShell shell;
    RecordingCanvas canvas;
    AppState app;
};

TEST_F(AppFixture, StartUpState) {
    EXPECT_EQ(app.settings.MaxOfObj, 30);
    EXPECT_EQ(app.settings.dp, 0.05);
    EXPECT_EQ(app.figure.MaxOfObj, 30);
    // The tables hold 30 objects and are indexed from 1, so slot 0 makes the size 31.
    EXPECT_EQ(app.figure.Points.size(), 31u);
    EXPECT_EQ(app.figure.Counts[1], 0);
    EXPECT_DOUBLE_EQ(app.settings.MaxOfX, 16.0);  // (641 - 1) * 0.05 / 2
    EXPECT_DOUBLE_EQ(app.settings.MaxOfY, 10.0);  // (401 - 1) * 0.05 / 2
    EXPECT_EQ(app.modes.ModeTop, 1);
    EXPECT_EQ(app.modes.Entries[0], 2);
    EXPECT_EQ(app.modes.Entries[1], 2);
    EXPECT_EQ(app.settings.CurrentFile, "untitled");
    EXPECT_EQ(app.settings.LocusSW, 0);
    EXPECT_EQ(view.caption, "[untitled] Orvanta / win 0.1");
    EXPECT_EQ(view.panels[1], "標準");
    EXPECT_EQ(view.panels[2], "untitled");
    EXPECT_EQ(view.panels[3], "×軌");
    EXPECT_FALSE(view.raised[4]);
    EXPECT_EQ(alerts.events.size(), 0u);
}

// Resize keeps the scale the test set: (201 - 1) * 0.1 / 2 = 10 and (101 - 1) * 0.1 / 2 = 5.
TEST_F(AppFixture, ResizeRemapsAtTheCurrentScale) {
    app.settings.dp = 0.1;
    app.Resize(201, 101);
    EXPECT_DOUBLE_EQ(app.settings.MaxOfX, 10.0);
    EXPECT_DOUBLE_EQ(app.settings.MaxOfY, 5.0);
}

TEST_F(AppFixture, LoadPushesTheLoadModeWhileTheDialogIsOpen) {
    dialogs.openReplies = {"C:\\figs\\tri.ovw"};
    // The count is set by hand so the test can see that the load empties the figure before
    // reading.
    app.figure.Counts[1] = 3;  // stands for a figure already loaded
    app.RunCommand(MenuCommand::Load);
    ASSERT_EQ(dialogs.modeSeen.size(), 1u);
    EXPECT_EQ(dialogs.modeSeen[0], ModeLoadExample);
    EXPECT_EQ(dialogs.panelSeen[0], "例__読込");

    EXPECT_EQ(app.settings.CurrentFile, "C:\\figs\\tri.ovw");
    EXPECT_EQ(app.figure.Counts[1], 0);  // reset before reading
    EXPECT_EQ(app.modes.ModeTop, 1);
    EXPECT_EQ(app.CurrentMode(), ModeStandard);
    EXPECT_EQ(view.caption, "[tri.ovw] Orvanta / win 0.1");
    EXPECT_EQ(view.panels[1], "標準");
    EXPECT_EQ(view.panels[2], "tri.ovw");
}

TEST_F(AppFixture, CancelledOrBlankPathChangesNothingButTheModes) {
    // An empty reply and replies of spaces alone count as a cancel.
    for (const char* reply : {"", " ", "   "}) {
        dialogs.openReplies = {reply};
        app.figure.Counts[1] = 3;
        const int writes = view.captionWrites;
        app.RunCommand(MenuCommand::Load);
        EXPECT_EQ(app.settings.CurrentFile, "untitled") << '"' << reply << '"';
        EXPECT_EQ(app.figure.Counts[1], 3);
        EXPECT_EQ(app.modes.ModeTop, 1);
        EXPECT_EQ(app.modes.Entries[2], 0);
        // The pushed load mode and its pop each write the status once, even though nothing is
        // loaded.
        EXPECT_EQ(view.captionWrites, writes + 2);  // the push and the pop
        EXPECT_EQ(view.panels[2], "untitled");
    }
}

TEST_F(AppFixture, GivenPathLoadsWithoutTheDialog) {
    // A path given directly skips the open dialog and the load-mode push. The path becomes
    // CurrentFile even though no such file is expected to exist.
    app.LoadCommand("/tmp/none.ovw");
    EXPECT_TRUE(dialogs.modeSeen.empty());
    EXPECT_EQ(app.settings.CurrentFile, "/tmp/none.ovw");
    EXPECT_EQ(app.CurrentMode(), ModeStandard);
}

TEST_F(AppFixture, StatusPanelClicks) {
    // Panel 3 toggles the locus switch, and its text follows the switch.
    app.StatusPanelClicked(3);
    EXPECT_EQ(app.settings.LocusSW, kTrue);
    EXPECT_EQ(view.panels[3], "軌");
    app.StatusPanelClicked(3);
    EXPECT_EQ(app.settings.LocusSW, kFalse);
    EXPECT_EQ(view.panels[3], "×軌");

    dialogs.openReplies = {"A:sq.ovw"};
    app.StatusPanelClicked(2);
    EXPECT_EQ(dialogs.modeSeen.size(), 1u);
    EXPECT_EQ(view.panels[2], "sq.ovw");

    const int writes = view.captionWrites;
    // Panels 1 and 4 only refresh the status, one caption write each, and leave the mode standard.
    app.StatusPanelClicked(1);
    app.StatusPanelClicked(4);
    EXPECT_EQ(view.captionWrites, writes + 2);
    EXPECT_EQ(app.CurrentMode(), ModeStandard);
}

TEST_F(AppFixture, LocusOnOffExitAndVersion) {
    app.RunCommand(MenuCommand::LocusOn);
    EXPECT_EQ(view.panels[3], "軌");
    app.RunCommand(MenuCommand::LocusOff);
    EXPECT_EQ(view.panels[3], "×軌");

    app.RunCommand(MenuCommand::Version);
    EXPECT_EQ(shell.abouts, 1);
    EXPECT_EQ(shell.ends, 0);
    app.RunCommand(MenuCommand::Exit);
    EXPECT_EQ(shell.ends, 1);
}

TEST_F(AppFixture, LoadsAFileAndKeepsTheFigureWhenAFileIsRefused) {
    const std::string good = std::string(ORVANTA_TEST_DATA) + "/triangle_newer.ovw";
    app.LoadCommand(good);
    ASSERT_GT(app.figure.Counts[KindPoint], 0);
    EXPECT_EQ(app.settings.CurrentFile, good);
    EXPECT_GT(app.figure.NofDrawCycle, 0);
    const int points = app.figure.Counts[KindPoint];

    const std::string bad = ::testing::TempDir() + "refused.ovw";
    // The file is opened in binary so the CR LF is written exactly as given. Its content is a file
    // the loader refuses.
    std::ofstream(bad, std::ios::binary) << "75\r\n";
    alerts.Clear();
    app.LoadCommand(bad);
    EXPECT_EQ(app.figure.Counts[KindPoint], points);
    // The refused load keeps the earlier figure and its file name.
    EXPECT_EQ(app.settings.CurrentFile, good);
    ASSERT_FALSE(alerts.events.empty());
    EXPECT_FALSE(alerts.events.back().beep);
    // The alert for a refused file makes no beep and names the file.
    EXPECT_NE(alerts.events.back().message.find("refused.ovw"), std::string::npos);
    EXPECT_EQ(app.CurrentMode(), ModeStandard);
    // The temporary file is removed so later runs start without it.
    std::remove(bad.c_str());
}

TEST_F(AppFixture, MouseAndKeysAreRoutedByTheMode) {
    // In the standard mode a click on an empty figure is the load command.
    dialogs.openReplies = {""};
    app.MousePressed(kMouseLeft, {1, 2});
    EXPECT_EQ(dialogs.modeSeen.size(), 1u);

    // A right click is Escape: it leaves the deform mode and redraws.
    app.PushMode(ModeDeform);
    // Left and right pressed together count as a right click, that is as Escape.
    app.MousePressed(kMouseLeft | kMouseRight, {0, 0});
    EXPECT_EQ(app.CurrentMode(), ModeStandard);
    EXPECT_EQ(app.modes.ModeTop, 1);
    app.PushMode(ModeDeform);
    app.KeyPressed(kKeyEscape);
    EXPECT_EQ(app.CurrentMode(), ModeStandard);

    // In the standard mode a right click or a key only refreshes the status.
    const int writes = view.captionWrites;
    // Each of these two events writes the caption once and pushes no mode.
    app.MousePressed(kMouseRight, {0, 0});
    app.KeyPressed(kKeyLeft);
    EXPECT_EQ(app.modes.ModeTop, 1);
    EXPECT_EQ(view.captionWrites, writes + 2);
    EXPECT_EQ(dialogs.modeSeen.size(), 1u);

    // A click in the select mode raises the bevel of panel 4.
    app.PushMode(ModeSelect);
    // The bevel of panel 4 is raised by the press in the select mode.
    app.MousePressed(kMouseLeft, {0, 0});
    EXPECT_TRUE(view.raised[4]);
}

TEST_F(AppFixture, ZoomCommandsChangeTheScale) {
    // ZoomIn halves the scale, so MaxOfX becomes (641 - 1) * 0.025 / 2 = 8. Two ZoomOuts then
    // double it from 0.025 to 0.05 and then to 0.1.
    app.RunCommand(MenuCommand::ZoomIn);
    EXPECT_DOUBLE_EQ(app.settings.dp, 0.025);
    EXPECT_DOUBLE_EQ(app.settings.MaxOfX, 8.0);
    app.RunCommand(MenuCommand::ZoomOut);
    app.RunCommand(MenuCommand::ZoomOut);
    EXPECT_DOUBLE_EQ(app.settings.dp, 0.1);
    app.RunCommand(MenuCommand::ZoomDefault);
    EXPECT_DOUBLE_EQ(app.settings.dp, 0.05);
    // Nine ZoomIns from the default are expected to reach the zoom limit exactly once and to end
    // at the default scale.
    for (int i = 0; i < 9; ++i)
        app.RunCommand(MenuCommand::ZoomIn);
    EXPECT_EQ(alerts.Messages(kZoomLimitMessage), 1);
    EXPECT_DOUBLE_EQ(app.settings.dp, 0.05);
}

TEST_F(AppFixture, SettingsBoxesAskAndClamp) {
    // Each answer is clamped: 15 to the width maximum of 10, 3 up to the font minimum of 6, and 25
    // to the digit maximum of 20. The nullopt reply cancels the fourth box.
    dialogs.inputReplies = {"15", "3", "25", std::nullopt};
    app.RunCommand(MenuCommand::Width);
    app.RunCommand(MenuCommand::Font);
    app.RunCommand(MenuCommand::Keta);
    EXPECT_EQ(app.settings.LineWidth, 10);
    EXPECT_EQ(app.settings.FontSize, 6);
    EXPECT_EQ(app.settings.MeasureDigits, 20);
    app.RunCommand(MenuCommand::Keta);  // cancelled: unchanged
    EXPECT_EQ(app.settings.MeasureDigits, 20);
    ASSERT_EQ(dialogs.prompts.size(), 4u);
    EXPECT_EQ(dialogs.prompts[0], "1から10までの数値を入力してください");
    EXPECT_EQ(dialogs.prompts[1], "フォントの大きさを入力してください");
    EXPECT_EQ(dialogs.prompts[2], "測定値の小数点以下の表示桁数を入力してください");
}

TEST_F(AppFixture, NewClearsTheAreaAndEmptiesTheFigureWithoutRedrawing) {
    testing::BuildEulerLine(app.figure);
    // MaxOfObj is lowered first so the test shows that New puts the capacity back to 30.
    app.settings.MaxOfObj = 12;
    app.RedrawAll();
    const int writes = view.captionWrites;
    const int clears = canvas.clears;
    app.RunCommand(MenuCommand::New);
    EXPECT_EQ(canvas.clears, clears + 1);
    EXPECT_EQ(canvas.calls.size(), 1u);  // the Clear alone
    EXPECT_EQ(app.settings.MaxOfObj, 30);
    EXPECT_EQ(app.figure.MaxOfObj, 30);
    EXPECT_EQ(app.figure.Counts[KindPoint], 0);
    EXPECT_EQ(app.figure.StepCount, 0);
    // New writes no caption, so the status bar is not refreshed by it.
    EXPECT_EQ(view.captionWrites, writes);
}

TEST_F(AppFixture, ARightClickIsEscapeInEveryMode) {
    testing::BuildEulerLine(app.figure);
    app.RedrawAll();
    app.settings.DragPoint = 2;
    app.RunCommand(MenuCommand::Deform1Pt);
    ASSERT_EQ(app.CurrentMode(), ModeSelect);
    int clears = canvas.clears;
    // In the select mode a right click goes back one mode, to the deform mode. It keeps the chosen
    // point and does not redraw.
    app.MousePressed(kMouseRight, {0, 0});  // cancels the choice
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
    EXPECT_EQ(app.settings.DragPoint, 2);
    EXPECT_EQ(view.panels[4], "");
    EXPECT_EQ(canvas.clears, clears);

    app.MousePressed(kMouseRight | kMouseLeft, {0, 0});  // leaves the deform mode and redraws
    EXPECT_EQ(app.CurrentMode(), ModeStandard);
    EXPECT_EQ(app.modes.ModeTop, 1);
    EXPECT_EQ(canvas.clears, clears + 1);

    const int writes = view.captionWrites;
    // Once the standard mode is reached, a right click writes the caption once and does not clear
    // the canvas.
    app.MousePressed(kMouseRight, {0, 0});  // only refreshes
    EXPECT_EQ(app.modes.ModeTop, 1);
    EXPECT_EQ(view.captionWrites, writes + 1);
    EXPECT_EQ(canvas.clears, clears + 1);
}

TEST_F(AppFixture, MovesOutsideADragDoNothing) {
    testing::BuildEulerLine(app.figure);
    app.RedrawAll();
    app.settings.DragPoint = 1;
    const Vec2 before = PosOf(app.figure.Points[1]);
    // No drag is under way in either mode, so neither move may change point 1.
    app.MouseMoved(kMouseLeft, {2, 2});  // standard mode
    app.PushMode(ModeSelect);
    app.MouseMoved(kMouseLeft, {2, 2});
    EXPECT_EQ(app.figure.Points[1].x, before.x);
    EXPECT_EQ(app.figure.Points[1].y, before.y);
}

TEST_F(AppFixture, MovingAPointByNumberTakesTheWholePartOfAPositiveAnswer) {
    struct Case {
        std::optional<std::string> answer;
        i16 dragPoint;  // 0: nothing happens
    } cases[] = {{"0", 0},   {"-5", 0}, {"31", 31},   {"99999", 0},     {"1e30", 0},
                 {"abc", 0}, {"２", 2}, {" 2.9 ", 2}, {std::nullopt, 0}};
    for (const Case& c : cases) {
        // Each case starts from a fresh start-up with DragPoint at 0, so a refused answer shows as
        // 0 and as the standard mode.
        app.StartUp(641, 401);
        app.settings.DragPoint = 0;
        testing::BuildEulerLine(app.figure);
        app.RedrawAll();
        dialogs.inputReplies = {c.answer};
        app.RunCommand(MenuCommand::DeformPts);
        const std::string shown = c.answer.value_or("(cancelled)");
        EXPECT_EQ(app.settings.DragPoint, c.dragPoint) << shown;
        EXPECT_EQ(app.CurrentMode(), c.dragPoint > 0 ? ModeDeform : ModeStandard) << shown;
    }
    // Only the last prompt, title and default are checked: an empty title and an empty default.
    EXPECT_EQ(dialogs.prompts.back(), "何番目の点を動かしますか");
    EXPECT_EQ(dialogs.titles.back(), "");
    EXPECT_EQ(dialogs.defaults.back(), "");

    // Beyond the points a press in the deform mode only redraws.
    dialogs.inputReplies = {"31"};
    app.RunCommand(MenuCommand::DeformPts);
    const int clears = canvas.clears;
    app.MousePressed(kMouseLeft, {1, 1});
    EXPECT_EQ(canvas.clears, clears + 1);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
}

TEST_F(AppFixture, ReplayedStepsRunTheWindowsCode) {
    testing::BuildEulerLine(app.figure);
    app.RedrawAll();
    app.SetLocus(true);
    EXPECT_EQ(view.panels[3], "軌");
    // DragPointTo makes the point the drag point and sets its position exactly.
    app.DragPointTo(1, {-3.5, -2.5});
    EXPECT_EQ(app.settings.DragPoint, 1);
    EXPECT_EQ(app.figure.Points[1].x, -3.5);
    // KeyStep also takes the drag point; the left key moves B from x = 5 to 4.5.
    app.KeyStep(2, kKeyLeft);
    EXPECT_EQ(app.settings.DragPoint, 2);
    EXPECT_DOUBLE_EQ(app.figure.Points[2].x, 4.5);
    app.SetLocus(false);
    EXPECT_EQ(view.panels[3], "×軌");
    EXPECT_EQ(app.CurrentMode(), ModeStandard);
}

}  // namespace
}  // namespace ov
