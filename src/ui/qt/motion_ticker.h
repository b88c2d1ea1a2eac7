// The frames of the automatic motion: a timer at the screen's refresh rate.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace ov {

class MotionTicker {
  public:
    // Calls tick once per refresh of the screen window is on, until Stop().
    void Start(QWidget* window, std::function<void()> tick);
    void Stop();
    bool Running() const { return timer_.isActive(); }

  private:
    QTimer timer_;
    QMetaObject::Connection connection_;
};

}  // namespace ov
