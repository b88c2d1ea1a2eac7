// The program's state behind the main window: figure, settings, mode stack and the commands.
#include "ui/app_state.h"

#include <algorithm>

#include "model/fields.h"
#include "model/number_text.h"
#include "platform/open_dialog.h"
#include "render/viewport.h"
#include "ui/dragging.h"
#include "ui/frames.h"
#include "ui/load_command.h"
#include "ui/load_messages.h"
#include "ui/save_messages.h"
#include "ui/settings_commands.h"

namespace ov {
namespace {

// The chooser each entry of "作図(継続)" opens.
ChoiceMenu ChoiceMenuOf(MenuCommand command) {
    struct Row {
        MenuCommand command;
        ChoiceMenu menu;
    };
    // Each construct, measure and calculate entry maps to its own chooser; a command not in the
    // table gets the point chooser.
    static constexpr Row kRows[] = {
        {MenuCommand::ConstructPoint, ChoiceMenu::Point},
        {MenuCommand::ConstructLine, ChoiceMenu::Line},
        {MenuCommand::ConstructSegment, ChoiceMenu::Segment},
        {MenuCommand::ConstructRay, ChoiceMenu::Ray},
        {MenuCommand::ConstructCircle, ChoiceMenu::Circle},
        {MenuCommand::ConstructComplex, ChoiceMenu::Complex},
        {MenuCommand::Measure, ChoiceMenu::Measure},
        {MenuCommand::Calculate, ChoiceMenu::Calc},
    };
    for (const Row& r : kRows)
        if (r.command == command) return r.menu;
    return ChoiceMenu::Point;
}

// True for the empty string as well, so a dialog that returns nothing counts as no choice.
bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

}  // namespace

AppState::AppState(StatusView& view, Alerts& alerts, Dialogs& dialogs, WindowShell& shell,
                   Canvas& canvas)
    : view_(view), alerts_(alerts), dialogs_(dialogs), shell_(shell), canvas_(canvas) {}

void AppState::StartUp(int w, int h) {
    settings.MaxOfObj = kDefaultCapacity;
    // dp must be set before MapDrawingArea, which derives MaxOfX and MaxOfY from it through
    // SetScreen.
    settings.dp = kDefaultDp;
    ResetFigure(figure, settings.MaxOfObj);
    selection = Selection{};
    // Names are shown exactly when the program runs in edit mode.
    settings.ShowNames = editMode_;
    construction = Construction{};
    history.Clear();
    MapDrawingArea(w, h);
    view_.SetPanel(1, "OV/Win");
    for (int n = 2; n <= kStatusPanels; ++n)
        view_.SetPanel(n, "");
    view_.SetPanelRaised(4, false);
    // The stack is emptied before the standard mode is pushed, so that mode is the only one.
    modes = ModeStack{};
    PushMode(ModeStandard);
    settings.CurrentFile = kUntitledFile;
    // A fresh start has no unsaved changes; the status refreshed below shows that.
    figureChanged_ = false;
    RefreshStatus();
}

void AppState::Resize(int w, int h) {
    MapDrawingArea(w, h);
    RedrawAll();
}

void AppState::MapDrawingArea(int w, int h) {
    // The size is kept for the zoom commands, which remap this same area after changing dp.
    areaWidth = w;
    areaHeight = h;
    // SetScreen also writes MaxOfX and MaxOfY into settings, which the value panel uses for its
    // left and bottom edges.
    canvas_.SetViewport(SetScreen(settings, w, h));
}

void AppState::RedrawAll() {
    ov::RedrawAll(figure, Draw());
    RefreshStatus();
}

void AppState::AskSetting(std::string_view prompt, std::string_view title, double current,
                          void (*apply)(Settings&, std::string_view)) {
    // The current value is offered as the default answer, without leading spaces.
    const std::optional<std::string> answer =
        dialogs_.InputBox(prompt, title, std::string(TrimLeft(NumberText(current))));
    // A cancelled box leaves the setting as it was; the figure is redrawn either way.
    if (answer) apply(settings, *answer);
    RedrawAll();
}

void AppState::RunCommand(MenuCommand command) {
    // Another command ends the automatic motion first: it may replace the figure.
    if (command != MenuCommand::Submenu && command != MenuCommand::None) StopAutoMotion();
    switch (command) {
        case MenuCommand::Submenu:
        case MenuCommand::None:
            break;
        case MenuCommand::New:
            // Nothing is redrawn and the status bar stays as it was.
            canvas_.Clear(kBackground);
            // Only the canvas and the figure are reset here; the file name, the changed flag, the
            // history and the mode stack stay as they were.
            settings.MaxOfObj = kDefaultCapacity;
            ResetFigure(figure, settings.MaxOfObj);
            break;
        case MenuCommand::Load:
            LoadCommand();
            break;
        case MenuCommand::Save:
            dialogs_.SaveFile("");  // the classic window's: the chosen name is not used
            break;
        case MenuCommand::SaveFigure:
            SaveCommand();
            break;
        case MenuCommand::SaveFigureAs:
            SaveAsCommand();
            break;
        case MenuCommand::AutoMove:
            StartAutoMotion();
            break;
        case MenuCommand::SavePicture:
            SavePictureCommand();
            break;
        case MenuCommand::Exit:
            if (AskToSaveChanges()) shell_.EndProgram();
            break;
        case MenuCommand::LocusOn:
            SetLocus(true);
            break;
        case MenuCommand::LocusOff:
            SetLocus(false);
            break;
        case MenuCommand::Version:
            shell_.ShowAbout();
            break;
        case MenuCommand::ZoomDefault:
            // Each zoom installs its new mapping on the canvas before the redraw, so the redraw
            // already uses it.
            canvas_.SetViewport(ZoomDefault(settings, areaWidth, areaHeight));
            RedrawAll();
            break;
        case MenuCommand::ZoomIn:
            canvas_.SetViewport(ZoomIn(settings, alerts_, areaWidth, areaHeight));
            RedrawAll();
            break;
        case MenuCommand::ZoomOut:
            canvas_.SetViewport(ZoomOut(settings, areaWidth, areaHeight));
            RedrawAll();
            break;
        case MenuCommand::LocusReset:
            ResetLoci(figure);
            RedrawAll();
            break;
        case MenuCommand::Width:
            AskSetting("1から10までの数値を入力してください", "線の太さの設定", settings.LineWidth,
                       ApplyLineWidthAnswer);
            break;
        case MenuCommand::Font:
            AskSetting("フォントの大きさを入力してください", "フォントサイズの設定",
                       settings.FontSize, ApplyFontSizeAnswer);
            break;
        case MenuCommand::Keta:
            AskSetting("測定値の小数点以下の表示桁数を入力してください", "表示桁数の設定",
                       settings.MeasureDigits, ApplyDigitsAnswer);
            break;
        case MenuCommand::Deform1Pt:
            MoveOnePoint();
            break;
        case MenuCommand::DeformPts:
            MovePointByNumber();
            break;
        case MenuCommand::NewFigure:
            NewFigure();
            break;
        case MenuCommand::ConstructPoint:
        case MenuCommand::ConstructLine:
        case MenuCommand::ConstructSegment:
        case MenuCommand::ConstructRay:
        case MenuCommand::ConstructCircle:
        case MenuCommand::ConstructComplex:
        case MenuCommand::Measure:
        case MenuCommand::Calculate:
            // All eight entries go through the same chooser step and differ only in the chooser
            // they open.
            ChooseConstruction(ChoiceMenuOf(command));
            break;
        case MenuCommand::ChangeValue:
            ChangeValueCommand();
            break;
        case MenuCommand::Undo:
            UndoCommand();
            break;
        case MenuCommand::Redo:
            RedoCommand();
            break;
        case MenuCommand::DeleteLastStep:
            DeleteLastStepCommand();
            break;
        case MenuCommand::Rename:
            RenameCommand();
            break;
        case MenuCommand::Recolor:
            RecolorCommand();
            break;
        case MenuCommand::Remark:
            RemarkCommand();
            break;
        case MenuCommand::ToggleMovable:
            ToggleMovableCommand();
            break;
        case MenuCommand::ToggleNames:
            ToggleNamesCommand();
            break;
    }
}

void AppState::MoveOnePoint() {
    // A refused push, as on a full stack, ends the command with no mode change.
    if (!PushMode(ModeDeform)) return;
    // A full stack would leave the choice without its mode: back out of the deform mode.
    if (!PushMode(ModeSelect)) {
        // kPopMode removes the deform mode pushed just above, leaving the stack as it was.
        PushMode(kPopMode);
        return;
    }
    BeginSelect(*this, KindPoint);
    view_.SetPanelRaised(kSelPanel, true);
    RefreshStatus();
}

void AppState::MovePointByNumber() {
    const std::optional<std::string> answer = dialogs_.InputBox("何番目の点を動かしますか", "", "");
    // A cancelled box gives 0, so a cancel or any answer that yields 0 or less leaves the mode and
    // DragPoint unchanged.
    const i16 n = answer ? PointNumberAnswer(*answer) : i16{0};
    if (n <= 0) return;
    settings.DragPoint = n;
    PushMode(ModeDeform);
}

void AppState::SetLocus(bool on) {
    settings.LocusSW = on ? kTrue : kFalse;
    RefreshStatus();
}

template <class Step>
void AppState::MovingStep(Step step, bool pressDrag) {
    const i16 d = settings.DragPoint;
    // An index outside 1 to the point count still runs the step, but nothing is compared or
    // recorded afterwards.
    const bool known = d >= 1 && d <= TableCount(figure, KindPoint);
    const PointRec before = known ? figure.Points[d] : PointRec{};
    // A drag from press to release is one change for undo; each key step is one.
    std::optional<FigureTables> tables;
    // The tables are captured before the step, so the recorded entry is the state to go back to.
    // MousePressed clears dragRecorded_, so in a drag only the first step that moves the point
    // records; key steps pass false and each gets its own entry.
    if (editMode_ && known && !dragRecorded_) tables = CaptureTables(figure);
    step();
    if (!known) return;
    const PointRec& after = figure.Points[d];
    // A step that leaves x, y and param as they were marks nothing and drops the captured tables.
    if (after.x != before.x || after.y != before.y || after.param != before.param) {
        // Outside edit mode SetFigureChanged ignores this, and no tables were captured.
        SetFigureChanged(true);
        if (tables) {
            history.Record(std::move(*tables));
            dragRecorded_ = pressDrag;
        }
    }
}

void AppState::DragStep(Vec2 world) {
    // The pointer's world position goes through PointerCoord before DragTo sees it.
    MovingStep([&] { DragTo(*this, PointerCoord(world.x), PointerCoord(world.y)); }, true);
}

void AppState::KeyMoveStep(int key) {
    MovingStep([&] { MoveByKey(*this, key); }, false);
}

void AppState::DragPointTo(i16 index, Vec2 world) {
    // DragPoint is set first because MovingStep reads it to know which point to compare.
    settings.DragPoint = index;
    DragStep(world);
}

void AppState::KeyStep(i16 index, int key) {
    settings.DragPoint = index;
    KeyMoveStep(key);
}

void AppState::StatusPanelClicked(int n) {
    if (n == 2) {
        LoadCommand();
    } else if (n == 3) {
        // Any nonzero LocusSW counts as on, so a click turns it off, and otherwise on.
        settings.LocusSW = settings.LocusSW != 0 ? kFalse : kTrue;
    }
    RefreshStatus();
}

void AppState::MousePressed(int buttons, Vec2 world) {
    // A right click is Escape, whatever else is pressed with it.
    if (buttons & kMouseRight) {
        KeyPressed(kKeyEscape);
        return;
    }
    // Each press starts a new drag, whose first moving step records an undo entry.
    dragRecorded_ = false;
    switch (CurrentMode()) {
        case ModeStandard:
            // In the standard mode a click on a figure with no points loads a file; otherwise it
            // starts choosing a point to move.
            if (figure.Counts[KindPoint] <= 0)
                LoadCommand();
            else
                RunCommand(MenuCommand::Deform1Pt);
            break;
        case ModeDeform:
            DragStep(world);
            break;
        case ModeSelect:
            view_.SetPanelRaised(kSelPanel, true);
            RefreshStatus();
            ClickSelect(*this, world.x, world.y);
            break;
        case ModeConstruct:
            ConstructionClick(world);
            break;
        // Any other mode only redraws.
        default:
            RedrawAll();
            break;
    }
}

void AppState::MouseMoved(int buttons, Vec2 world) {
    // Only a move with the left button held in the deform mode drags the point; other moves are
    // ignored.
    if (CurrentMode() == ModeDeform && (buttons & kMouseLeft)) DragStep(world);
}

void AppState::KeyPressed(int key) {
    switch (CurrentMode()) {
        case ModeDeform:
            if (key == kKeyLeft || key == kKeyUp || key == kKeyRight || key == kKeyDown) {
                KeyMoveStep(key);
            } else if (key == kKeyEscape) {
                // Escape stops the automatic motion, leaves the deform mode and redraws without
                // it.
                StopAutoMotion();
                PushMode(kPopMode);
                RedrawAll();
            }
            break;
        case ModeSelect:
            if (key == kKeyEnter || key == kKeyUp || key == kKeyDown || key == kKeyEscape)
                KeySelect(*this, key);
            break;
        case ModeConstruct:
            if (key == kKeyEscape) CancelConstruction();
            break;
        default:
            break;
    }
    // The status is refreshed after every key, also one the mode ignores.
    RefreshStatus();
}

void AppState::LoadCommand(std::optional<std::string> path) {
    // A construction in progress is cancelled before the figure can be replaced.
    if (CurrentMode() == ModeConstruct) CancelConstruction();
    // On a full stack the load still runs, but pops only what it pushed.
    const bool pushed = PushMode(ModeLoadExample);
    if (AskToSaveChanges()) {
        // A path given by the caller skips the open dialog; declining the save question skips
        // both.
        const std::string chosen = path ? std::move(*path) : dialogs_.OpenFile();
        // A blank or empty choice loads nothing, and the mode pushed above is still popped.
        if (!IsBlank(chosen)) LoadFile(chosen);
    }
    if (pushed) PushMode(kPopMode);
}

ReadResult AppState::LoadFile(const std::string& path) {
    // Only Failed keeps the figure, its history and its changed flag; NotFound goes on like a load
    // and warns at the end.
    ReadResult result = LoadConstructionFile(figure, settings, path, alerts_);
    // A refused file keeps the figure on screen; the teacher is told why it was refused.
    if (result.status == ReadResult::Status::Failed) {
        alerts_.Warning(LoadRefusalMessage(result));
        return result;
    }
    figureChanged_ = false;  // the figure on screen is the file's, or the empty one
    history.Clear();
    RedrawAll();
    view_.SetPanel(2, FileTitle(settings.CurrentFile));
    // The warning comes after the redraw and the title, so the screen already shows the figure the
    // load left.
    if (result.status == ReadResult::Status::NotFound) alerts_.Warning(LoadRefusalMessage(result));
    return result;
}

WriteResult AppState::SaveFile(const std::string& path) {
    WriteResult result = WriteConstruction(figure, path);
    // A failed write keeps the file name and the changed flag, so the figure still counts as
    // unsaved.
    if (!result.Ok()) {
        alerts_.Warning(SaveRefusalMessage(result));
        return result;
    }
    // The name becomes current only after a successful write.
    settings.CurrentFile = path;
    figureChanged_ = false;
    view_.SetPanel(2, FileTitle(settings.CurrentFile));
    RefreshStatus();
    return result;
}

bool AppState::SaveCommand() {
    // An untitled figure has no name to save under, so the name is asked for as in Save As.
    if (settings.CurrentFile == kUntitledFile) return SaveUnderAskedName();
    return SaveFile(settings.CurrentFile).Ok();
}

bool AppState::SaveAsCommand() {
    return SaveUnderAskedName();
}

bool AppState::SaveUnderAskedName() {
    // The untitled placeholder is not offered; the dialog then starts with no name.
    const std::string suggested =
        settings.CurrentFile == kUntitledFile ? std::string() : settings.CurrentFile;
    const std::string chosen = dialogs_.SaveFile(suggested);
    // Cancelling the dialog returns false, as a failed save does.
    if (IsBlank(chosen)) return false;
    // The construction extension is applied to the chosen name before writing.
    return SaveFile(WithConstructionExtension(chosen)).Ok();
}

bool AppState::AskToSaveChanges() {
    // With no unsaved changes the caller may go on without a question.
    if (!figureChanged_) return true;
    switch (dialogs_.AskToSave(FileTitle(settings.CurrentFile))) {
        case SaveChoice::Save:
            return SaveCommand();  // a cancelled or failed save keeps the figure
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
            return false;
    }
    // A value outside the three choices keeps the figure.
    return false;
}

void AppState::SetFigureChanged(bool changed) {
    // Outside edit mode only clearing the flag is taken, and setting it to the value it already
    // has does not refresh the status.
    if ((changed && !editMode_) || changed == figureChanged_) return;
    figureChanged_ = changed;
    RefreshStatus();
}

}  // namespace ov
