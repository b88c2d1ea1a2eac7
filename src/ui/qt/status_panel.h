// One panel of the status bar: a label that reports clicks, can shorten a long text and is
// repainted only when the text it ends an event with differs from the one on screen.
#pragma once

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace ov {

// A drag step names the calculating mode in panel 1 and then the deform mode again; showing
// each text as it is written would repaint and lay out the bar on every pointer move. So the
// panel keeps the text it is given, and the window hands it on to the label with ShowText()
// once the event is through, where nothing happens if it is what the label already shows.
// Reach the panel through this class, not through QLabel.
class StatusPanel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // The text the panel shows once the current event is through.
    QString text() const { return text_; }
    // False when the panel already had this text.
    bool SetText(const QString& text) {
        if (text == text_) return false;
        text_ = text;
        return true;
    }
    void setText(const QString&) = delete;  // SetText, which the window shows in time
    // Hands the text to the label when it is a new one, which asks for a repaint; true then.
    bool ShowText() {
        if (QLabel::text() == text_) return false;
        QLabel::setText(text_);
        return true;
    }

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
        const QString shown = fontMetrics().elidedText(QLabel::text(), Qt::ElideMiddle, r.width());
        style()->drawItemText(&painter, r, int(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
    }

  private:
    QString text_;
    bool elided_ = false;
};

}  // namespace ov
