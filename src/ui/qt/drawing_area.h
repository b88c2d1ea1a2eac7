// The drawing area of the main window: a white surface that reports its size.
#pragma once

#include <QWidget>

namespace ov {

class DrawingArea : public QWidget {
    Q_OBJECT
  public:
    explicit DrawingArea(QWidget* parent = nullptr);

  signals:
    void resized(int width, int height);
    // Buttons as a bit set, 1 left and 2 right; the position in pixels of the area.
    void pressed(int buttons, QPointF position);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace ov
