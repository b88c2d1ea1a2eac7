// The program's state behind the main window: figure, settings, mode stack and the commands.
#include "ui/app_state.h"

#include <algorithm>

#include "io/fields.h"

namespace ov {
namespace {

bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

}  // namespace

AppState::AppState(StatusView& view, Alerts& alerts, Dialogs& dialogs, WindowShell& shell)
    : view_(view), alerts_(alerts), dialogs_(dialogs), shell_(shell) {}

void AppState::StartUp(int w, int h) {
    settings.MaxOfObj = kDefaultCapacity;
    settings.dp = kDefaultDp;
    ResetFigure(figure, settings.MaxOfObj);
    MapDrawingArea(w, h);
    view_.SetPanel(1, "OV/Win");
    for (int n = 2; n <= kStatusPanels; ++n)
        view_.SetPanel(n, "");
    view_.SetPanelRaised(4, false);
    modes = ModeStack{};
    PushMode(ModeStandard);
    settings.CurrentFile = "untitled";
    RefreshStatus();
}

void AppState::Resize(int w, int h) {
    MapDrawingArea(w, h);
}

// The visible half-extents around the origin. Stands in for the viewport's SetScreen, which
// takes over here together with the redraw.
void AppState::MapDrawingArea(int w, int h) {
    areaWidth = w;
    areaHeight = h;
    settings.MaxOfX = (w - 1) * settings.dp / 2;
    settings.MaxOfY = (h - 1) * settings.dp / 2;
}

void AppState::RunCommand(MenuCommand command) {
    switch (command) {
        case MenuCommand::Submenu:
        case MenuCommand::None:
            break;
        case MenuCommand::New:
            settings.MaxOfObj = kDefaultCapacity;
            ResetFigure(figure, settings.MaxOfObj);
            break;
        case MenuCommand::Load:
            LoadCommand();
            break;
        case MenuCommand::Save:
            dialogs_.SaveFile();  // nothing is written: the program saves no files
            break;
        case MenuCommand::Exit:
            shell_.EndProgram();
            break;
        case MenuCommand::LocusOn:
            settings.LocusSW = kTrue;
            RefreshStatus();
            break;
        case MenuCommand::LocusOff:
            settings.LocusSW = kFalse;
            RefreshStatus();
            break;
        case MenuCommand::Version:
            shell_.ShowAbout();
            break;
        // These need the selection, the viewport and the redraw, which are not wired in yet.
        case MenuCommand::Deform1Pt:
        case MenuCommand::DeformPts:
        case MenuCommand::ZoomDefault:
        case MenuCommand::ZoomIn:
        case MenuCommand::ZoomOut:
        case MenuCommand::LocusReset:
        case MenuCommand::Width:
        case MenuCommand::Font:
        case MenuCommand::Keta:
            break;
    }
}

void AppState::StatusPanelClicked(int n) {
    if (n == 2) {
        LoadCommand();
    } else if (n == 3) {
        settings.LocusSW = settings.LocusSW != 0 ? kFalse : kTrue;
    }
    RefreshStatus();
}

void AppState::LoadCommand(std::optional<std::string> path) {
    PushMode(ModeLoadExample);
    const std::string chosen = path ? std::move(*path) : dialogs_.OpenFile();
    if (!IsBlank(chosen)) {
        settings.CurrentFile = chosen;
        ResetFigure(figure, settings.MaxOfObj);
        LoadFile(chosen);
    }
    PushMode(kPopMode);
}

// The reader, the captions of measured numbers and the full redraw go here.
void AppState::LoadFile(const std::string& path) {
    view_.SetPanel(2, FileTitle(path));
}

}  // namespace ov
