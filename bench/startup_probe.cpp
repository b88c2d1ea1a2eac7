// Start-up as a teacher meets it: the program's own start with an example file, until the
// drawing area has been painted for the first time. Prints the time from the start of main and
// exits; time the whole process from outside to include loading the program. Without a
// display it runs offscreen, which leaves out showing the window on a screen.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QStringList>
#include <chrono>
#include <cstdio>

#include "platform/qt/qt_japanese.h"
#include "ui/load_messages.h"
#include "ui/qt/ov_win.h"

namespace {

// Ends the event loop once the watched widget has painted.
class FirstPaint : public QObject {
  public:
    using Clock = std::chrono::steady_clock;
    explicit FirstPaint(Clock::time_point start) : start_(start) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const double ms =
                        std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
                    std::printf("first paint after %.1f ms\n", ms);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    Clock::time_point start_;
    bool seen_ = false;
};

// Whether Qt will find a display: one is named, or a platform is chosen.
bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = FirstPaint::Clock::now();
    const bool offscreen = !HasDisplay();
    if (offscreen) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: orvanta_startup FILE\n", stderr);
        return 2;
    }
    if (offscreen) std::puts("no display: running offscreen");
    ov::InstallJapanese(app);
    ov::OVwin win;
    FirstPaint probe(start);
    win.Area()->installEventFilter(&probe);
    win.show();
    ov::LoadStartFile(win.State(), QFile::encodeName(args[1]).toStdString());
    return QApplication::exec();
}
