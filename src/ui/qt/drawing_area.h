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

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace ov
