// The edit mode's window builds a figure from an empty start: a triangle by three clicks,
// its circumcentre, the circumcircle and an angle through the choosers; undo and redo by
// their keys; saving, and the saved file loading back to the same figure.
#include <QAction>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "io/construction_file_writer.h"
#include "model/construction_choices.h"
#include "render/viewport.h"
#include "ui/headless_app.h"
#include "ui/qt/ov_win.h"

using namespace ov;

namespace {

// The position of choice op in its menu's chooser.
int ItemOf(ChoiceMenu menu, StepOp op) {
    // item counts only the choices of the same menu, so it is op's position in that menu's
    // chooser; it is -1 when op is not there.
    int item = 0;
    for (const ConstructionChoice& c : ConstructionChoices()) {
        if (c.menu != menu) continue;
        if (c.op == op) return item;
        ++item;
    }
    return -1;
}

std::string Slurp(const QString& path) {
    // Binary mode keeps the bytes exactly as written, CRLFs included, for the byte comparison at
    // the end.
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class AuthoringWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void buildsSavesAndReloadsATriangleWithItsCircumcircle() {
        RecordingAlerts alerts;
        ScriptedDialogs dialogs;
        OVwin win(alerts, dialogs, WindowKind::Edit);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        AppState& app = win.State();
        QWidget* area = win.Area();
        // The replies are set before the action fires, so the chooser it opens takes them in
        // order.
        auto trigger = [&](const char* name, std::vector<std::optional<int>> replies) {
            dialogs.chooseReplies = std::move(replies);
            win.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        };
        auto click = [&](QPoint at) { QTest::mouseClick(area, Qt::LeftButton, {}, at); };
        const QPoint a(100, 260), b(300, 250), c(180, 80);

        // The point menu's Unknown item places free points: three clicks give A, B and C, and
        // Escape ends the placing.
        trigger("mnuConstPoint", {ItemOf(ChoiceMenu::Point, StepOp::Unknown)});
        QCOMPARE(win.Panel(4)->text(), QStringLiteral("点を置く位置をクリックしてください"));
        for (QPoint p : {a, b, c})
            click(p);
        QTest::keyClick(area, Qt::Key_Escape);
        QCOMPARE(app.figure.Counts[KindPoint], 3);
        // The leading asterisk in the title appears once the figure has changed and is gone after
        // the save.
        QCOMPARE(win.windowTitle(), QStringLiteral("*[untitled] Orvanta / win 0.1"));

        // P1 takes three points, and the first click, 2 and 1 pixels off A, still picks A; the new
        // point 4 is their circumcentre, the first step, since free points add none.
        trigger("mnuConstPoint", {ItemOf(ChoiceMenu::Point, StepOp::P1)});
        QCOMPARE(win.Panel(4)->text(), QStringLiteral("1つ目の点を選んでください"));
        for (QPoint p : {a + QPoint(2, 1), b, c})
            click(p);
        QTest::keyClick(area, Qt::Key_Escape);
        QCOMPARE(app.figure.StepCount, 1);
        // Point 4 is mapped to a pixel through the same viewport as the window, so the circle's
        // first click lands on it.
        const Viewport view = ViewportOf(app.settings, app.areaWidth, app.areaHeight);
        const PixelPos o = view.ToPixel(PosOf(app.figure.Points[4]));
        const QPoint centre(qRound(o.c), qRound(o.r));

        // C2 takes the centre, then a point the circle passes through: here A.
        trigger("mnuConstCircle", {ItemOf(ChoiceMenu::Circle, StepOp::C2)});
        click(centre);
        click(a);
        QTest::keyClick(area, Qt::Key_Escape);
        QCOMPARE(app.figure.Counts[KindCircle], 1);

        // NA3P picks B, A and C, and the middle pick is the vertex, hence the name ∠BAC.
        trigger("mnuConstMeasure", {ItemOf(ChoiceMenu::Measure, StepOp::NA3P)});
        for (QPoint p : {b, a, c})
            click(p);
        QTest::keyClick(area, Qt::Key_Escape);
        QCOMPARE(app.figure.StepCount, 3);
        QCOMPARE(QString::fromStdString(GetObjName(app.figure, {KindNumber, 1})),
                 QStringLiteral("∠BAC"));
        // The circle passes through B and C too.
        const CircleRec& circle = app.figure.Circles[1];
        for (int i : {2, 3})
            QVERIFY(std::abs(std::hypot(app.figure.Points[i].x - circle.center.x,
                                        app.figure.Points[i].y - circle.center.y) -
                             circle.radius) < 1e-9);

        // Undo and redo by their keys.
        QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Z removes the last step, the angle, so no number remains; Ctrl+Y brings it back.
        QCOMPARE(app.figure.StepCount, 2);
        QCOMPARE(app.figure.Counts[KindNumber], 0);
        QTest::keyClick(area, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(app.figure.StepCount, 3);

        // Names on the figure: a dark pixel up and right of A's mark, where its name stands.
        const QImage image = win.CanvasImage();
        bool named = false;
        // The scan looks at a 14 by 15 pixel box above and to the right of A's mark for a pure
        // black pixel.
        for (int x = a.x() + 6; x < a.x() + 20; ++x)
            for (int y = a.y() - 20; y < a.y() - 5; ++y)
                named = named || image.pixelColor(x, y) == QColor(0, 0, 0);
        QVERIFY(named);
        QAction* names = win.findChild<QAction*>(QStringLiteral("mnuShowNames"));
        QVERIFY(names->isChecked());
        // Each trigger toggles both the check mark and ShowNames.
        names->trigger();
        QVERIFY(!names->isChecked());
        QVERIFY(!app.settings.ShowNames);
        names->trigger();
        QVERIFY(app.settings.ShowNames);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("circumcircle"));
        // The name is given without an extension; the saved file and the title both carry .ovw.
        dialogs.saveReplies = {path.toStdString()};
        win.findChild<QAction*>(QStringLiteral("mnuSave"))->trigger();
        QCOMPARE(win.windowTitle(), QStringLiteral("[circumcircle.ovw] Orvanta / win 0.1"));
        const std::string saved = Slurp(path + ".ovw");

        // A second app with the same area size loads the saved file and writes it again; equal
        // bytes mean the figure survived the round trip.
        HeadlessApp other;
        other.app.StartUp(app.areaWidth, app.areaHeight);
        QCOMPARE(other.app.LoadFile((path + ".ovw").toStdString()).status, ReadResult::Status::Ok);
        std::string again;
        QVERIFY(WriteConstructionBytes(other.app.figure, again).Ok());
        QCOMPARE(again, saved);
        QCOMPARE(other.app.figure.Numbers[1].value, app.figure.Numbers[1].value);
        win.close();
    }
};

// QTEST_MAIN builds the application object that the window needs and runs the slots.
QTEST_MAIN(AuthoringWindowTest)
#include "authoring_window_test.moc"
