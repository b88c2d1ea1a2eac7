// One panel of the status bar: a label that reports clicks.
#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace ov {

class StatusPanel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) emit clicked();
        QLabel::mousePressEvent(event);
    }
};

}  // namespace ov
