// The stored traces kept as pictures of their own give the very pixels of painting every copy
// again, through drags, zooms, line widths, erasing and loads.
#include <QtTest>
#include <cmath>
#include <string>

#include "render/canvas_tape.h"
#include "render/figure_drawing.h"
#include "render/qt/qt_canvas.h"
#include "sample_figures.h"
#include "ui/headless_app.h"

namespace ov {
namespace {

// The same program twice: once on a canvas that keeps the traces, once through a tape, which
// keeps none, so that every copy is painted again at every full redraw.
struct Twins {
    QtCanvas kept;
    QtCanvas painted;
    CanvasTape tape{painted};
    HeadlessApp a{kept};
    HeadlessApp b{tape};

    template <class Fn>
    void Both(Fn fn) {
        fn(a.app);
        fn(b.app);
    }
    bool Same() { return kept.Image() == painted.Image(); }
};

}  // namespace

class TraceLayerTest : public QObject {
    Q_OBJECT

  private slots:
    void keptTracesGiveTheSamePixels() {
        Twins t;
        const std::string file = ORVANTA_EXAMPLES "/ellipse_envelope.ovw";
        t.Both([&](AppState& app) {
            app.StartUp(641, 481);
            QVERIFY(app.LoadFile(file).Ok());
            app.SetLocus(true);
        });
        auto drag = [&](int from, int to) {
            t.Both([&](AppState& app) {
                for (int i = from; i < to; ++i)
                    app.DragPointTo(4, {-2 + 8 * std::cos(i * 0.1), 8 * std::sin(i * 0.1)});
            });
        };
        drag(0, 20);
        t.Both([](AppState& app) { app.RedrawAll(); });
        QVERIFY(t.kept.HeldTraces(KindPoint, t.a.app.figure.LociGeneration) > 0);
        QVERIFY(t.Same());

        drag(20, 35);  // appended copies: only they are painted into the kept pictures
        t.Both([](AppState& app) { app.RunCommand(MenuCommand::Keta); });
        QVERIFY(t.Same());

        t.Both([](AppState& app) { app.RunCommand(MenuCommand::ZoomIn); });
        QVERIFY(t.Same());
        t.a.dialogs.inputReplies = {"3"};
        t.b.dialogs.inputReplies = {"3"};
        t.Both([](AppState& app) { app.RunCommand(MenuCommand::Width); });
        QVERIFY(t.Same());

        t.Both([](AppState& app) { app.RunCommand(MenuCommand::LocusReset); });
        QVERIFY(t.Same());
        drag(35, 40);
        t.Both([](AppState& app) { app.RedrawAll(); });
        QVERIFY(t.Same());

        // Another file empties the stores; its traces start afresh.
        t.Both([&](AppState& app) {
            QVERIFY(app.LoadFile(ORVANTA_EXAMPLES "/nine_point_circle.ovw").Ok());
            app.SetLocus(true);
            for (int i = 0; i < 10; ++i)
                app.DragPointTo(1, {-6 + 0.3 * i, -4 + 0.2 * i});
            app.RedrawAll();
        });
        QVERIFY(t.Same());
    }

    // A full redraw after a new mapping paints each kind's copies as one batch: copies of
    // every colour and every mark crossing each other still end as painting them in order.
    void aBatchOfCrossingCopiesKeepsTheirOrder() {
        Twins t;
        t.Both([](AppState& app) {
            app.StartUp(640, 480);
            testing::BuildLargestFigure(app.figure);
            Figure& fig = app.figure;
            for (int i = 1; i <= fig.Counts[KindPoint]; ++i) {
                fig.Points[i].locusColor = static_cast<i16>(1 + i % 15);
                fig.Points[i].attr1 = static_cast<i16>(i % 6 == 5 ? MarkRings : i % 6);
            }
            for (int i = 1; i <= fig.Counts[KindLine]; ++i)
                fig.Lines[i].locusColor = static_cast<i16>(1 + (i * 7) % 15);
            for (int i = 1; i <= fig.Counts[KindCircle]; ++i)
                fig.Circles[i].locusColor = static_cast<i16>(1 + (i * 4) % 15);
            app.RedrawAll();
            app.SetLocus(true);
            for (int i = 0; i < 24; ++i)
                app.DragPointTo(1, {-4 + 3 * std::cos(i * 0.5), -3 + 2 * std::sin(i * 0.7)});
            app.RedrawAll();
        });
        QVERIFY(t.a.app.figure.LocusCount[KindLine] > 100);
        QVERIFY(t.Same());
        t.Both([](AppState& app) { app.RunCommand(MenuCommand::ZoomOut); });
        QVERIFY(t.Same());
        t.Both([](AppState& app) { app.Resize(700, 500); });
        QVERIFY(t.Same());
    }
};

}  // namespace ov

QTEST_MAIN(ov::TraceLayerTest)
#include "trace_layer_test.moc"
