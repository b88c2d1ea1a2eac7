// The drawing area of the main window: a white surface that reports its size.
#include "ui/qt/drawing_area.h"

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

}  // namespace ov
