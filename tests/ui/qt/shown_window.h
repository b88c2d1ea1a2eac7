// A fresh main window, shown, with recording alerts and scripted dialogs: what most window
// tests start each case from.
#pragma once

#include <QtTest>
#include <memory>

#include "platform/alerts.h"
#include "ui/qt/ov_win.h"

namespace ov {

struct ShownWindow {
    // Builds and shows the window; false when it was never exposed.
    bool Open() {
        alerts = std::make_unique<RecordingAlerts>();
        dialogs = std::make_unique<ScriptedDialogs>();
        win = std::make_unique<OVwin>(*alerts, *dialogs);
        win->show();
        return QTest::qWaitForWindowExposed(win.get());
    }
    // The window goes before the alerts and dialogs it uses.
    void Close() {
        win.reset();
        dialogs.reset();
        alerts.reset();
    }

    std::unique_ptr<RecordingAlerts> alerts;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<OVwin> win;
};

}  // namespace ov
