// The Qt canvas: mapping, line width, text, erasing by painting over, dirty pixels, huge input.
#include <QFontInfo>
#include <QFontMetricsF>
#include <QtTest>
#include <cmath>
#include <limits>

#include "engine/recompute.h"
#include "render/figure_drawing.h"
#include "render/huge_lines.h"
#include "render/qt/qt_canvas.h"
#include "render/value_panel.h"
#include "sample_figures.h"
#include "ui/frames.h"
#include "ui/headless_app.h"

using namespace ov;

namespace {

const QColor kBack(192, 192, 192);
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// The canvas with the window's mapping of a w x h area at the default scale.
Viewport Map(QtCanvas& canvas, int w = 641, int h = 481) {
    Settings s;
    const Viewport v = SetScreen(s, w, h);
    canvas.SetViewport(v);
    return v;
}

QPoint PixelAt(const Viewport& v, Vec2 world) {
    const PixelPos p = v.ToPixel(world);
    return {PixelRound(p.c), PixelRound(p.r)};
}

int CountNot(const QImage& image, const QColor& c) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != c) ++n;
    return n;
}

// Pixels of one row or column that are not background.
int InkAlongRow(const QImage& image, int y, int x0, int x1) {
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        if (image.pixelColor(x, y) != kBack) ++n;
    return n;
}

// Every pixel that differs between the images lies in r.
bool ChangesWithin(const QImage& before, const QImage& after, const QRect& r) {
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !r.contains(x, y)) return false;
    return true;
}

bool ChangesWithin(const QImage& before, const QImage& after, const QRegion& r) {
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) && !r.contains(QPoint(x, y))) return false;
    return true;
}

qint64 AreaOf(const QRegion& r) {
    qint64 area = 0;
    for (const QRect& rect : r)
        area += qint64(rect.width()) * rect.height();
    return area;
}

// Points of every mark type and colour, so that erasing meets each shape.
void VaryTheMarks(Figure& fig) {
    const i16 marks[] = {MarkPixel,    MarkCross, MarkCircle,    MarkSquare,    MarkFilledSquare,
                         MarkTriangle, MarkRings, MarkSmallRing, MarkRingCross, MarkRingBar};
    for (int i = 1; i <= fig.Counts[KindPoint]; ++i) {
        fig.Points[i].attr1 = marks[i % std::size(marks)];
        fig.Points[i].color = static_cast<i16>(1 + i % 15);
    }
    SetObjName(fig, {KindNumber, 1}, "距離(直線a, 直線b)");
    SetObjName(fig, {KindNumber, 2}, "∠ABC");
    SetObjName(fig, {KindNumber, 3}, "ΔABC");
}

}  // namespace

class QtCanvasTest : public QObject {
    Q_OBJECT

  private slots:
    void writesInTheJapaneseFixedPitchFont() {
        QtCanvas canvas;
        QCOMPARE(QFontInfo(canvas.Font()).family(), QStringLiteral("IPAGothic"));
        QCOMPARE(canvas.Font().styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    }

    void theImageTakesTheViewportSizeOnlyWhenItChanges() {
        QtCanvas canvas;
        const Viewport v = Map(canvas, 641, 481);
        QCOMPARE(canvas.Image().size(), QSize(641, 481));
        QCOMPARE(CountNot(canvas.Image(), kBack), 0);
        canvas.Line({-5, 0}, {5, 0}, kRed);
        const QPoint mid = PixelAt(v, {0, 0});

        // A new scale of the same area keeps the picture until the next clear.
        canvas.SetViewport({641, 481, v.maxX * 2, v.maxY * 2});
        QCOMPARE(canvas.Image().pixelColor(mid), QColor(255, 0, 0));

        Map(canvas, 320, 200);
        QCOMPARE(canvas.Image().size(), QSize(320, 200));
        QCOMPARE(CountNot(canvas.Image(), kBack), 0);
    }

    void marksLandOnTheMappedPixel() {
        QtCanvas canvas;
        const Viewport v = Map(canvas);
        canvas.Pixel({2, 3}, kRed);
        const QPoint at = PixelAt(v, {2, 3});
        const QImage& image = canvas.Image();
        QCOMPARE(image.pixelColor(at), QColor(255, 0, 0));
        QCOMPARE(CountNot(image, kBack), 1);

        // A square outline from corner pixel to corner pixel, and the filled one.
        canvas.Rect({-5, -5}, {-4, -4}, kBlue);
        const QPoint lo = PixelAt(v, {-5, -5}), hi = PixelAt(v, {-4, -4});
        QCOMPARE(canvas.Image().pixelColor(lo), QColor(0, 0, 255));
        QCOMPARE(canvas.Image().pixelColor(hi), QColor(0, 0, 255));
        QCOMPARE(canvas.Image().pixelColor(hi + QPoint(1, -1)), kBack);
        QCOMPARE(canvas.Image().pixelColor((lo + hi) / 2), kBack);
        canvas.FillRect({-5, -5}, {-4, -4}, kBlue);
        QCOMPARE(canvas.Image().pixelColor((lo + hi) / 2), QColor(0, 0, 255));
        QCOMPARE(canvas.Image().pixelColor(hi + QPoint(1, -1)), kBack);
    }

    void theLineWidthAppliesToEveryStrokeAndMark() {
        for (int width : {1, 3}) {
            QtCanvas canvas;
            const Viewport v = Map(canvas);
            canvas.SetLineWidth(width);
            canvas.Line({-10, 0}, {10, 0}, kRed);
            canvas.Circle({0, 0}, 5, kRed);
            canvas.Pixel({-12, 8}, kRed);
            const QImage& image = canvas.Image();
            const QPoint x = PixelAt(v, {-8, 0}), c = PixelAt(v, {0, 0});
            const QPoint dot = PixelAt(v, {-12, 8});
            int across = 0;  // the horizontal line, crossed upright
            for (int y = x.y() - 8; y <= x.y() + 8; ++y)
                if (image.pixelColor(x.x(), y) != kBack) ++across;
            QCOMPARE(across, width);
            // The circle's outline, crossed along the row of its centre on the right.
            QCOMPARE(InkAlongRow(image, c.y() - 20, c.x() + 50, c.x() + 150), width);
            QCOMPARE(InkAlongRow(image, dot.y(), dot.x() - 5, dot.x() + 5), width);
        }
    }

    void writingTextAdvancesAndEndsLines() {
        QtCanvas pieces, whole;
        const Viewport v = Map(pieces);
        Map(whole);
        const Vec2 at{-10, 5};
        pieces.SetCursor(at);
        pieces.WriteText("AB", false);
        pieces.WriteText("距離", true);
        pieces.WriteText("=3", false);

        whole.SetCursor(at);
        whole.WriteText("AB距離", false);
        const QFontMetricsF fm(whole.Font(), &whole.Image());
        const PixelPos start = v.ToPixel(at);
        whole.SetCursor(v.ToWorld({start.c, start.r + fm.lineSpacing()}));
        whole.WriteText("=3", false);
        QVERIFY(CountNot(whole.Image(), kBack) > 0);
        QCOMPARE(pieces.Image(), whole.Image());
    }

    // Text is set from each glyph's pixels without the painter: the pixels must be the ones
    // the painter sets for the same text, at every font size, cut at the picture's edges.
    void textSetsThePixelsThePainterSets_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("text");
        for (int points : {6, 9, 13, 40, 100})
            for (const char* text : {"AB 12.50", "∠ABC = 45.00°", "円Kの半径/NM = 2", "gjpq|"})
                QTest::addRow("%d pt, %s", points, text) << points << QString::fromUtf8(text);
    }
    void textSetsThePixelsThePainterSets() {
        QFETCH(int, points);
        QFETCH(QString, text);
        QtCanvas canvas;
        const Viewport v = Map(canvas);
        canvas.SetFontSize(points);
        const QImage background = canvas.Image();
        QImage expected = background;
        QFont font = canvas.Font();
        font.setPixelSize(points);
        const int ascent = qRound(QFontMetricsF(canvas.Font(), &expected).ascent());
        const QFontMetricsF fm(font);
        // Inside, and across the left, right and bottom edges.
        const QList<QPoint> places = {{30, 40},
                                      {-5, 100},
                                      {641 - int(fm.horizontalAdvance(text) / 2), 200},
                                      {200, 481 - int(fm.height() / 2)}};
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QColor(255, 0, 0));
        canvas.SetTextColor(kRed);
        for (const QPoint& at : places) {
            canvas.SetCursor(v.ToWorld({double(at.x()), double(at.y())}));
            canvas.WriteText(text.toStdString(), false);
            painter.drawText(QPoint(at.x(), at.y() + ascent), text);
        }
        painter.end();
        QVERIFY(canvas.Image() != background);
        QCOMPARE(canvas.Image(), expected);
    }

    // What a drag step does to the panel: the previous values painted over in the background
    // colour, then every line written again. Afterwards it must read as if freshly drawn.
    void thePanelRepaintShowsOnlyTheNewValues_data() {
        QTest::addColumn<double>("points");
        for (double p : {9.0, 10.0, 11.0, 12.0, 16.0})
            QTest::newRow(qPrintable(QString::number(p))) << p;
    }
    void thePanelRepaintShowsOnlyTheNewValues() {
        QFETCH(double, points);
        Figure fig;
        testing::BuildLargestFigure(fig);
        VaryTheMarks(fig);
        RecordingAlerts alerts;
        RecomputeForRedraw(fig, alerts);
        Settings s;
        s.FontSize = points;
        s.MeasureDigits = 4;

        QtCanvas dragged, fresh;
        for (QtCanvas* c : {&dragged, &fresh}) {
            c->SetViewport(SetScreen(s, 641, 481));
            c->SetFontSize(points);
        }
        DrawValuePanel(fig, {dragged, s, alerts});
        for (int i = 1; i <= fig.Counts[KindNumber]; ++i)
            fig.Numbers[i].value = fig.PrevNumbers[i].value * 1.7 + 0.123;
        DrawValuePanel(fig, {dragged, s, alerts});

        // The new values drawn from scratch.
        fig.PrevNumbers = fig.Numbers;
        DrawValuePanel(fig, {fresh, s, alerts});
        QVERIFY(CountNot(fresh.Image(), kBack) > 1000);
        QCOMPARE(dragged.Image(), fresh.Image());
    }

    // Drawing every object and the panel again in the background colour removes every pixel.
    void erasingTheFigureLeavesOnlyBackground_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("points");
        QTest::newRow("width 1") << 1 << 9.0;
        QTest::newRow("width 2, 12 pt") << 2 << 12.0;
        QTest::newRow("width 5, 16 pt") << 5 << 16.0;
    }
    void erasingTheFigureLeavesOnlyBackground() {
        QFETCH(int, width);
        QFETCH(double, points);
        QtCanvas canvas;
        HeadlessApp h(canvas);
        AppState& app = h.app;
        app.StartUp(641, 481);
        app.settings.LineWidth = static_cast<i16>(width);
        app.settings.FontSize = points;
        app.settings.MeasureDigits = 3;
        testing::BuildLargestFigure(app.figure);
        VaryTheMarks(app.figure);
        app.RedrawAll();
        QVERIFY(CountNot(canvas.Image(), kBack) > 2000);
        QVERIFY(h.alerts.events.empty());

        const Figure& fig = app.figure;
        for (i16 kind : {KindPoint, KindLine, KindCircle})
            for (i16 i = 1; i <= fig.Counts[kind]; ++i)
                DrawObject(fig, {kind, i}, StyleErase, app.Draw());
        canvas.SetTextColor(kBackground);
        DrawValuePanel(fig, app.Draw());
        QCOMPARE(CountNot(canvas.Image(), kBack), 0);
    }

    void theDirtyRectangleHoldsEverythingPainted() {
        QtCanvas canvas;
        const Viewport v = Map(canvas);
        int calls = 0;
        canvas.SetOnDirty([&calls] { ++calls; });
        canvas.TakeDirty();
        canvas.SetLineWidth(4);
        canvas.SetFontSize(14);
        canvas.SetTextColor(kBlue);

        const std::function<void()> steps[] = {
            [&] {
                canvas.Line({-3, -2}, {4, 5}, kRed);
            },
            [&] {
                canvas.Line({-100, 11}, {100, 11.5}, kRed);
            },  // cut at both ends
            [&] {
                canvas.Circle({10, -6}, 3, kBlue);
            },
            [&] {
                canvas.Circle({0, 0}, 14, kBlue);
            },  // partly outside
            [&] {
                canvas.FillRect({-15, -11}, {-14, -10}, kRed);
            },
            [&] {
                canvas.Rect({14, 10}, {15.9, 11.9}, kRed);
            },  // up to the corner
            [&] {
                canvas.Pixel({-0.5, 0.5}, kBlue);
            },
            [&] {
                canvas.SetCursor({-16, -8});
                canvas.WriteText(" 1:距離(直線a, 直線b) =  3.14", true);
                canvas.WriteText("∠ABC", false);
            },
        };
        int step = 0;
        for (const auto& paint : steps) {
            const QImage before = canvas.Image().copy();
            paint();
            const QRect dirty = canvas.TakeDirty();
            const QImage& after = canvas.Image();
            QVERIFY2(after != before, qPrintable(QString::number(step)));
            QVERIFY2(ChangesWithin(before, after, dirty), qPrintable(QString::number(step)));
            QVERIFY2(dirty.width() < v.widthPx || dirty.height() < v.heightPx,
                     qPrintable(QString::number(step)));
            ++step;
        }
        QCOMPARE(calls, step);  // once each time the record went from empty to something
        QCOMPARE(canvas.TakeDirty(), QRect());

        canvas.Clear(kBackground);
        QCOMPARE(canvas.TakeDirty(), QRect(0, 0, v.widthPx, v.heightPx));
    }

    // The region to repaint holds every changed pixel. When rectangles are dear it is the
    // bounding rectangle; when they are cheap it follows a slanted line by rows of tiles, far
    // more closely than its bounding box. At the window's price a compact change stays one
    // rectangle and the line does not.
    void theRepaintRegionHoldsEveryChangeAtTheLeastCost() {
        constexpr qint64 kDear = qint64(1) << 40, kWindowPrice = 3000;
        for (const qint64 rectCost : {qint64(0), kWindowPrice, kDear}) {
            QtCanvas canvas;
            const Viewport v = ViewportOf(Settings{}, 641, 481);
            canvas.SetViewport(v);
            canvas.Clear(kBackground);
            canvas.TakeDirty();
            const std::vector<std::function<void()>> steps{
                [&] {
                    canvas.Line({-16, -12}, {16, 12}, kRed);
                },
                [&] {
                    canvas.Line({-20, 3}, {20, -1}, kBlue);
                },
                [&] {
                    canvas.Circle({2, 1}, 1.5, kRed);
                },
                [&] {
                    canvas.FillRect({-15, -11}, {-14, -10}, kRed);
                },
                [&] {
                    canvas.SetCursor({-16, -8});
                    canvas.WriteText(" 1:距離(直線a, 直線b) =  3.14", true);
                },
            };
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const QString what = QStringLiteral("cost %1, step %2").arg(rectCost).arg(i);
                const QImage before = canvas.Image().copy();
                steps[i]();
                const QRegion region = canvas.TakeRepaintRegion(rectCost);
                QVERIFY2(ChangesWithin(before, canvas.Image(), region), qPrintable(what));
                QVERIFY(canvas.TakeRepaintRegion(rectCost).isEmpty());
                const bool line = i == 0, compact = i >= 2;
                if (rectCost == kDear || (rectCost == kWindowPrice && compact))
                    QVERIFY2(region.rectCount() == 1, qPrintable(what));
                if (rectCost != kDear && line) {
                    QVERIFY2(AreaOf(region) * 4 < qint64(v.widthPx) * v.heightPx, qPrintable(what));
                    // Rows of tiles: Qt clips a repaint to taller rectangles very slowly.
                    for (const QRect& r : region)
                        QVERIFY2(r.height() <= 32, qPrintable(what));
                }
            }
        }
    }

    // Strokes whose coordinates are far too large for Qt: nothing hangs or fails, and the
    // picture holds only the background and the drawing colour.
    void hugeCoordinatesNeverReachQt_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("width 1") << 1;
        QTest::newRow("width 4") << 4;
    }
    void hugeCoordinatesNeverReachQt() {
        QFETCH(int, width);
        constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
        QtCanvas canvas;
        Settings s;
        s.LineWidth = static_cast<i16>(width);
        RecordingAlerts alerts;
        canvas.SetViewport(SetScreen(s, 641, 481));
        canvas.SetLineWidth(width);
        const DrawTarget t{canvas, s, alerts};

        for (i16 kind : {0, 1, 2, 3})
            DrawLine(testing::FarLine(kind, 12), t);
        DrawLine(testing::OverflowingRay(12), t);
        LineRec level = testing::FarLine(1, 12);  // level, through the largest doubles
        level.p1 = {-std::numeric_limits<double>::max(), 1};
        level.p2 = {std::numeric_limits<double>::max(), 1};
        DrawLine(level, t);

        canvas.Line({1e300, -1e300}, {-1e300, 1e300}, kRed);
        canvas.Line({kNaN, 0}, {1, 1}, kRed);
        canvas.Rect({-1e300, -1e300}, {1e300, 1e300}, kRed);
        canvas.Pixel({1e300, 0}, kRed);
        canvas.Circle({1e300, 0}, 1e300, kRed);
        canvas.Circle({0, 1e7 * s.dp}, 1e7 * s.dp - 3, kRed);  // ten million pixels round
        canvas.SetCursor({1e300, -1e300});
        canvas.WriteText("far away", true);

        const QImage& image = canvas.Image();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                QVERIFY2(c == kBack || c == QColor(255, 0, 0),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                if (c != kBack) ++red;
            }
        QVERIFY(red > 0);
        // The level line runs across the whole area, one row above the middle.
        const QPoint level1 = PixelAt(ViewportOf(s, 641, 481), {0, 1});
        QCOMPARE(InkAlongRow(image, level1.y(), 0, 640), 641);
        QVERIFY(alerts.events.empty());
    }
};

QTEST_MAIN(QtCanvasTest)
#include "qt_canvas_test.moc"
