// The automatic motion's timer.
#include "ui/qt/motion_ticker.h"

#include <QScreen>
#include <cmath>

namespace ov {

void MotionTicker::Start(QWidget* window, std::function<void()> tick) {
    // Stopping first drops any earlier connection, so a second Start never calls two ticks.
    Stop();
    const QScreen* screen = window ? window->screen() : nullptr;
    // Without a screen, or with a rate of 1 Hz or below, the rate is 60.
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60;
    timer_.setTimerType(Qt::PreciseTimer);
    // The interval is 1000/rate rounded: 60 Hz gives 17 ms and 144 Hz gives 7 ms, never below 1
    // ms.
    timer_.setInterval(std::max(1, static_cast<int>(std::lround(1000 / rate))));
    connection_ = QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
    timer_.start();
}

void MotionTicker::Stop() {
    timer_.stop();
    QObject::disconnect(connection_);
}

}  // namespace ov
