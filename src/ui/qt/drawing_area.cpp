// The drawing area of the main window: a white surface that reports its size.
#include "ui/qt/drawing_area.h"

#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>

namespace ov {

DrawingArea::DrawingArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DrawingArea"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);  // the background, palette entry 7
    setPalette(pal);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DrawingArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized(event->size().width(), event->size().height());
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    int buttons = 0;
    if (event->buttons() & Qt::LeftButton) buttons |= 1;
    if (event->buttons() & Qt::RightButton) buttons |= 2;
    emit pressed(buttons, event->position());
}

}  // namespace ov
