// The drawing area: it shows the window's canvas, follows resizes and repaints what changed.
#include <QPaintEvent>
#include <QtTest>

#include "render/figure_drawing.h"
#include "ui/qt/ov_win.h"

using namespace ov;

namespace {

// The grey background that every pixel count and the corner check below compare against;
// windowSizeAndPlace checks the same colour at the centre of an empty area.
const QColor kBack(192, 192, 192);

// Notes the rectangles the drawing area is asked to paint.
class PaintProbe : public QObject {
  public:
    // Only paint events are recorded. Returning false passes every event on to the area, so the
    // probe only watches and the area still paints as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
    QList<QRect> rects;
};

// The grabbed widget and the canvas image are both converted to RGB32 before comparing, so the
// result depends on their pixels and not on how each image stores them.
QImage Shown(QWidget* area) {
    return area->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class DrawingAreaTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test. A shown and exposed window makes the paint events and grabs below act
    // on a real on-screen area.
    void init() {
        win = std::make_unique<OVwin>(alerts, dialogs);
        win->show();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
    }
    void cleanup() { win.reset(); }

    void showsTheFigureOfALoadedFile() {
        win->State().LoadCommand(ORVANTA_TEST_DATA "/triangle_newer.ovw");
        // Lets pending events run so that the load has been drawn before the canvas is read.
        QCoreApplication::processEvents();
        const QImage& picture = win->CanvasImage();
        QCOMPARE(picture.size(), win->Area()->size());
        QCOMPARE(picture.pixelColor(0, 0), kBack);
        // Counts the pixels that differ from the background. More than 100 means the figure was
        // drawn, not just a cleared canvas.
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != kBack) ++ink;
        QVERIFY(ink > 100);
        QCOMPARE(Shown(win->Area()), picture.convertToFormat(QImage::Format_RGB32));
        QVERIFY(alerts.events.empty());
    }

    void aResizeMapsTheNewSize() {
        win->resize(600, 500);
        QCoreApplication::processEvents();
        DrawingArea* area = win->Area();
        QCOMPARE(win->CanvasImage().size(), area->size());
        // The half-width of the view in figure units is (width − 1) × 0.05 / 2; for example, a
        // 601-pixel-wide area gives 600 × 0.05 / 2 = 15.
        QCOMPARE(win->State().settings.MaxOfX, (area->width() - 1) * 0.05 / 2);
        QCOMPARE(Shown(area), win->CanvasImage().convertToFormat(QImage::Format_RGB32));
    }

    void onlyWhatAnEventPaintedIsRepainted() {
        QCoreApplication::processEvents();
        PaintProbe probe;
        win->Area()->installEventFilter(&probe);
        Canvas& canvas = win->State().GetCanvas();
        canvas.Line({0, 0}, {1, 1}, {255, 0, 0});  // about 20 by 20 pixels
        // Waits for the event loop, because the repaint that the line asks for arrives as a later
        // paint event and not inside Line().
        QTRY_VERIFY(!probe.rects.isEmpty());
        // Repaints go by tiles of 32 pixels: the line touches at most two each way.
        for (const QRect& r : probe.rects)
            QVERIFY2(r.width() <= 64 && r.height() <= 64,
                     qPrintable(QStringLiteral("%1x%2").arg(r.width()).arg(r.height())));
        QCOMPARE(Shown(win->Area()), win->CanvasImage().convertToFormat(QImage::Format_RGB32));

        // A full redraw repaints the whole area.
        probe.rects.clear();
        win->State().RedrawAll();
        QTRY_VERIFY(!probe.rects.isEmpty());
        // The last rectangle is the one checked, since a redraw may be delivered after other paint
        // events.
        QCOMPARE(probe.rects.last(), win->Area()->rect());
        win->Area()->removeEventFilter(&probe);
    }

  private:
    RecordingAlerts alerts;
    ScriptedDialogs dialogs;
    // The window is rebuilt in init and dropped in cleanup, while alerts and dialogs live as long
    // as the test object.
    std::unique_ptr<OVwin> win;
};

QTEST_MAIN(DrawingAreaTest)
#include "drawing_area_test.moc"
