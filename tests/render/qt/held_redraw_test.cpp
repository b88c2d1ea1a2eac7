// A picture drawn with its drawing held back until the last full redraw is the picture drawn
// in full: every gallery figure, its names shown, traced while a point is dragged around; so is
// one whose figure was loaded and dragged before its canvas existed.
#include <QDir>
#include <QtTest>
#include <optional>

#include "render/qt/qt_canvas.h"
#include "render/redraw_gate.h"
#include "ui/headless_app.h"

using namespace ov;

namespace {

// Full: every call drawn. Held: the gate holds until the last full redraw. Late: besides, the
// canvas comes only just before that redraw. Still: besides, the canvas keeps no pictures of
// the traces, as for a picture drawn once.
enum class Gate { Full, Held, Late, Still };

// Loads file and drags each of the first points around a small circle with the locus switch
// on, then redraws in full; with a gate, only that redraw and what follows is passed on.
QImage Draw(const QString& file, int lineWidth, Gate mode) {
    const bool held = mode != Gate::Full;
    std::optional<QtCanvas> canvas;
    std::optional<RedrawGate> gateSlot;
    RedrawGate& gate = mode == Gate::Late || mode == Gate::Still
                           ? gateSlot.emplace()
                           : gateSlot.emplace(canvas.emplace());
    HeadlessApp s(gate);
    AppState& app = s.app;
    if (held) gate.Hold();
    app.StartUp(640, 480);
    app.settings.ShowNames = true;
    if (app.LoadFile(file.toStdString()).status != ReadResult::Status::Ok) return {};
    // Not the canvas's own sizes, so that a size the gate failed to pass on would show.
    app.settings.FontSize = 12;
    app.settings.LineWidth = static_cast<i16>(lineWidth);
    app.SetLocus(true);
    for (i16 point = 1; point <= 3; ++point)
        for (int k = 0; k <= 12; ++k)
            app.DragPointTo(point, {std::cos(k * 0.5) * 2, std::sin(k * 0.5) * 2});
    if (mode == Gate::Late || mode == Gate::Still) {
        gate.Attach(canvas.emplace());
        canvas->KeepTraces(mode != Gate::Still);
    }
    if (held) gate.OpenAtNextClear();
    app.RedrawAll();
    // A drag after the redraw is drawn on it as usual.
    app.DragPointTo(1, {0.5, -0.5});
    return canvas->Image().copy();
}

}  // namespace

class HeldRedrawTest : public QObject {
    Q_OBJECT

  private slots:
    void heldDrawingEndsAsTheFullPicture_data() {
        QTest::addColumn<QString>("file");
        const QDir examples(QStringLiteral(ORVANTA_EXAMPLES));
        for (const QString& name : examples.entryList({QStringLiteral("*.ovw")}, QDir::Files))
            QTest::newRow(qPrintable(name)) << examples.filePath(name);
    }
    void heldDrawingEndsAsTheFullPicture() {
        QFETCH(QString, file);
        // One-pixel strokes are set pixel by pixel, wider ones by the painter.
        for (int width : {1, 2}) {
            const QImage full = Draw(file, width, Gate::Full);
            QVERIFY(!full.isNull());
            QCOMPARE(Draw(file, width, Gate::Held), full);
            QCOMPARE(Draw(file, width, Gate::Late), full);
            QCOMPARE(Draw(file, width, Gate::Still), full);
        }
    }
};

QTEST_MAIN(HeldRedrawTest)
#include "held_redraw_test.moc"
