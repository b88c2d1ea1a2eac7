// The drawing area of the main window: shows the canvas's picture, reports its size, the mouse
// and the keys.
#pragma once

#include <QWidget>

#include "render/qt/qt_canvas.h"

namespace ov {

// The core's key code of a Qt key: 13 Enter, 27 Escape, 37 to 40 the arrows, 0 for the rest.
int CoreKeyCode(int qtKey);
// Held buttons as the core's bit set: 1 left, 2 right.
int CoreButtons(Qt::MouseButtons buttons);

// Everything is painted on the canvas; a paint event only copies the part of its picture
// that needs showing. The area takes the keyboard focus and keeps it: Tab moves no focus, so
// every key press is the figure's.
class DrawingArea : public QWidget {
    Q_OBJECT
  public:
    // The canvas must outlive the area.
    explicit DrawingArea(QtCanvas& canvas, QWidget* parent = nullptr);

  signals:
    void resized(int width, int height);
    // Buttons as the core's bit set, held at the time; positions in pixels of the area.
    void pressed(int buttons, QPointF position);
    // A pointer move with at least one button held (moves without one are not tracked).
    void moved(int buttons, QPointF position);
    // A button let go.
    void released();
    // Every key press, with the core's key code.
    void keyPressed(int key);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    QtCanvas& canvas_;
};

}  // namespace ov
