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
    // Alerts and dialogs through Qt.
    explicit OVwin(QWidget* parent = nullptr);
    // Alerts and dialogs from the caller, who keeps them alive.
    OVwin(Alerts& alerts, Dialogs& dialogs, QWidget* parent = nullptr);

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

    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override;
    std::string OpenFile() override;
    std::string SaveFile() override;

  protected:
    void showEvent(QShowEvent* event) override;
    // Keys that reach the window past its children (the status bar) or while no child has
    // the focus.
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The menu bar's keys while it has no menu open or chosen.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    void PlaceOnScreen();
    void BuildMenus();
    void BuildStatusBar();
    void ShowPainted();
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
};

}  // namespace ov
