// OVwin: the main window with its menu tree, drawing area and status bar OVStatus1.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>

#include "platform/qt/qt_alerts.h"
#include "render/qt/qt_canvas.h"
#include "ui/app_state.h"
#include "ui/qt/about_box.h"
#include "ui/qt/drawing_area.h"
#include "ui/qt/motion_ticker.h"
#include "ui/qt/status_panel.h"

namespace ov {

// Initial outer size: 6780 x 5928 twips at 15 twips per pixel (96 dpi); status bar 372 twips.
constexpr int kTwipsPerPixel = 15;
constexpr int kInitialWidth = 6780 / kTwipsPerPixel;
constexpr int kInitialHeight = 5928 / kTwipsPerPixel;
constexpr int kStatusBarHeight = (372 + kTwipsPerPixel / 2) / kTwipsPerPixel;

// The window is also the core's dialogs: it passes them on to the ones it was given, with the
// arrow over the drawing area while one is open.
class OVwin : public QMainWindow, public StatusView, public WindowShell, public Dialogs {
    Q_OBJECT
  public:
    // Alerts and dialogs through Qt; the classic window or the edit mode.
    explicit OVwin(WindowKind kind = WindowKind::Classic, QWidget* parent = nullptr);
    // Alerts and dialogs from the caller, who keeps them alive.
    OVwin(Alerts& alerts, Dialogs& dialogs, WindowKind kind = WindowKind::Classic,
          QWidget* parent = nullptr);

    AppState& State() { return app_; }
    DrawingArea* Area() { return area_; }
    StatusPanel* Panel(int n) { return panels_.at(n); }
    AboutBox* About() { return about_; }  // null until first shown
    // What the drawing area shows.
    const QImage& CanvasImage() { return canvas_.Image(); }

    void SetCaption(std::string_view text) override;
    void SetPanel(int n, std::string_view text) override;
    void SetPanelRaised(int n, bool raised) override;

    void EndProgram() override;
    void ShowAbout() override;
    void StartTicks() override;
    void StopTicks() override;
    bool WritePicture(const std::string& path, PictureFormat format, std::string& why) override;

    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override;
    std::string OpenFile() override;
    std::string SaveFile(std::string_view suggested) override;
    SaveChoice AskToSave(std::string_view fileTitle) override;
    std::string SavePictureFile(std::string_view suggested) override;
    std::optional<int> Choose(const ChoiceList& list) override;

  protected:
    void showEvent(QShowEvent* event) override;
    // Unsaved changes are offered for saving first; a cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    // Keys that reach the window past its children (the status bar) or while no child has
    // the focus.
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The menu bar's keys while it has no menu open or chosen.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build(WindowKind kind);
    void PlaceOnScreen();
    void BuildMenus(WindowKind kind);
    void BuildStatusBar();
    // Something to show changed: the canvas painted or a panel's text. Outside a routed event
    // a queued call shows it once the event is through.
    void NoteChange();
    // Runs the core's handling of a pointer or key event, then shows what it changed.
    template <class Handle>
    void Route(Handle handle);
    // Hands the panels their texts and sets painted to the part of the canvas painted since
    // last time; returns a widget whose repaint shows it all (null when nothing changed).
    QWidget* TakeChanges(QRegion& painted);
    // Asks for a repaint of what changed, for the next turn of the loop.
    void ShowChanges();
    // Repaints what changed now: one repaint of the window and one flush to the display.
    void ShowNow();
    // A pointer position in pixels of the drawing area as world coordinates.
    Vec2 World(QPointF at) const;
    // The drawing area's pointer for the current mode and the buttons held.
    void UpdatePointer();
    // Runs a dialog of the given ones with the arrow over the drawing area.
    template <class Ask>
    auto WithArrow(Ask ask);

    std::unique_ptr<QtAlerts> ownAlerts_;
    std::unique_ptr<QtDialogs> ownDialogs_;
    Dialogs& dialogs_;  // the ones that answer
    QtCanvas canvas_;
    AppState app_;
    DrawingArea* area_ = nullptr;
    std::array<StatusPanel*, kStatusPanels + 1> panels_{};  // entry 0 unused
    QPointer<AboutBox> about_;
    bool placed_ = false;
    bool inDialog_ = false;
    int routing_ = 0;       // pointer and key events being handled, which show their changes
    bool changed_ = false;  // something changed that is not yet shown
    MotionTicker ticker_;   // the automatic motion's frames
};

}  // namespace ov
