// The program's state behind the main window: figure, settings, mode stack and the commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "io/construction_file_writer.h"
#include "io/construction_reader.h"
#include "model/figure.h"
#include "model/settings.h"
#include "platform/alerts.h"
#include "render/canvas.h"
#include "render/figure_drawing.h"
#include "render/picture_format.h"
#include "ui/authoring.h"
#include "ui/menu_tree.h"
#include "ui/mode_stack.h"
#include "ui/selection.h"
#include "ui/status_view.h"

namespace ov {

// What only the window itself can do for a command.
class WindowShell {
  public:
    virtual ~WindowShell() = default;
    virtual void EndProgram() = 0;
    virtual void ShowAbout() = 0;  // without blocking the main window
    // Calls AppState::AutoMotionTick at the screen's frame rate from now until StopTicks.
    virtual void StartTicks() {}
    virtual void StopTicks() {}
    // Writes what the drawing area shows to path; false with the reason otherwise.
    virtual bool WritePicture(const std::string& /*path*/, PictureFormat /*format*/,
                              std::string& why) {
        why = "no pictures without a window";
        return false;
    }
};

// Counts the requests; for tests.
class RecordingShell : public WindowShell {
  public:
    void EndProgram() override { ++ends; }
    void ShowAbout() override { ++abouts; }
    void StartTicks() override { ticking = true; }
    void StopTicks() override { ticking = false; }
    int ends = 0;
    int abouts = 0;
    bool ticking = false;
};

constexpr int kMouseLeft = 1;
constexpr int kMouseRight = 2;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

class AppState {
  public:
    AppState(StatusView& view, Alerts& alerts, Dialogs& dialogs, WindowShell& shell,
             Canvas& canvas);

    // The start-up sequence of the main window for a drawing area of w x h pixels.
    void StartUp(int areaWidth, int areaHeight);

    // A new size of the drawing area.
    void Resize(int areaWidth, int areaHeight);

    void RunCommand(MenuCommand command);

    // A click on status panel n (1..4).
    void StatusPanelClicked(int n);

    // A mouse button press at a world position; buttons is a bit set, 1 left and 2 right.
    void MousePressed(int buttons, Vec2 world);
    // A pointer move with the buttons held: in the deform mode with the left one, a drag step.
    void MouseMoved(int buttons, Vec2 world);
    // The release of the buttons: ends a drag, which undo takes back as one change.
    void MouseReleased() { dragRecorded_ = false; }
    // A key press with the key codes of the platform: 13 Enter, 27 Escape, 37 to 40 the arrows.
    void KeyPressed(int key);

    // The load command: pushes the load mode, takes the given path or asks the open dialog,
    // and for a path that is not blank resets the figure and loads it; then pops.
    void LoadCommand(std::optional<std::string> path = std::nullopt);

    // Reads the file at path into a fresh figure and shows it. A missing file shows the empty
    // figure; a refused one keeps the figure and the current file, and says why.
    ReadResult LoadFile(const std::string& path);

    // Writes the figure to path as "保存" does: the current positions, the file in the newer
    // variant. Once saved, path is the current file, the figure is unchanged and the status bar
    // shows its title; a figure that could not be saved is reported in a message box and the
    // file at path stays as it was.
    WriteResult SaveFile(const std::string& path);

    // "保存" of the edit mode: the figure to the current file, or to a name asked for when it
    // has none. "名前を付けて保存": always asks; ".ovw" is added to a name without an extension.
    // True when the figure was saved; a cancelled dialog or a failed save (reported) is false.
    bool SaveCommand();
    bool SaveAsCommand();

    // Before the figure is replaced or the program ends: with unsaved changes, asks
    // "保存しますか" and saves, discards or cancels. True when the caller may go on.
    bool AskToSaveChanges();

    // Brings everything the window shows up to date from the figure and the settings.
    void RedrawAll();

    // One frame of "自動で動かす": the chosen point one drag step further along its motion.
    void AutoMotionTick();
    bool AutoMotionRunning() const { return !motion_.empty(); }

    // Replays of what the window does, for the command line: DragPoint := index as a
    // confirmed selection sets it, then one pointer step at world (as a press in the deform
    // mode runs it) or one arrow-key step; and the "On" / "Off" commands.
    void DragPointTo(i16 index, Vec2 world);
    void KeyStep(i16 index, int key);
    void SetLocus(bool on);

    // The edit mode (orvanta --edit): its menu commands run and every change of the figure
    // marks it changed. Set before start-up; the classic window never marks a change.
    void SetEditMode(bool on) { editMode_ = on; }
    bool EditMode() const { return editMode_; }

    // Whether the figure differs from the file it was loaded from or saved to (or from the
    // empty figure): the caption then starts with "*", and replacing the figure or ending the
    // program asks first. Every change of the figure in the edit mode sets it (a drag or key
    // step counts); a load and a save clear it. Setting it outside the edit mode does nothing.
    bool FigureChanged() const { return figureChanged_; }
    void SetFigureChanged(bool changed);

    // The edit mode's commands (src/ui/edit_commands.cpp). A construction is a choice of
    // ConstructionChoices(); its inputs are picked by clicks (ModeConstruct) or, for numbers,
    // from a list; Escape or a right click cancels it and the figure is as before.
    void NewFigure();
    void ChooseConstruction(ChoiceMenu menu);
    void BeginConstruction(int choice);
    void ConstructionClick(Vec2 world);
    void CancelConstruction();
    void ChangeValueCommand();
    void UndoCommand();
    void RedoCommand();
    void DeleteLastStepCommand();
    void RenameCommand();
    void RecolorCommand();
    void RemarkCommand();
    void ToggleMovableCommand();
    void ToggleNamesCommand();

    struct Construction {
        int choice = -1;  // index into ConstructionChoices(), -1 for none
        std::vector<ObjRef> inputs;
        std::optional<FigureTables> before;  // the tables before its first change
    };
    Construction construction;
    UndoHistory history;

    bool PushMode(i16 m) { return ov::PushMode(modes, m, Target()); }
    void RefreshStatus() { ov::RefreshStatus(modes, Target()); }
    i16 CurrentMode() const { return ov::CurrentMode(modes); }

    StatusView& View() { return view_; }
    Canvas& GetCanvas() { return canvas_; }
    // The surface, the settings and the alerts, as every drawing routine takes them.
    DrawTarget Draw() { return {canvas_, settings, alerts_}; }
    Alerts& GetAlerts() { return alerts_; }
    Dialogs& GetDialogs() { return dialogs_; }

    Figure figure;
    Settings settings;
    ModeStack modes;
    Selection selection;
    int areaWidth = 0;  // drawing area in pixels, as last mapped
    int areaHeight = 0;

  private:
    StatusTarget Target() { return {settings, view_, alerts_, figureChanged_}; }
    void MapDrawingArea(int areaWidth, int areaHeight);
    // "1点を動かす": the deform mode, and above it the choice of the point.
    void MoveOnePoint();
    // "複数の点を動かす": the point to drag by its number.
    void MovePointByNumber();
    // One pointer step at a world position, narrowed as the platform reports pointers.
    void DragStep(Vec2 world);
    // One arrow-key step of DragPoint.
    void KeyMoveStep(int key);
    // Marks the figure changed when the step that ran moved the point it dragged.
    // pressDrag: the step belongs to a drag that undo takes back as a whole.
    template <class Step>
    void MovingStep(Step step, bool pressDrag);
    // The rest of a construction: the next input asked for, or the step appended.
    void AskNextInput();
    void FinishConstruction(std::string_view formula = {});
    // Before the construction changes the figure for the first time.
    void ConstructionTouches();
    // A number input: one of the list or a typed constant; false when cancelled or refused.
    bool AskNumberInput(std::string_view prompt);
    // After a change of the figure: the full redraw and the changed mark.
    void FigureEdited();
    // An object of the given ones chosen from a list; none when cancelled or there is none.
    std::optional<ObjRef> ChooseObject(std::string_view title, const std::vector<ObjRef>& refs);
    // Asks the save dialog, starting at the current file, for the name to save under.
    bool SaveUnderAskedName();
    // "自動で動かす": the deform mode with DragPoint moving by itself, one drag step a tick.
    void StartAutoMotion();
    void StopAutoMotion();
    // "画像として保存": asks a name and writes the picture in the format its extension names.
    void SavePictureCommand();
    // A settings box: asks with the current value as default, applies the answer, redraws.
    void AskSetting(std::string_view prompt, std::string_view title, double current,
                    void (*apply)(Settings&, std::string_view));

    StatusView& view_;
    Alerts& alerts_;
    Dialogs& dialogs_;
    WindowShell& shell_;
    Canvas& canvas_;
    bool editMode_ = false;
    bool figureChanged_ = false;
    std::vector<Vec2> motion_;  // the pointer positions of one round of the automatic motion
    std::size_t motionFrame_ = 0;
    bool dragRecorded_ = false;  // the drag under way is recorded for undo already
};

}  // namespace ov
