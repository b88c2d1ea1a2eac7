// The program without a window: the state behind the main window with recording status,
// alerts and shell, and dialogs answered from a script.
#pragma once

#include "platform/alerts.h"
#include "render/canvas.h"
#include "ui/app_state.h"
#include "ui/status_view.h"

namespace ov {

// Draws on its own recording canvas unless given another one, which must outlive it.
class HeadlessApp {
  public:
    HeadlessApp() : HeadlessApp(nullptr) {}
    explicit HeadlessApp(Canvas& canvas) : HeadlessApp(&canvas) {}
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    RecordingCanvas recording;
    RecordingStatusView view;
    RecordingAlerts alerts;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    AppState app;

  private:
    explicit HeadlessApp(Canvas* canvas)
        : app(view, alerts, dialogs, shell, canvas ? *canvas : recording) {}
};

}  // namespace ov
