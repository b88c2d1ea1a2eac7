// One panel of the status bar: a label that reports clicks and can shorten a long text.
#pragma once

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace ov {

class StatusPanel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // A text wider than the panel is shown with "…" in its middle, so a file title keeps
    // its start and its extension; text() stays whole.
    void SetElided(bool elided) {
        elided_ = elided;
        update();
    }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) emit clicked();
        QLabel::mousePressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        if (!elided_) {
            QLabel::paintEvent(event);
            return;
        }
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width());
        style()->drawItemText(&painter, r, int(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
    }

  private:
    bool elided_ = false;
};

}  // namespace ov
