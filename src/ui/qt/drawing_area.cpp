// The drawing area of the main window: shows the canvas's picture and reports its size.
#include "ui/qt/drawing_area.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include "render/figure_drawing.h"

namespace ov {

namespace {

QColor Background() {
    return QColor(kBackground.r, kBackground.g, kBackground.b);
}

}  // namespace

DrawingArea::DrawingArea(QtCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setObjectName(QStringLiteral("DrawingArea"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background());
    setPalette(pal);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel it is asked for
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DrawingArea::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QImage& picture = canvas_.Image();
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), picture, r);
    // Until a resize has been mapped the area can be larger than the picture.
    for (const QRect& rest : QRegion(r).subtracted(picture.rect()))
        p.fillRect(rest, Background());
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
