// The drawing area of the main window: shows the canvas's picture and reports its size.
#pragma once

#include <QWidget>

#include "platform/qt/qt_canvas.h"

namespace ov {

// Everything is painted on the canvas; a paint event only copies the part of its picture
// that needs showing.
class DrawingArea : public QWidget {
    Q_OBJECT
  public:
    // The canvas must outlive the area.
    explicit DrawingArea(QtCanvas& canvas, QWidget* parent = nullptr);

  signals:
    void resized(int width, int height);
    // Buttons as a bit set, 1 left and 2 right; the position in pixels of the area.
    void pressed(int buttons, QPointF position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QtCanvas& canvas_;
};

}  // namespace ov
