// The drawing area of the main window: shows the canvas's picture, reports its size, the mouse
// and the keys.
#include "ui/qt/drawing_area.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include "render/figure_drawing.h"
#include "ui/app_state.h"

namespace ov {

namespace {

QColor Background() {
    return QColor(kBackground.r, kBackground.g, kBackground.b);
}

}  // namespace

int CoreKeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Left:
            return kKeyLeft;
        case Qt::Key_Up:
            return kKeyUp;
        case Qt::Key_Right:
            return kKeyRight;
        case Qt::Key_Down:
            return kKeyDown;
        default:
            return 0;
    }
}

int CoreButtons(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton) bits |= kMouseLeft;
    if (buttons & Qt::RightButton) bits |= kMouseRight;
    return bits;
}

DrawingArea::DrawingArea(QtCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setObjectName(QStringLiteral("DrawingArea"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background());
    setPalette(pal);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel it is asked for
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    // A right press is Escape and always comes here, never as a context menu of the window.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void DrawingArea::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QImage& picture = canvas_.Image();
    // Only the parts asked for: a step repaints the tiles it changed.
    for (const QRect& r : event->region()) p.drawImage(r.topLeft(), picture, r);
    // Until a resize has been mapped the area can be larger than the picture.
    for (const QRect& rest : event->region().subtracted(picture.rect()))
        p.fillRect(rest, Background());
}

void DrawingArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized(event->size().width(), event->size().height());
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    emit pressed(CoreButtons(event->buttons()), event->position());
}

void DrawingArea::mouseMoveEvent(QMouseEvent* event) {
    const int buttons = CoreButtons(event->buttons());
    if (buttons != 0) emit moved(buttons, event->position());
}

void DrawingArea::mouseReleaseEvent(QMouseEvent*) {
    emit released();
}

void DrawingArea::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(CoreKeyCode(event->key()));
}

bool DrawingArea::focusNextPrevChild(bool) {
    return false;  // Tab and Backtab reach keyPressEvent
}

}  // namespace ov
