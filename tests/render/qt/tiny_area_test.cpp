// Drawing areas of no pixel, one pixel or two, on the Qt canvas and in a shrunk window.
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

#include "render/qt/qt_canvas.h"
#include "sample_figures.h"
#include "ui/headless_app.h"
#include "ui/qt/ov_win.h"

using namespace ov;

namespace {

// The Euler line figure, every object in a colour of its own and with a locus colour.
void ColouredEulerLine(Figure& fig) {
    testing::BuildEulerLine(fig);
    for (int i = 1; i <= fig.Counts[KindPoint]; ++i) {
        fig.Points[i].color = static_cast<i16>(1 + i % 6);
        fig.Points[i].locusColor = 12;
        fig.Points[i].attr1 = MarkCross;
    }
    for (int i = 1; i <= fig.Counts[KindLine]; ++i) {
        fig.Lines[i].color = static_cast<i16>(1 + i % 6);
        fig.Lines[i].locusColor = 13;
    }
}

}  // namespace

class TinyAreaTest : public QObject {
    Q_OBJECT

  private slots:
    // Everything a teacher does, on areas too small to show anything: the canvas keeps no
    // image or a one-pixel one, and nothing fails.
    void everyStepRunsOnAreasOfAtMostTwoPixels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("0x0") << 0 << 0;
        QTest::newRow("1x1") << 1 << 1;
        QTest::newRow("2x2") << 2 << 2;
        QTest::newRow("0x400") << 0 << 400;
        QTest::newRow("640x0") << 640 << 0;
        QTest::newRow("1x400") << 1 << 400;
        QTest::newRow("640x1") << 640 << 1;
    }
    void everyStepRunsOnAreasOfAtMostTwoPixels() {
        QFETCH(int, width);
        QFETCH(int, height);
        QtCanvas canvas;
        HeadlessApp h(canvas);
        AppState& app = h.app;
        app.StartUp(width, height);
        ColouredEulerLine(app.figure);
        app.RunCommand(MenuCommand::LocusOn);
        app.RedrawAll();
        const QSize size(width, height);
        const QSize imageSize = size.isEmpty() ? QSize(0, 0) : size;  // no image at all
        QCOMPARE(canvas.Image().size(), imageSize);
        QCOMPARE(canvas.Image().isNull(), size.isEmpty());

        app.RunCommand(MenuCommand::Deform1Pt);
        app.KeyPressed(kKeyEnter);
        QCOMPARE(app.CurrentMode(), ModeDeform);
        for (Vec2 to : {Vec2{1, 1}, Vec2{-3, 2}, Vec2{0, 0}})
            app.MousePressed(kMouseLeft, to);
        for (int key : {kKeyUp, kKeyLeft})
            app.KeyPressed(key);
        QCOMPARE(app.figure.Points[1].x, -0.5);
        QCOMPARE(app.figure.Points[1].y, 0.5);
        QVERIFY(app.figure.LocusCount[KindPoint] > 0);
        app.RunCommand(MenuCommand::ZoomIn);
        app.RunCommand(MenuCommand::ZoomOut);
        app.KeyPressed(kKeyEscape);
        QCOMPARE(canvas.Image().size(), imageSize);
        QCOMPARE(h.alerts.events.size(), std::size_t(0));

        // Back to a usable size, the figure and its traces show again.
        app.Resize(320, 240);
        const QImage& image = canvas.Image();
        QCOMPARE(image.size(), QSize(320, 240));
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(192, 192, 192)) ++ink;
        QVERIFY(ink > 100);
    }

    // A window shrunk until its drawing area is a pixel or two: the figure still loads,
    // steps and redraws, and the area maps again once the window grows.
    void aWindowShrunkToAPixelKeepsWorking_data() {
        QTest::addColumn<int>("side");
        QTest::newRow("1 pixel") << 1;
        QTest::newRow("2 pixels") << 2;
    }
    void aWindowShrunkToAPixelKeepsWorking() {
        QFETCH(int, side);
        RecordingAlerts alerts;
        ScriptedDialogs dialogs;
        OVwin win(alerts, dialogs);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        AppState& app = win.State();
        win.resize(side, win.menuBar()->height() + win.statusBar()->height() + side);
        QTRY_COMPARE(win.Area()->size(), QSize(side, side));
        QCOMPARE(app.areaWidth, side);
        QCOMPARE(app.areaHeight, side);
        QCOMPARE(app.settings.MaxOfY, (side - 1) * 0.05 / 2);

        app.LoadCommand(ORVANTA_EXAMPLES "/euler_line.ovw");
        QVERIFY(app.figure.Counts[KindPoint] > 0);
        app.RunCommand(MenuCommand::LocusOn);
        app.DragPointTo(1, {2, 2});
        app.KeyStep(1, kKeyUp);
        QCOMPARE(app.figure.Points[1].y, 2.5);
        QTest::mouseClick(win.Area(), Qt::LeftButton, {}, QPoint(0, 0));
        QTest::mouseClick(win.Area(), Qt::RightButton, {}, QPoint(0, 0));
        QCoreApplication::processEvents();
        QCOMPARE(win.CanvasImage().size(), QSize(side, side));
        QCOMPARE(win.Area()->grab().toImage().size(), QSize(side, side));

        win.resize(500, 400);
        QTRY_VERIFY(win.Area()->height() > 100);
        QCOMPARE(app.areaHeight, win.Area()->height());
        QCOMPARE(win.CanvasImage().size(), win.Area()->size());
        QCOMPARE(app.settings.MaxOfY, (app.areaHeight - 1) * 0.05 / 2);
        QVERIFY(alerts.events.empty());
    }
};

QTEST_MAIN(TinyAreaTest)
#include "tiny_area_test.moc"
