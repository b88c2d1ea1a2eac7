// The real window end to end: a figure loaded through the open dialog, a point chosen and
// dragged with the mouse and the keys, traces, zoom and resize, the keyboard focus, the
// pointer shapes and the menu commands, checked in the core and in the pixels on screen.
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>
#include <cmath>

#include "render/viewport.h"
#include "ui/dragging.h"
#include "ui/qt/ov_win.h"

using namespace ov;

namespace {

const QColor kBack(192, 192, 192);
const QColor kRed(255, 0, 0);  // palette entry 12, the points' colour in the ellipse figure
const QString kEllipse = QStringLiteral(ORVANTA_EXAMPLES "/ellipse_envelope.ovw");
// Points of the ellipse figure: O, Q and A free, P on the circle K about O through Q, X where
// the perpendicular bisector of AP meets OP. X runs on the ellipse with foci O and A.
constexpr i16 kO = 1, kA = 3, kP = 4, kX = 5;
constexpr double kRadiusK = 8;

// Notes the pointer over the drawing area whenever a dialog is asked.
class ProbeDialogs : public ScriptedDialogs {
  public:
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override {
        Note();
        return ScriptedDialogs::InputBox(prompt, title, defaultText);
    }
    std::string OpenFile() override {
        Note();
        return ScriptedDialogs::OpenFile();
    }
    QWidget* area = nullptr;
    QList<Qt::CursorShape> pointers;

  private:
    void Note() { pointers.push_back(area->cursor().shape()); }
};

// Counts the refreshes and notes the pointer while a file is read.
class ProbeWin : public OVwin {
  public:
    using OVwin::OVwin;
    void SetCaption(std::string_view text) override {
        OVwin::SetCaption(text);
        ++refreshes;
    }
    void SetPanel(int n, std::string_view text) override {
        OVwin::SetPanel(n, text);
        // Reading the file redraws, and so writes panel 2, in the load mode.
        if (n == 2 && State().CurrentMode() == ModeLoadExample)
            readingPointers.push_back(Area()->cursor().shape());
    }
    int refreshes = 0;
    QList<Qt::CursorShape> readingPointers;
};

Vec2 At(const PointRec& p) {
    return {p.x, p.y};
}

// The pixel of the drawing area that shows world position w.
QPoint PixelOf(const AppState& app, Vec2 w) {
    const PixelPos p = ViewportOf(app.settings, app.areaWidth, app.areaHeight).ToPixel(w);
    return {PixelRound(p.c), PixelRound(p.r)};
}

// Where a pointer at pixel q puts a free point: the world position in single precision.
Vec2 PointerWorld(const AppState& app, QPoint q) {
    const Vec2 w = ViewportOf(app.settings, app.areaWidth, app.areaHeight)
                       .ToWorld({double(q.x()), double(q.y())});
    // The core's own narrowing: GCC 12 at -O2 drops a pair of casts to float written here.
    return {PointerCoord(w.x), PointerCoord(w.y)};
}

// The middles of the left and top edges of a square point mark (5 pixels from its centre)
// at w; the segment AP leaves A to the right, and traces of X lie below A.
QList<QPoint> SquareEdges(const AppState& app, Vec2 w) {
    const double a = 5 * app.settings.dp;
    return {PixelOf(app, {w.x - a, w.y}), PixelOf(app, {w.x, w.y + a})};
}

// What the screen shows of the drawing area: the window's backing store, which holds only
// what the window has repainted.
QImage OnScreen(OVwin& win) {
    const QImage all = win.screen()->grabWindow(win.winId()).toImage();
    const QRect area(win.Area()->mapTo(&win, QPoint()), win.Area()->size());
    return all.copy(area).convertToFormat(QImage::Format_RGB32);
}

QImage Picture(OVwin& win) {
    return win.CanvasImage().convertToFormat(QImage::Format_RGB32);
}

// Once the window's repaints are through, the screen shows the canvas's picture: nothing
// stale is left where an event painted.
#define VERIFY_SHOWN(win)                                                          \
    QVERIFY2(QTest::qWaitFor([&] { return OnScreen(win) == Picture(win); }, 2000), \
             "the screen shows stale pixels")

void CheckColour(const QImage& image, const QList<QPoint>& pixels, const QColor& want,
                 const char* what) {
    for (const QPoint& q : pixels) {
        QVERIFY2(image.rect().contains(q), what);
        QVERIFY2(image.pixelColor(q) == want, qPrintable(QStringLiteral("%1 at %2,%3: %4")
                                                             .arg(what)
                                                             .arg(q.x())
                                                             .arg(q.y())
                                                             .arg(image.pixelColor(q).name())));
    }
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
  public:
    void Watch(QWidget* w) {
        w->installEventFilter(this);
        counts[w] = 0;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts[watched];
        return false;
    }
    int Total() const {
        int n = 0;
        for (int c : counts)
            n += c;
        return n;
    }
    void Reset() {
        for (int& c : counts)
            c = 0;
    }
    QHash<QObject*, int> counts;
};

QList<i16> Stack(const AppState& app) {
    QList<i16> modes;
    for (int i = 0; i <= app.modes.ModeTop; ++i)
        modes.push_back(app.modes.Entries[i]);
    return modes;
}

}  // namespace

class DragWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        alerts = std::make_unique<RecordingAlerts>();
        dialogs = std::make_unique<ProbeDialogs>();
        win = std::make_unique<ProbeWin>(*alerts, *dialogs);
        dialogs->area = win->Area();
        win->show();
        win->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(win.get()));
    }
    void cleanup() {
        win.reset();
        dialogs.reset();
        alerts.reset();
    }

    void dragsAPointThroughTheWindow() {
        AppState& app = win->State();
        DrawingArea* area = win->Area();
        QCOMPARE(QApplication::focusWidget(), area);
        QCOMPARE(area->cursor().shape(), Qt::ArrowCursor);

        // A click on the empty figure loads through the open dialog: the arrow while it is
        // open, the wait cursor while the file is read.
        dialogs->openReplies = {kEllipse.toStdString()};
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(dialogs->pointers, QList<Qt::CursorShape>{Qt::ArrowCursor});
        QVERIFY(!win->readingPointers.isEmpty());
        for (Qt::CursorShape s : win->readingPointers)
            QCOMPARE(s, Qt::WaitCursor);
        QCOMPARE(area->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(app.figure.Counts[KindPoint], 5);
        QCOMPARE(win->Panel(2)->text(), QStringLiteral("ellipse_envelope.ovw"));
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("標準"));
        QCOMPARE(Stack(app), (QList<i16>{2, 2}));
        VERIFY_SHOWN(*win);
        const Vec2 oldA = At(app.figure.Points[kA]);
        CheckColour(Picture(*win), SquareEdges(app, oldA), kRed, "A before the drag");

        // "1点を動かす": O, the first movable point, is offered.
        win->findChild<QAction*>(QStringLiteral("mnuDeform1Pt"))->trigger();
        QCOMPARE(Stack(app), (QList<i16>{2, 2, 6, 13}));
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("選択"));
        QCOMPARE(win->Panel(4)->text(), QStringLiteral("点O"));
        QCOMPARE(win->Panel(4)->frameShadow(), QFrame::Raised);
        QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);

        // A click near A offers A; Enter, as the window system delivers it, confirms.
        QTest::mouseClick(area, Qt::LeftButton, {}, PixelOf(app, oldA) + QPoint(2, 1));
        QCOMPARE(win->Panel(4)->text(), QStringLiteral("点A"));
        QCOMPARE(app.selection.SelPos, 3);
        QCOMPARE(app.CurrentMode(), ModeSelect);
        VERIFY_SHOWN(*win);
        QTest::keyClick(win->windowHandle(), Qt::Key_Return);
        QCOMPARE(Stack(app), (QList<i16>{2, 2, 6}));
        QCOMPARE(app.settings.DragPoint, kA);
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("変形"));
        QCOMPARE(win->Panel(4)->text(), QString());
        QCOMPARE(win->Panel(4)->frameShape(), QFrame::NoFrame);
        QCOMPARE(area->cursor().shape(), Qt::OpenHandCursor);

        // Traces on by a click on panel 3, which shows a hand as panel 2 does.
        QCOMPARE(win->Panel(2)->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(win->Panel(3)->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(win->Panel(3), Qt::LeftButton);
        QCOMPARE(app.settings.LocusSW, kTrue);
        QCOMPARE(win->Panel(3)->text(), QStringLiteral("軌"));
        QCOMPARE(app.figure.LocusCount[KindPoint], 0);

        // Press on A and drag it 40 pixels up in four moves with the left button held.
        const QPoint start = PixelOf(app, oldA);
        QTest::mousePress(area, Qt::LeftButton, {}, start);
        QCOMPARE(area->cursor().shape(), Qt::ClosedHandCursor);
        QCOMPARE(At(app.figure.Points[kA]).x, PointerWorld(app, start).x);
        int traces = app.figure.LocusCount[KindPoint];
        QPoint end = start;
        for (int step = 1; step <= 4; ++step) {
            end = start - QPoint(0, 10 * step);
            QTest::mouseMove(area, end);
            const Vec2 a = At(app.figure.Points[kA]);
            QCOMPARE(a.x, PointerWorld(app, end).x);
            QCOMPARE(a.y, PointerWorld(app, end).y);
            // X of the step before stays behind as a trace and is stored.
            QVERIFY(app.figure.LocusCount[KindPoint] > traces);
            traces = app.figure.LocusCount[KindPoint];
            VERIFY_SHOWN(*win);
        }
        QVERIFY(app.figure.LocusCount[KindLine] > 0);  // the bisector m leaves its traces
        QTest::mouseRelease(area, Qt::LeftButton, {}, end);
        QCOMPARE(area->cursor().shape(), Qt::OpenHandCursor);
        QCOMPARE(app.CurrentMode(), ModeDeform);

        // The figure followed: X lies on OP and on the ellipse with foci O and the new A.
        const Vec2 newA = At(app.figure.Points[kA]);
        const PointRec& x = app.figure.Points[kX];
        QVERIFY(x.chk != 0);
        const Vec2 o = At(app.figure.Points[kO]), p = At(app.figure.Points[kP]);
        const double onOP = (x.x - o.x) * (p.y - o.y) - (x.y - o.y) * (p.x - o.x);
        QVERIFY(std::abs(onOP) < 1e-9);
        QVERIFY(std::abs(std::hypot(x.x - o.x, x.y - o.y) + std::hypot(x.x - newA.x, x.y - newA.y) -
                         kRadiusK) < 1e-9);
        // The mark of A at its new place, the background at its old one, on screen.
        VERIFY_SHOWN(*win);
        CheckColour(Picture(*win), SquareEdges(app, newA), kRed, "A after the drag");
        CheckColour(Picture(*win), SquareEdges(app, oldA), kBack, "A's old place");

        // Arrow keys move A by 10 pixels, from the drawing area, the menu bar and the status
        // bar alike.
        QTest::keyClick(win->windowHandle(), Qt::Key_Up);
        QCOMPARE(At(app.figure.Points[kA]).y, newA.y + 0.5);
        QTest::keyClick(win->menuBar(), Qt::Key_Right);
        QCOMPARE(At(app.figure.Points[kA]).x, newA.x + 0.5);
        QTest::keyClick(win->Panel(4), Qt::Key_Down);
        QTest::keyClick(win->statusBar(), Qt::Key_Left);
        QCOMPARE(At(app.figure.Points[kA]).x, newA.x);
        QCOMPARE(At(app.figure.Points[kA]).y, newA.y);
        QCOMPARE(QApplication::focusWidget(), area);
        VERIFY_SHOWN(*win);

        // "* 2": the full redraw at the new scale; the traces come back from the store.
        const int storedPoints = app.figure.LocusCount[KindPoint];
        win->findChild<QAction*>(QStringLiteral("mnuZoomIn"))->trigger();
        QCOMPARE(app.settings.dp, 0.025);
        QCOMPARE(app.CurrentMode(), ModeDeform);
        QCOMPARE(app.settings.DragPoint, kA);
        QCOMPARE(app.figure.LocusCount[KindPoint], storedPoints);
        VERIFY_SHOWN(*win);
        CheckColour(Picture(*win), SquareEdges(app, newA), kRed, "A after the zoom");
        QTest::keyClick(win->windowHandle(), Qt::Key_Up);
        QCOMPARE(At(app.figure.Points[kA]).y, newA.y + 0.25);

        // A resize maps the new size and redraws in full.
        win->resize(win->width() + 60, win->height() + 40);
        QCOMPARE(app.areaWidth, area->width());
        QCOMPARE(app.areaHeight, area->height());
        QCOMPARE(app.settings.MaxOfX, (area->width() - 1) * 0.025 / 2);
        const Vec2 a = At(app.figure.Points[kA]);
        VERIFY_SHOWN(*win);
        CheckColour(Picture(*win), SquareEdges(app, a), kRed, "A after the resize");

        // A right click leaves the deform mode with a full redraw; in the standard mode it
        // only refreshes.
        QTest::mouseClick(area, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(Stack(app), (QList<i16>{2, 2}));
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("標準"));
        QCOMPARE(area->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(At(app.figure.Points[kA]).y, a.y);
        VERIFY_SHOWN(*win);
        const int refreshes = win->refreshes;
        const QImage before = Picture(*win);
        QTest::mouseClick(area, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(Stack(app), (QList<i16>{2, 2}));
        QCOMPARE(win->refreshes, refreshes + 1);
        QCOMPARE(Picture(*win), before);

        // A left click on the figure chooses a point again; a right click cancels the choice
        // and keeps the point to drag.
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Stack(app), (QList<i16>{2, 2, 6, 13}));
        QCOMPARE(win->Panel(4)->text(), QStringLiteral("点O"));
        QTest::mouseClick(area, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(Stack(app), (QList<i16>{2, 2, 6}));
        QCOMPARE(app.settings.DragPoint, kA);
        QCOMPARE(win->Panel(4)->text(), QString());
        QCOMPARE(win->Panel(4)->frameShape(), QFrame::NoFrame);
        QCOMPARE(area->cursor().shape(), Qt::OpenHandCursor);
        VERIFY_SHOWN(*win);
        QVERIFY(alerts->events.empty());
    }

    // A pointer move in the deform mode repaints the drawing area once and the status bar not
    // at all: the calculating mode comes and goes within the move, so the texts end as they
    // were. A text that does change is shown.
    void aMoveRepaintsTheAreaOnceAndTheStatusBarNot() {
        AppState& app = win->State();
        DrawingArea* area = win->Area();
        app.LoadCommand(kEllipse.toStdString());
        app.settings.DragPoint = kA;
        app.PushMode(ModeDeform);
        const QPoint start = PixelOf(app, At(app.figure.Points[kA]));
        QTest::mousePress(area, Qt::LeftButton, {}, start);
        QCoreApplication::processEvents();

        PaintCounter areaPaints, barPaints;
        areaPaints.Watch(area);
        barPaints.Watch(win->statusBar());
        for (QWidget* w : win->statusBar()->findChildren<QWidget*>())
            barPaints.Watch(w);
        for (int move = 1; move <= 4; ++move) {
            const QPoint to = start + QPoint(7 * move, -5 * move);
            QTest::mouseMove(area, to);
            QCoreApplication::processEvents();
            QCOMPARE(At(app.figure.Points[kA]).x, PointerWorld(app, to).x);
            QCOMPARE(areaPaints.counts[area], move);
            QCOMPARE(barPaints.Total(), 0);
        }
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("変形"));
        VERIFY_SHOWN(*win);
        QTest::mouseRelease(area, Qt::LeftButton, {}, start + QPoint(28, -20));

        areaPaints.Reset();
        QTest::mouseClick(win->Panel(3), Qt::LeftButton);
        QCOMPARE(win->Panel(3)->text(), QStringLiteral("軌"));
        QVERIFY(QTest::qWaitFor([&] { return barPaints.counts[win->Panel(3)] > 0; }, 2000));
        QCOMPARE(areaPaints.counts[area], 0);
    }

    void everyKeyPressReachesTheCore() {
        AppState& app = win->State();
        app.LoadCommand(kEllipse.toStdString());
        win->findChild<QAction*>(QStringLiteral("mnuDeform1Pt"))->trigger();
        QCOMPARE(app.selection.SelPos, 1);

        // Down and Up move the offer whichever widget the key is sent to.
        struct Row {
            QWidget* to;
            Qt::Key key;
            i16 pos;
        };
        const Row rows[] = {
            {nullptr, Qt::Key_Down, 2},       {win->menuBar(), Qt::Key_Down, 3},
            {win->Panel(1), Qt::Key_Down, 4}, {win->statusBar(), Qt::Key_Down, 1},
            {win->Area(), Qt::Key_Up, 4},     {win.get(), Qt::Key_Up, 3},
        };
        for (const Row& r : rows) {
            if (r.to)
                QTest::keyClick(r.to, r.key);
            else
                QTest::keyClick(win->windowHandle(), r.key);
            QCOMPARE(app.selection.SelPos, r.pos);
            QCOMPARE(app.CurrentMode(), ModeSelect);
        }
        QCOMPARE(win->Panel(4)->text(), QStringLiteral("点A"));

        // Tab moves no focus; it and any other key refresh the status.
        int refreshes = win->refreshes;
        for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_A}) {
            QTest::keyClick(win->windowHandle(), k);
            QCOMPARE(win->refreshes, ++refreshes);
            QCOMPARE(QApplication::focusWidget(), win->Area());
        }
        QCOMPARE(app.selection.SelPos, 3);

        // The keypad's Enter confirms; Escape from the menu bar leaves the deform mode.
        QTest::keyClick(win->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(app.settings.DragPoint, kA);
        QCOMPARE(app.CurrentMode(), ModeDeform);
        QTest::keyClick(win->menuBar(), Qt::Key_Escape);
        QCOMPARE(app.CurrentMode(), ModeStandard);

        // After the About box has been open and closed, the keys reach the figure again.
        win->findChild<QAction*>(QStringLiteral("mnuVersion"))->trigger();
        QVERIFY(QTest::qWaitForWindowActive(win->About()));
        win->About()->close();
        win->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(win.get()));
        QCOMPARE(QApplication::focusWidget(), win->Area());
        win->findChild<QAction*>(QStringLiteral("mnuDeform1Pt"))->trigger();
        QTest::keyClick(win->windowHandle(), Qt::Key_Up);
        QCOMPARE(app.selection.SelPos, 4);
        QTest::keyClick(win->windowHandle(), Qt::Key_Escape);
        QCOMPARE(app.CurrentMode(), ModeDeform);
        QCOMPARE(app.settings.DragPoint, kA);
    }

    void menuCommandsWorkThroughTheWindow() {
        AppState& app = win->State();
        auto run = [this](const char* name) {
            QAction* action = win->findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY2(action, name);
            action->trigger();
        };
        dialogs->openReplies = {kEllipse.toStdString()};
        run("mnuLoad");
        QCOMPARE(app.figure.Counts[KindPoint], 5);
        QCOMPARE(win->Panel(2)->text(), QStringLiteral("ellipse_envelope.ovw"));

        // The three settings boxes clamp what is typed; the arrow shows while each is open.
        dialogs->pointers.clear();
        dialogs->inputReplies = {"15", "3", "25"};
        run("mnuWidth");
        run("mnuFont");
        run("mnuKeta");
        QCOMPARE(app.settings.LineWidth, 10);
        QCOMPARE(app.settings.FontSize, 6.0);
        QCOMPARE(app.settings.MeasureDigits, 20);
        QCOMPARE(dialogs->prompts,
                 (std::vector<std::string>{"1から10までの数値を入力してください",
                                           "フォントの大きさを入力してください",
                                           "測定値の小数点以下の表示桁数を入力してください"}));
        QCOMPARE(dialogs->pointers, QList<Qt::CursorShape>(3, Qt::ArrowCursor));
        VERIFY_SHOWN(*win);

        // Zooms.
        run("mnuZoomOut");
        QCOMPARE(app.settings.dp, 0.1);
        run("mnuZoomDefault");
        QCOMPARE(app.settings.dp, 0.05);
        VERIFY_SHOWN(*win);

        // Locus On and Off change the panel and not the picture; 消去 empties the store.
        const QImage picture = Picture(*win);
        run("mnuLocusOn");
        QCOMPARE(win->Panel(3)->text(), QStringLiteral("軌"));
        run("mnuLocusOff");
        QCOMPARE(win->Panel(3)->text(), QStringLiteral("×軌"));
        QCOMPARE(Picture(*win), picture);
        run("mnuLocusOn");
        app.DragPointTo(kA, {1, 4});
        QVERIFY(app.figure.LocusCount[KindLine] > 0);
        run("mnuLocusReset");
        QCOMPARE(app.figure.LocusCount[KindLine], 0);
        QCOMPARE(app.figure.LocusCount[KindPoint], 0);
        VERIFY_SHOWN(*win);

        // "複数の点を動かす" stays disabled: choosing it asks nothing.
        QAction* byNumber = win->findChild<QAction*>(QStringLiteral("mnuDeformPts"));
        QVERIFY(!byNumber->isEnabled());
        dialogs->prompts.clear();
        byNumber->trigger();
        QVERIFY(dialogs->prompts.empty());
        QCOMPARE(app.CurrentMode(), ModeStandard);
        QVERIFY(alerts->events.empty());
    }

  private:
    std::unique_ptr<RecordingAlerts> alerts;
    std::unique_ptr<ProbeDialogs> dialogs;
    std::unique_ptr<ProbeWin> win;
};

QTEST_MAIN(DragWindowTest)
#include "drag_window_test.moc"
