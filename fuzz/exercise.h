// What a teacher can do with a loaded file, run headless: the fuzz target and the regression
// test of its findings share it.
#pragma once

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "io/construction_file_writer.h"
#include "model/construction_choices.h"
#include "render/locus.h"
#include "ui/file_check.h"
#include "ui/headless_app.h"

namespace ov::fuzzing {

inline void Require(bool ok) {
    if (!ok) std::abort();
}

// The view stays finite and the mode stack within its entries, whatever happened.
inline void CheckState(const AppState& app) {
    Require(std::isfinite(app.settings.MaxOfX) && std::isfinite(app.settings.MaxOfY));
    Require(app.settings.MaxOfX >= 0 && app.settings.MaxOfY >= 0);
    Require(app.modes.ModeTop >= 0 && app.modes.ModeTop < kModeStackEntries);
    Require(app.settings.LineWidth >= 1 && app.settings.LineWidth <= 10);
    for (int kind = KindPoint; kind <= KindCircle; ++kind)
        Require(app.figure.LocusCount[kind] >= 0 &&
                app.figure.LocusCount[kind] <= LocusLastEntry(app.figure, kind));
}

// The figure as it is saves and reads back as itself, byte for byte when written again, unless
// the format cannot hold one of its texts or numbers (a quote in an unquoted name, say).
inline void CheckSaveRoundTrip(const Figure& fig) {
    std::string bytes;
    const WriteResult saved = WriteConstructionBytes(fig, bytes);
    if (!saved.Ok()) {
        Require(saved.place.index >= 1);  // a text or a number, named by its place
        return;
    }
    Figure again;
    ResetFigure(again, fig.MaxOfObj);
    RecordingAlerts alerts;
    Require(ReadConstructionBytes(again, bytes, alerts, "saved.ovw").Ok());
    std::string rewritten;
    Require(WriteConstructionBytes(again, rewritten).Ok() && rewritten == bytes);
}

// Where the exercise draws: the headless app's recording canvas unless another canvas is given,
// on a drawing area of width x height pixels. check runs wherever the state is checked.
struct Surface {
    Canvas* canvas = nullptr;
    int width = 641;
    int height = 481;
    std::function<void()> check;
};

// Checks the file at path as orvanta-cli check does, then loads it through the load command
// and, when it loads, runs the full redraw, a selection by keys and clicks, drag steps to a
// few positions (inside the view, far outside, onto a circle carrier's centre) and keyboard
// steps on every movable point with the locus switch on, a zoom in and out, and the three
// settings boxes with odd answers and then with the extremes they accept; then, as the window's
// edit mode, every construction choice picked by clicks on the first points, the last step deleted,
// undo and redo, and the edits. The figure is saved in memory and read back after the load and at
// the end.
inline void ExerciseFile(const std::string& path, const Surface& surface = {}) {
    CheckConstructionFile(path);
    const std::unique_ptr<HeadlessApp> headless =
        surface.canvas ? std::make_unique<HeadlessApp>(*surface.canvas)
                       : std::make_unique<HeadlessApp>();
    HeadlessApp& h = *headless;
    AppState& app = h.app;
    const auto check = [&] {
        CheckState(app);
        if (surface.check) surface.check();
    };
    app.SetEditMode(true);
    app.StartUp(surface.width, surface.height);
    app.LoadCommand(path);
    check();
    Figure& fig = app.figure;
    CheckSaveRoundTrip(fig);
    if (fig.StepCount == 0 && fig.Counts[KindPoint] == 0) return;

    app.RunCommand(MenuCommand::LocusOn);
    app.RunCommand(MenuCommand::Deform1Pt);
    app.KeyPressed(kKeyDown);
    app.KeyPressed(kKeyUp);
    app.MousePressed(kMouseLeft, {1, 1});
    app.MousePressed(kMouseLeft, {1, 1});
    app.KeyPressed(kKeyEnter);
    app.MouseMoved(kMouseLeft, {-2, 3});
    app.MousePressed(kMouseRight, {0, 0});
    check();

    const int points = fig.Counts[KindPoint];
    for (int i = 1; i <= points && i < static_cast<int>(fig.Points.size()); ++i) {
        const i16 index = static_cast<i16>(i);
        if (fig.Points[i].attr2 == 0) continue;
        Vec2 centre{0, 0};
        const PointRec& p = fig.Points[i];
        if (p.bindKind == KindCircle && p.bindIndex >= 1 &&
            p.bindIndex < static_cast<int>(fig.Circles.size()))
            centre = fig.Circles[p.bindIndex].center;
        for (Vec2 to : {Vec2{3, -2}, Vec2{1e6, -1e6}, centre, Vec2{-1e30, 4}})
            app.DragPointTo(index, to);
        for (int key : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown})
            app.KeyStep(index, key);
        h.recording.calls.clear();
        check();
    }

    app.RunCommand(MenuCommand::ZoomIn);
    app.RunCommand(MenuCommand::ZoomOut);
    app.RunCommand(MenuCommand::ZoomOut);
    h.dialogs.inputReplies = {"1e400", "nan", "-inf"};
    app.RunCommand(MenuCommand::Width);
    app.RunCommand(MenuCommand::Font);
    app.RunCommand(MenuCommand::Keta);
    check();
    h.dialogs.inputReplies = {"10", "6", "20", "100"};
    for (MenuCommand command :
         {MenuCommand::Width, MenuCommand::Font, MenuCommand::Keta, MenuCommand::Font})
        app.RunCommand(command);
    check();
    app.RunCommand(MenuCommand::LocusReset);
    app.KeyPressed(kKeyEscape);
    check();
    CheckSaveRoundTrip(fig);

    app.RunCommand(MenuCommand::ZoomDefault);
    for (int c = 0; c < static_cast<int>(ConstructionChoices().size()); ++c) {
        h.dialogs.chooseReplies = {0, 0, 0};
        h.dialogs.inputReplies = {"2", "3", "N1+N2"};
        app.BeginConstruction(c);
        for (int i = 1; i <= 3 && i <= TableCount(fig, KindPoint); ++i)
            app.MousePressed(kMouseLeft, PosOf(fig.Points[i]));
        app.MousePressed(kMouseLeft, {0.5, 0.5});
        app.KeyPressed(kKeyEscape);
    }
    check();
    for (MenuCommand command : {MenuCommand::DeleteLastStep, MenuCommand::Undo, MenuCommand::Undo,
                                MenuCommand::Redo, MenuCommand::ToggleNames})
        app.RunCommand(command);
    h.dialogs.chooseReplies = {0, 0, 1, 5, 0, 3, 0, 0};
    h.dialogs.inputReplies = {"名", "-1e300"};
    for (MenuCommand command : {MenuCommand::Rename, MenuCommand::Recolor, MenuCommand::Remark,
                                MenuCommand::ToggleMovable, MenuCommand::ChangeValue})
        app.RunCommand(command);
    check();
    CheckSaveRoundTrip(fig);
}

}  // namespace ov::fuzzing
