// The edit mode: which figure changes mark the caption, "保存" and "名前を付けて保存" with
// scripted dialogs, the question before unsaved changes would be lost, "自動で動かす" and
// "画像として保存".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "io/construction_writer.h"
#include "model/settings.h"
#include "ui/headless_app.h"

namespace ov {
namespace {

using testing::Slurp;
using testing::TempFile;

const std::string kTriangle = std::string(ORVANTA_TEST_DATA) + "/triangle_newer.ovw";
constexpr i16 kA = 1;  // the free point A at (-3, -2)
constexpr i16 kP = 4;  // 点P, bound to line 1

// A copy of the triangle in a folder of its own, loaded into a window of either kind.
struct EditFixture : ::testing::Test {
    explicit EditFixture(bool editMode = true) {
        h.app.SetEditMode(editMode);
        h.app.StartUp(641, 401);
        h.app.LoadCommand(copy.Path());
    }
    AppState& app = h.app;
    TempFile copy{Slurp(kTriangle), "tri.ovw"};
    HeadlessApp h;
};

// The point positions of the file at path, as a fresh load computes them.
std::vector<std::pair<double, double>> LoadedPositions(const std::string& path) {
    HeadlessApp other;
    other.app.StartUp(641, 401);
    EXPECT_EQ(other.app.LoadFile(path).status, ReadResult::Status::Ok) << path;
    std::vector<std::pair<double, double>> at;
    for (int i = 1; i <= other.app.figure.Counts[KindPoint]; ++i)
        at.emplace_back(other.app.figure.Points[i].x, other.app.figure.Points[i].y);
    return at;
}

TEST_F(EditFixture, FigureChangesMarkTheCaptionAndLoadOrSaveClearIt) {
    ASSERT_EQ(app.figure.Counts[KindPoint], 4);
    EXPECT_FALSE(app.FigureChanged());
    EXPECT_EQ(h.view.caption, "[tri.ovw] Orvanta / win 0.1");

    struct Case {
        const char* what;
        std::function<void()> run;
        bool changes;
    };
    const Case cases[] = {
        {"zoom", [&] { app.RunCommand(MenuCommand::ZoomIn); }, false},
        {"locus on and erased",
         [&] {
             app.RunCommand(MenuCommand::LocusOn);
             app.RunCommand(MenuCommand::LocusReset);
         },
         false},
        {"a drag to where A is",
         [&] {
             app.DragPointTo(kA, {-3, -2});
         },
         false},
        {"a drag step of A",
         [&] {
             app.DragPointTo(kA, {-1, -1});
         },
         true},
        {"a key step of A", [&] { app.KeyStep(kA, kKeyUp); }, true},
        {"a key step of a bound point", [&] { app.KeyStep(kP, kKeyRight); }, true},
        {"a press in the deform mode",
         [&] {
             app.settings.DragPoint = kA;
             app.PushMode(ModeDeform);
             app.MousePressed(kMouseLeft, {2, 3});
             app.KeyPressed(kKeyEscape);
         },
         true},
        {"an arrow key in the deform mode",
         [&] {
             app.settings.DragPoint = kA;
             app.PushMode(ModeDeform);
             app.KeyPressed(kKeyLeft);
             app.KeyPressed(kKeyEscape);
         },
         true},
    };
    for (const Case& c : cases) {
        app.LoadFile(copy.Path());  // without the question the command would ask
        ASSERT_FALSE(app.FigureChanged()) << c.what;
        c.run();
        EXPECT_EQ(app.FigureChanged(), c.changes) << c.what;
        EXPECT_EQ(h.view.caption, std::string(c.changes ? "*" : "") + "[tri.ovw] Orvanta / win 0.1")
            << c.what;
    }

    EXPECT_TRUE(app.SaveCommand());
    EXPECT_FALSE(app.FigureChanged());
    EXPECT_EQ(h.view.caption, "[tri.ovw] Orvanta / win 0.1");
    EXPECT_TRUE(h.alerts.events.empty());
}

struct ClassicFixture : EditFixture {
    ClassicFixture() : EditFixture(false) {}
};

TEST_F(ClassicFixture, NothingIsMarkedOrAskedAndExitEndsAtOnce) {
    app.DragPointTo(kA, {1, 1});
    app.KeyStep(kA, kKeyDown);
    app.SetFigureChanged(true);
    EXPECT_FALSE(app.FigureChanged());
    EXPECT_EQ(h.view.caption, "[tri.ovw] Orvanta / win 0.1");
    app.RunCommand(MenuCommand::Exit);
    EXPECT_EQ(h.shell.ends, 1);
    EXPECT_TRUE(h.dialogs.askedToSave.empty());
}

TEST_F(EditFixture, SaveAndSaveAsWithScriptedDialogs) {
    const std::string folder = copy.Folder();
    const std::string original = Slurp(copy.Path());
    struct Case {
        const char* what;
        bool untitled;  // a figure without a file
        MenuCommand command;
        const char* reply;  // the save dialog's answer, in the folder; null: not asked
        const char* saved;  // the file written, in the folder; null: nothing saved
    };
    const Case cases[] = {
        {"保存 of a loaded figure", false, MenuCommand::SaveFigure, nullptr, "tri.ovw"},
        {"保存 without a file asks", true, MenuCommand::SaveFigure, "図1", "図1.ovw"},
        {"保存 without a file, cancelled", true, MenuCommand::SaveFigure, "", nullptr},
        {"名前を付けて保存 always asks", false, MenuCommand::SaveFigureAs, "copy.ovw", "copy.ovw"},
        {"another extension is kept", false, MenuCommand::SaveFigureAs, "copy.txt", "copy.txt"},
        {"名前を付けて保存, cancelled", false, MenuCommand::SaveFigureAs, "", nullptr},
        {"a missing folder", false, MenuCommand::SaveFigureAs, "none/x.ovw", nullptr},
    };
    for (const Case& c : cases) {
        std::ofstream(copy.Path(), std::ios::binary) << original;
        app.LoadFile(copy.Path());
        if (c.untitled) app.settings.CurrentFile = kUntitledFile;
        app.DragPointTo(kA, {1.5, 2.5});
        ASSERT_TRUE(app.FigureChanged()) << c.what;
        const std::string before = app.settings.CurrentFile;
        h.dialogs.saveSuggested.clear();
        h.alerts.Clear();
        if (c.reply && *c.reply) h.dialogs.saveReplies = {folder + "/" + c.reply};

        app.RunCommand(c.command);

        EXPECT_TRUE(h.dialogs.saveReplies.empty()) << c.what;
        EXPECT_EQ(h.dialogs.saveSuggested.size(), c.reply ? 1u : 0u) << c.what;
        if (c.reply) {  // the dialog starts at the current file, or anywhere without one
            EXPECT_EQ(h.dialogs.saveSuggested[0], c.untitled ? "" : copy.Path()) << c.what;
        }
        if (!c.saved) {
            EXPECT_TRUE(app.FigureChanged()) << c.what;
            EXPECT_EQ(app.settings.CurrentFile, before) << c.what;
            EXPECT_EQ(Slurp(copy.Path()), original) << c.what;
            EXPECT_EQ(h.alerts.events.size(), c.reply && *c.reply ? 1u : 0u) << c.what;
            continue;
        }
        const std::string saved = folder + "/" + c.saved;
        EXPECT_FALSE(app.FigureChanged()) << c.what;
        EXPECT_EQ(app.settings.CurrentFile, saved) << c.what;
        EXPECT_EQ(h.view.caption, std::string("[") + c.saved + "] Orvanta / win 0.1") << c.what;
        EXPECT_EQ(h.view.panels[2], c.saved) << c.what;
        EXPECT_TRUE(h.alerts.events.empty()) << c.what;
        // The file keeps the figure where the drag left it.
        const auto positions = LoadedPositions(saved);
        ASSERT_EQ(positions.size(), 4u) << c.what;
        EXPECT_EQ(positions[kA - 1], std::make_pair(1.5, 2.5)) << c.what;
        if (saved != copy.Path()) {
            EXPECT_EQ(Slurp(copy.Path()), original) << c.what;
        }
        std::filesystem::remove(saved);
    }
}

// "保存しますか" before a load or the end of the program, answered three ways.
TEST_F(EditFixture, UnsavedChangesAreOfferedBeforeALoadOrTheEnd) {
    const std::string other = kTriangle;  // loaded in place of the copy, never written
    const std::string original = Slurp(copy.Path());
    enum class Trigger { Load, Exit, Close };
    struct Case {
        Trigger trigger;
        SaveChoice answer;
        bool goesOn;  // the load or the end happens
        bool saved;
    };
    const Case cases[] = {
        {Trigger::Load, SaveChoice::Save, true, true},
        {Trigger::Load, SaveChoice::Discard, true, false},
        {Trigger::Load, SaveChoice::Cancel, false, false},
        {Trigger::Exit, SaveChoice::Save, true, true},
        {Trigger::Exit, SaveChoice::Discard, true, false},
        {Trigger::Exit, SaveChoice::Cancel, false, false},
        {Trigger::Close, SaveChoice::Save, true, true},
        {Trigger::Close, SaveChoice::Discard, true, false},
        {Trigger::Close, SaveChoice::Cancel, false, false},
    };
    for (const Case& c : cases) {
        const std::string what = ::testing::PrintToString(int(c.trigger)) + "/" +
                                 ::testing::PrintToString(int(c.answer));
        std::ofstream(copy.Path(), std::ios::binary) << original;
        app.LoadFile(copy.Path());
        // Unchanged, nothing is asked.
        EXPECT_TRUE(app.AskToSaveChanges()) << what;
        app.DragPointTo(kA, {0.5, 0.5});
        h.dialogs.askedToSave.clear();
        h.dialogs.saveChoices = {c.answer};
        h.dialogs.openReplies = {other};
        h.shell.ends = 0;

        bool wentOn = false;
        switch (c.trigger) {
            case Trigger::Load:
                app.RunCommand(MenuCommand::Load);
                wentOn = app.settings.CurrentFile == other;
                // Cancelled, the open dialog is never shown.
                EXPECT_EQ(h.dialogs.openReplies.empty(), c.goesOn) << what;
                break;
            case Trigger::Exit:
                app.RunCommand(MenuCommand::Exit);
                wentOn = h.shell.ends == 1;
                break;
            case Trigger::Close:
                wentOn = app.AskToSaveChanges();
                break;
        }
        EXPECT_EQ(h.dialogs.askedToSave, std::vector<std::string>{"tri.ovw"}) << what;
        EXPECT_EQ(wentOn, c.goesOn) << what;
        EXPECT_EQ(Slurp(copy.Path()) != original, c.saved) << what;
        if (c.saved) {
            EXPECT_EQ(LoadedPositions(copy.Path())[kA - 1], std::make_pair(0.5, 0.5)) << what;
        }
        // Only a save or the load of another figure leaves no unsaved changes.
        const bool replaced = c.trigger == Trigger::Load && c.goesOn;
        EXPECT_EQ(app.FigureChanged(), !c.saved && !replaced) << what;
        EXPECT_EQ(app.CurrentMode(), ModeStandard) << what;
    }
}

// Answered "save" for a figure without a file, the save dialog follows; cancelling it keeps
// the figure, as a cancelled question would.
TEST_F(EditFixture, SavingAnUntitledFigureAsksItsNameAndACancelKeepsIt) {
    app.settings.CurrentFile = kUntitledFile;
    app.DragPointTo(kA, {0, 1});
    h.dialogs.saveChoices = {SaveChoice::Save, SaveChoice::Save};
    h.dialogs.saveReplies = {""};
    app.RunCommand(MenuCommand::Exit);
    EXPECT_EQ(h.shell.ends, 0);
    EXPECT_EQ(h.dialogs.askedToSave, std::vector<std::string>{"untitled"});
    EXPECT_EQ(h.dialogs.saveSuggested, std::vector<std::string>{""});
    EXPECT_TRUE(app.FigureChanged());

    h.dialogs.saveReplies = {copy.Folder() + "/kept"};
    app.RunCommand(MenuCommand::Exit);
    EXPECT_EQ(h.shell.ends, 1);
    EXPECT_EQ(app.settings.CurrentFile, copy.Folder() + "/kept.ovw");
    EXPECT_EQ(LoadedPositions(app.settings.CurrentFile)[kA - 1], std::make_pair(0.0, 1.0));
}

}  // namespace
}  // namespace ov

namespace ov {
namespace {

// "自動で動かす": refused with a message for no point or a free one; a point on a line moves one
// drag step a tick, marking the figure changed, until Escape or another command ends it.
TEST_F(EditFixture, AutoMotionMovesTheChosenBoundPointTickByTickUntilStopped) {
    app.RunCommand(MenuCommand::AutoMove);  // nothing chosen yet
    app.settings.DragPoint = kA;
    app.RunCommand(MenuCommand::AutoMove);  // a free point has no path
    EXPECT_EQ(h.alerts.events.size(), 2u);
    EXPECT_FALSE(app.AutoMotionRunning());
    EXPECT_FALSE(h.shell.ticking);

    app.settings.DragPoint = kP;
    const PointRec before = app.figure.Points[kP];
    app.RunCommand(MenuCommand::AutoMove);
    EXPECT_TRUE(app.AutoMotionRunning());
    EXPECT_TRUE(h.shell.ticking);
    EXPECT_EQ(app.CurrentMode(), ModeDeform);
    app.AutoMotionTick();
    app.AutoMotionTick();
    EXPECT_NE(app.figure.Points[kP].param, before.param);
    EXPECT_TRUE(app.FigureChanged());

    app.KeyPressed(kKeyEscape);
    EXPECT_FALSE(app.AutoMotionRunning());
    EXPECT_FALSE(h.shell.ticking);
    const double stopped = app.figure.Points[kP].param;
    app.AutoMotionTick();  // a tick still queued does nothing
    EXPECT_EQ(app.figure.Points[kP].param, stopped);

    // The run is one change for undo, like a drag from press to release; a key step after it is
    // another.
    app.KeyStep(kP, kKeyRight);
    EXPECT_NE(app.figure.Points[kP].param, stopped);
    app.RunCommand(MenuCommand::Undo);
    EXPECT_EQ(app.figure.Points[kP].param, stopped);
    app.RunCommand(MenuCommand::Undo);
    EXPECT_EQ(app.figure.Points[kP].param, before.param);

    app.RunCommand(MenuCommand::AutoMove);
    app.RunCommand(MenuCommand::ZoomIn);
    EXPECT_FALSE(app.AutoMotionRunning());
    EXPECT_FALSE(h.shell.ticking);
    EXPECT_EQ(h.alerts.events.size(), 2u);
}

// "画像として保存" asks a picture name; without a window nothing can draw it, which is said.
TEST_F(EditFixture, SavingAPictureAsksItsNameAndReportsWhatCannotBeWritten) {
    h.dialogs.saveReplies = {""};
    app.RunCommand(MenuCommand::SavePicture);  // cancelled: nothing said
    EXPECT_TRUE(h.alerts.events.empty());
    ASSERT_EQ(h.dialogs.saveSuggested.size(), 1u);
    EXPECT_EQ(std::filesystem::path(h.dialogs.saveSuggested[0]).filename(), "tri.png");
    h.dialogs.saveReplies = {"/tmp/picture.png"};
    app.RunCommand(MenuCommand::SavePicture);
    ASSERT_EQ(h.alerts.events.size(), 1u);
    EXPECT_NE(h.alerts.events[0].message.find("picture.png"), std::string::npos);
}

}  // namespace
}  // namespace ov
