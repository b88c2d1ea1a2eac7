// The main window: start-up state, menu tree, status bar, About box and the mode stack.
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "ui/qt/ov_win.h"

using namespace ov;

namespace {

// Notes what panel 1 shows while the open dialog is up, once the dialog's own event loop has
// turned as a real dialog's does.
class ProbeDialogs : public ScriptedDialogs {
  public:
    // Turns a nested event loop once, through a zero-delay timer, so that status updates queued
    // before the dialog are applied. It then records panel 1's text and returns the next scripted
    // reply. Before init sets win, nothing is recorded.
    std::string OpenFile() override {
        if (win) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
            const QLabel* shown = win->Panel(1);
            seen.push_back(shown->text());
        }
        return ScriptedDialogs::OpenFile();
    }
    // Set by init once the window exists, because the window needs the dialogs when it is built.
    OVwin* win = nullptr;
    QStringList seen;
};

// One menu entry flattened out of the menu bar: its object name, nesting depth, caption and
// enabled state.
struct MenuRow {
    QString name;
    int depth;
    QString caption;
    bool enabled;
};

// Walks the tree depth-first in pre-order. Each submenu's entries follow their parent at depth + 1
// and separators are skipped, so the rows come out in display order.
void CollectMenu(const QList<QAction*>& actions, int depth, QList<MenuRow>& rows) {
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        rows.push_back({a->objectName(), depth, a->text(), a->isEnabled()});
        if (QMenu* m = a->menu()) CollectMenu(m->actions(), depth + 1, rows);
    }
}

// The classic window's menu tree, entry by entry as specified.
QList<MenuRow> ClassicMenu() {
    // clang-format off
    const QList<MenuRow> rows = {
        {"mnuFile", 0, "ﾌｧｲﾙ", true},
        {"mnuNew", 1, "新規作成", false},
        {"mnuLoad", 1, "例の読み込み", true},
        {"mnuSave", 1, "保存", false},
        {"mnuExit", 1, "終了", true},
        {"mnuDeform", 0, "変形", true},
        {"mnuDeform1Pt", 1, "1点を動かす", true},
        {"mnuDeformPts", 1, "複数の点を動かす", false},
        {"mnuVar", 1, "変数の値を変える", false},
        {"mnuConstruction", 0, "作図(継続)", false},
        {"mnuConstPoint", 1, "点", true},
        {"mnuConstLine", 1, "直線", true},
        {"mnuConst", 1, "線分", true},
        {"mnuCOnstHalfLine", 1, "半直線", true},
        {"mnuConstCircle", 1, "円", true},
        {"mnuConstImaginary", 1, "複素数", true},
        {"mnuZom", 0, "ｽﾞｰﾑ", true},
        {"mnuZoomDefault", 1, "標準に戻す", true},
        {"mnuZoomIn", 1, "* 2", true},
        {"mnuZoomOut", 1, "/ 2", true},
        {"mnuLocus", 0, "軌跡", true},
        {"mnuLocusSW", 1, "On/Off", true},
        {"mnuLocusOn", 2, "On", true},
        {"mnuLocusOff", 2, "Off", true},
        {"mnuLocusReset", 1, "消去", true},
        {"mnuLocusSet", 1, "設定", false},
        {"mnuOption", 0, "ｵﾌﾟｼｮﾝ", true},
        {"mnuWidth", 1, "線の幅", true},
        {"mnuFont", 1, "字の大きさ", true},
        {"mnuKeta", 1, "測定値の桁数", true},
        {"mnuEdit", 0, "編集", false},
        {"mnuHelp", 0, "ﾍﾙﾌﾟ", true},
        {"mnuVersion", 1, "ﾊﾞｰｼﾞｮﾝ", true},
    };
    // clang-format on
    return rows;
}

// The tree a window shows, entry by entry against expected.
void CompareMenu(QMainWindow& win, const QList<MenuRow>& expected) {
    // Checks the row count first, then each field row by row. Each failure message names the row
    // index and the expected entry, and adds the actual name or caption where those differ.
    QList<MenuRow> rows;
    CollectMenu(win.menuBar()->actions(), 0, rows);
    QCOMPARE(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString where = QStringLiteral("row %1 (%2)").arg(i).arg(expected[i].name);
        QVERIFY2(rows[i].name == expected[i].name, qPrintable(where + " " + rows[i].name));
        QVERIFY2(rows[i].depth == expected[i].depth, qPrintable(where));
        QVERIFY2(rows[i].caption == expected[i].caption, qPrintable(where + " " + rows[i].caption));
        QVERIFY2(rows[i].enabled == expected[i].enabled, qPrintable(where));
    }
}

}  // namespace

class OVwinTest : public QObject {
    Q_OBJECT

  private slots:
    // Each test gets fresh alerts, dialogs and window, so recorded events and scripted replies
    // never carry over between tests.
    void init() {
        alerts = std::make_unique<RecordingAlerts>();
        dialogs = std::make_unique<ProbeDialogs>();
        win = std::make_unique<OVwin>(*alerts, *dialogs);
        dialogs->win = win.get();
    }
    // Tears down in reverse order of creation, so the window goes before the alerts and dialogs it
    // was built with.
    void cleanup() {
        win.reset();
        dialogs.reset();
        alerts.reset();
    }

    // Runs without showing the window, so these values come from construction alone.
    void startUpState() {
        AppState& app = win->State();
        QCOMPARE(win->windowTitle(), QStringLiteral("[untitled] Orvanta / win 0.1"));
        QCOMPARE(app.settings.MaxOfObj, 30);
        QCOMPARE(app.settings.dp, 0.05);
        QCOMPARE(app.figure.MaxOfObj, 30);
        QCOMPARE(app.figure.Counts[1], 0);
        QCOMPARE(app.modes.ModeTop, 1);
        QCOMPARE(app.modes.Entries[0], 2);
        QCOMPARE(app.modes.Entries[1], 2);
        QCOMPARE(app.CurrentMode(), ModeStandard);
        QCOMPARE(app.settings.CurrentFile, std::string("untitled"));
        QCOMPARE(app.settings.FontSize, win->font().pointSizeF());
        // The drawing area is mapped before the window is first shown.
        QCOMPARE(app.areaWidth, win->Area()->width());
        QVERIFY(app.areaWidth > 1 && app.areaHeight > 1);
        // Same mapping as MaxOfX: for example, a 401-pixel-tall area gives 400 × 0.05 / 2 = 10.
        QCOMPARE(app.settings.MaxOfX, (app.areaWidth - 1) * 0.05 / 2);
        QCOMPARE(app.settings.MaxOfY, (app.areaHeight - 1) * 0.05 / 2);
        QVERIFY(alerts->events.empty());
    }

    void statusPanelsAfterStartUp() {
        // Looks up the status bar by object name and then checks that it is the one the main
        // window uses, not a second bar.
        QStatusBar* bar = win->findChild<QStatusBar*>(QStringLiteral("OVStatus1"));
        QVERIFY(bar);
        QCOMPARE(bar, win->statusBar());
        const QList<StatusPanel*> panels = bar->findChildren<StatusPanel*>();
        // Panel(n) counts from 1, so the four panels are Panel(1) to Panel(4).
        QCOMPARE(panels.size(), 4);
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("標準"));
        QCOMPARE(win->Panel(2)->text(), QStringLiteral("untitled"));
        QCOMPARE(win->Panel(3)->text(), QStringLiteral("×軌"));
        QCOMPARE(win->Panel(4)->text(), QString());
        QCOMPARE(win->Panel(4)->frameShape(), QFrame::NoFrame);

        // Raising panel 4 gives it a raised frame, and lowering it goes back to no frame at all.
        win->SetPanelRaised(4, true);
        QCOMPARE(win->Panel(4)->frameShadow(), QFrame::Raised);
        QVERIFY(win->Panel(4)->frameShape() != QFrame::NoFrame);
        win->SetPanelRaised(4, false);
        QCOMPARE(win->Panel(4)->frameShape(), QFrame::NoFrame);
    }

    void windowSizeAndPlace() {
        win->show();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
        // 6780 x 5928 twips at 15 twips per pixel, frame included.
        QCOMPARE(win->frameGeometry().size(), QSize(452, 395));
        QCOMPARE(win->statusBar()->height(), 25);  // 372 twips
        const QRect avail = win->screen()->availableGeometry();
        // The tolerance of one pixel in Manhattan length allows for rounding when the free space
        // and the window differ by an odd number of pixels.
        const QPoint offset = win->frameGeometry().center() - avail.center();
        QVERIFY2(offset.manhattanLength() <= 1,
                 qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));

        // The drawing area fills the client area between menu bar and status bar.
        DrawingArea* area = win->Area();
        QCOMPARE(area->width(), win->width());
        // The 25 is the status bar height checked above.
        QCOMPARE(area->height(), win->height() - win->menuBar()->height() - 25);
        const AppState& app = win->State();
        QCOMPARE(app.settings.MaxOfX, (area->width() - 1) * 0.05 / 2);
        QCOMPARE(app.settings.MaxOfY, (area->height() - 1) * 0.05 / 2);

        const QImage image = area->grab().toImage();
        QCOMPARE(image.pixelColor(area->width() / 2, area->height() / 2), QColor(192, 192, 192));

        win->resize(600, 500);
        // Checked straight after resize, without turning the event loop, so the area's mapping has
        // to follow the resize at once.
        QCOMPARE(app.areaWidth, area->width());
        QCOMPARE(app.settings.MaxOfX, (area->width() - 1) * 0.05 / 2);
    }

    void menuTreeInDisplayOrder() {
        CompareMenu(*win, ClassicMenu());
        // Submenus carry the entry name too.
        QVERIFY(win->menuBar()->findChild<QMenu*>(QStringLiteral("mnuLocusSW")));
    }

    // The edit mode's tree is the classic one with what the edit mode enables and adds.
    void editModeEnablesAndAddsItsEntries() {
        // Built on the same alerts and dialogs as the classic window, so the two differ only in
        // their kind.
        OVwin edit(*alerts, *dialogs, WindowKind::Edit);
        QList<MenuRow> expected = ClassicMenu();
        // One edit to the classic tree. With a null after, the row replaces the entry of the same
        // name; otherwise the row is inserted just below the named entry.
        struct Change {
            const char* after;  // added after this entry; null: the entry itself is enabled
            MenuRow row;
        };
        const Change changes[] = {
            {nullptr, {"mnuSave", 1, "保存", true}},
            {"mnuSave", {"mnuSaveAs", 1, "名前を付けて保存", true}},
            {"mnuSaveAs", {"mnuSavePicture", 1, "画像として保存", true}},
            {"mnuDeformPts", {"mnuAutoMove", 1, "自動で動かす", true}},
            {nullptr, {"mnuNew", 1, "新規作成", true}},
            {nullptr, {"mnuVar", 1, "変数の値を変える", true}},
            {nullptr, {"mnuConstruction", 0, "作図(継続)", true}},
            {"mnuConstImaginary", {"mnuConstMeasure", 1, "測定", true}},
            {"mnuConstMeasure", {"mnuConstCalc", 1, "計算", true}},
            {nullptr, {"mnuEdit", 0, "編集", true}},
            {"mnuEdit", {"mnuUndo", 1, "元に戻す", true}},
            {"mnuUndo", {"mnuRedo", 1, "やり直し", true}},
            {"mnuRedo", {"mnuDeleteStep", 1, "最後の手順を削除", true}},
            {"mnuDeleteStep", {"mnuRename", 1, "名前を変える", true}},
            {"mnuRename", {"mnuRecolor", 1, "色を変える", true}},
            {"mnuRecolor", {"mnuRemark", 1, "印を変える", true}},
            {"mnuRemark", {"mnuMovable", 1, "動かせる点にする / 固定する", true}},
            {"mnuMovable", {"mnuShowNames", 1, "名前を表示", true}},
        };
        // Changes are applied in order, so later anchors can be rows inserted earlier, such as
        // mnuSavePicture after mnuSaveAs after mnuSave. A replacement scans every row, while an
        // insertion stops at its first anchor. An anchor that is not found inserts nothing.
        for (const Change& c : changes) {
            const QString anchor = QString::fromUtf8(c.after ? c.after : "");
            for (qsizetype i = 0; i < expected.size(); ++i) {
                if (!c.after && expected[i].name == c.row.name) expected[i] = c.row;
                if (c.after && expected[i].name == anchor) {
                    expected.insert(i + 1, c.row);
                    break;
                }
            }
        }
        CompareMenu(edit, expected);
        QVERIFY(edit.State().EditMode());
        QVERIFY(!win->State().EditMode());
        // Both kinds of window start with the same title.
        QCOMPARE(edit.windowTitle(), win->windowTitle());
    }

    void aboutBoxOpensWithoutBlocking() {
        win->show();
        QAction* version = win->findChild<QAction*>(QStringLiteral("mnuVersion"));
        QVERIFY(version);
        version->trigger();  // returns: a modal box would wait here for its OK
        AboutBox* about = win->About();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
        // No modal widget is active, so input to the main window is not blocked while the box is
        // open.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(about->windowTitle().contains(QStringLiteral("Orvanta")));
        QVERIFY(about->windowTitle().endsWith(QStringLiteral("のバージョン情報")));
        QLabel* versionText = about->findChild<QLabel*>(QStringLiteral("AboutVersion"));
        QVERIFY(versionText);
        QCOMPARE(versionText->text(), QStringLiteral("version 0.1(開発途上中)"));
        QLabel* notice = about->findChild<QLabel*>(QStringLiteral("AboutNotice"));
        QVERIFY(notice);
        QVERIFY(notice->text().contains(QStringLiteral("開発途上")));

        // The main window keeps working while the box is open.
        win->findChild<QAction*>(QStringLiteral("mnuLocusOn"))->trigger();
        // The main window still handles the locus entry while the box is open, and panel 3
        // switches to the "on" text.
        QCOMPARE(win->Panel(3)->text(), QStringLiteral("軌"));

        QPushButton* ok = about->findChild<QPushButton*>(QStringLiteral("AboutOK"));
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!about->isVisible());

        version->trigger();  // opens the same box again
        // A second trigger reuses the box that was hidden, rather than building a new one.
        QCOMPARE(win->About(), about);
        QVERIFY(about->isVisible());
    }

    // Starting from ModeTop 1, two pushes give 3. Four pops then end at 0, not −1, so a pop on an
    // empty stack has no effect, and the standard mode is still reported at 0.
    void modeStackThroughTheWindow() {
        AppState& app = win->State();
        app.PushMode(ModeDeform);
        app.PushMode(ModeSelect);
        QCOMPARE(app.modes.ModeTop, 3);
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("選択"));
        app.PushMode(kPopMode);
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("変形"));
        app.PushMode(kPopMode);
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("標準"));
        app.PushMode(kPopMode);
        app.PushMode(kPopMode);
        QCOMPARE(app.modes.ModeTop, 0);
        QCOMPARE(app.CurrentMode(), ModeStandard);
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("標準"));
        QCOMPARE(win->windowTitle(), QStringLiteral("[untitled] Orvanta / win 0.1"));
    }

    void loadFromTheMenuPushesAndPops() {
        // One reply for each of the two triggers below.
        dialogs->openReplies = {"", "C:\\figs\\tri.ovw"};
        QAction* load = win->findChild<QAction*>(QStringLiteral("mnuLoad"));
        load->trigger();  // cancelled
        QCOMPARE(win->windowTitle(), QStringLiteral("[untitled] Orvanta / win 0.1"));
        load->trigger();
        // Both dialogs, the cancelled one included, saw the same panel 1 text. Afterwards ModeTop
        // is back to 1 with panel 1 at the standard caption, so the load returned to the standard
        // mode either way.
        QCOMPARE(dialogs->seen, QStringList({"例__読込", "例__読込"}));
        QCOMPARE(win->State().modes.ModeTop, 1);
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("標準"));
        // Only the last path component is shown: C:\figs\tri.ovw becomes tri.ovw, and below,
        // A:sq.ovw becomes sq.ovw.
        QCOMPARE(win->Panel(2)->text(), QStringLiteral("tri.ovw"));
        QCOMPARE(win->windowTitle(), QStringLiteral("[tri.ovw] Orvanta / win 0.1"));
    }

    void statusPanelClicks() {
        win->show();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
        // A click on panel 3 toggles LocusSW, and the panel's text follows each state.
        QTest::mouseClick(win->Panel(3), Qt::LeftButton);
        QCOMPARE(win->State().settings.LocusSW, kTrue);
        QCOMPARE(win->Panel(3)->text(), QStringLiteral("軌"));
        QTest::mouseClick(win->Panel(3), Qt::LeftButton);
        QCOMPARE(win->Panel(3)->text(), QStringLiteral("×軌"));

        dialogs->openReplies = {"A:sq.ovw"};
        // A click on panel 2 opens the same load dialog as the menu entry.
        QTest::mouseClick(win->Panel(2), Qt::LeftButton);
        QCOMPARE(dialogs->seen, QStringList({"例__読込"}));
        QCOMPARE(win->Panel(2)->text(), QStringLiteral("sq.ovw"));
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("標準"));
    }

    void clicksAndKeysFollowTheMode() {
        win->show();
        QVERIFY(QTest::qWaitForWindowExposed(win.get()));
        QWidget* area = win->Area();
        // A click on the empty figure opens the file dialog.
        dialogs->openReplies = {QString(ORVANTA_TEST_DATA "/triangle_newer.ovw").toStdString()};
        QTest::mouseClick(area, Qt::LeftButton);
        QCOMPARE(dialogs->seen, QStringList({"例__読込"}));
        // Points in the figure show that the file was actually read, not just named.
        QVERIFY(win->State().figure.Counts[KindPoint] > 0);
        QCOMPARE(win->Panel(2)->text(), QStringLiteral("triangle_newer.ovw"));

        // Escape, or a right click, leaves the deform mode.
        AppState& app = win->State();
        app.PushMode(ModeDeform);
        // Escape is sent to the window, and the right click further down goes to the area; both
        // return to the standard mode.
        QTest::keyClick(win.get(), Qt::Key_Escape);
        QCOMPARE(app.CurrentMode(), ModeStandard);
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("標準"));
        app.PushMode(ModeDeform);
        QTest::mouseClick(area, Qt::RightButton);
        QCOMPARE(app.CurrentMode(), ModeStandard);
        // The right click popped only the deform level, leaving the base entry at ModeTop 1.
        QCOMPARE(app.modes.ModeTop, 1);
    }

    // "保存" stays greyed in the classic window; in the edit mode a drag marks the caption,
    // closing with changes asks, and "名前を付けて保存" takes the new name.
    void editModeSavesAndAsksBeforeClosing() {
        QAction* classicSave = win->findChild<QAction*>(QStringLiteral("mnuSave"));
        QVERIFY(!classicSave->isEnabled());
        classicSave->trigger();
        // No save name was suggested, so triggering the greyed entry led to no save dialog.
        QVERIFY(dialogs->saveSuggested.empty());

        // The file is copied into a temporary folder so that the saves below never write over the
        // shared test data.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("tri.ovw"));
        QVERIFY(QFile::copy(QStringLiteral(ORVANTA_TEST_DATA "/triangle_newer.ovw"), path));
        OVwin edit(*alerts, *dialogs, WindowKind::Edit);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        AppState& app = edit.State();
        app.LoadCommand(path.toStdString());
        QCOMPARE(edit.windowTitle(), QStringLiteral("[tri.ovw] Orvanta / win 0.1"));

        // Chooses point 1 to drag. The click in the deform mode changes the figure, and the title
        // gains a leading "*".
        app.settings.DragPoint = 1;
        app.PushMode(ModeDeform);
        QTest::mouseClick(edit.Area(), Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(edit.windowTitle(), QStringLiteral("*[tri.ovw] Orvanta / win 0.1"));

        // Choosing Cancel refuses the close: the window stays visible, and the question is asked
        // once, naming the file without its folder.
        dialogs->saveChoices = {SaveChoice::Cancel};
        QVERIFY(!edit.close());
        QVERIFY(edit.isVisible());
        QCOMPARE(dialogs->askedToSave, std::vector<std::string>{"tri.ovw"});

        // The reply has no extension, and the file is written as copy.ovw. The dialog was offered
        // the current full path as its suggestion.
        dialogs->saveReplies = {folder.filePath(QStringLiteral("copy")).toStdString()};
        edit.findChild<QAction*>(QStringLiteral("mnuSaveAs"))->trigger();
        QCOMPARE(dialogs->saveSuggested, std::vector<std::string>{path.toStdString()});
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("copy.ovw"))));
        QCOMPARE(edit.windowTitle(), QStringLiteral("[copy.ovw] Orvanta / win 0.1"));
        QCOMPARE(edit.Panel(2)->text(), QStringLiteral("copy.ovw"));

        QVERIFY(edit.close());  // nothing left to save: nothing asked
        // Still one question from the cancelled close, so after a save the close asks nothing.
        QCOMPARE(dialogs->askedToSave.size(), std::size_t(1));
    }

    // "自動で動かす" moves the chosen point on its circle at the screen's rate until Escape;
    // "画像として保存" writes what the drawing area shows in the format the name asks for.
    void editModeMovesAPointByItselfAndSavesPictures() {
        OVwin edit(*alerts, *dialogs, WindowKind::Edit);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        AppState& app = edit.State();
        app.LoadCommand(ORVANTA_EXAMPLES "/simson_line.ovw");
        QAction* autoMove = edit.findChild<QAction*>(QStringLiteral("mnuAutoMove"));
        QVERIFY(autoMove);

        // A new edit window has no chosen point, so the trigger raises one alert and starts no
        // motion.
        autoMove->trigger();  // no point chosen yet: said so, nothing moves
        QCOMPARE(alerts->events.size(), std::size_t(1));
        QVERIFY(!app.AutoMotionRunning());

        app.settings.DragPoint = 4;  // P on the circumcircle
        const Vec2 start{app.figure.Points[4].x, app.figure.Points[4].y};
        autoMove->trigger();
        QVERIFY(app.AutoMotionRunning());
        QCOMPARE(app.CurrentMode(), ModeDeform);
        // Waits because the motion is driven from the event loop, not inside the trigger.
        QTRY_VERIFY(app.figure.Points[4].x != start.x || app.figure.Points[4].y != start.y);
        QTest::keyClick(edit.Area(), Qt::Key_Escape);
        QVERIFY(!app.AutoMotionRunning());
        const Vec2 stopped{app.figure.Points[4].x, app.figure.Points[4].y};
        // The point has not moved 100 ms after Escape, which shows the motion ended and was not
        // just paused between steps.
        QTest::qWait(100);
        QCOMPARE(app.figure.Points[4].x, stopped.x);
        QCOMPARE(app.figure.Points[4].y, stopped.y);

        QTemporaryDir folder;
        // Taken after the motion stopped, so every saved picture should match this image.
        const QImage shown = edit.CanvasImage().convertToFormat(QImage::Format_RGB32);
        // Five saves in different formats. The name without an extension is checked afterwards as
        // plain.png.
        for (const char* name : {"fig.png", "fig.gif", "fig.svg", "fig.pdf", "plain"}) {
            dialogs->saveReplies = {folder.filePath(QString::fromUtf8(name)).toStdString()};
            edit.findChild<QAction*>(QStringLiteral("mnuSavePicture"))->trigger();
        }
        // PNG and GIF are compared pixel for pixel with the canvas, while SVG and PDF are only
        // checked for content and the PDF header.
        for (const char* name : {"fig.png", "fig.gif", "plain.png"})
            QCOMPARE(QImage(folder.filePath(QString::fromUtf8(name)))
                         .convertToFormat(QImage::Format_RGB32),
                     shown);
        QVERIFY(QFile(folder.filePath(QStringLiteral("fig.svg"))).size() > 0);
        QFile pdf(folder.filePath(QStringLiteral("fig.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // Still the single alert from the trigger without a chosen point.
        QCOMPARE(alerts->events.size(), std::size_t(1));  // no failure reported
    }

    void exitEndsTheEventLoop() {
        QEventLoop loop;
        // The zero-delay timer fires only once loop.exec() below is running, so the exit entry is
        // triggered inside that loop.
        QTimer::singleShot(0, win.get(), [this] {
            win->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
        });
        QTimer::singleShot(10000, &loop, [&loop] { loop.exit(99); });  // guard against a hang
        // An exit through mnuExit ends the loop with 0. The guard ends it with 99 after 10
        // seconds, so a hang fails this comparison instead of blocking the run.
        QCOMPARE(loop.exec(), 0);
    }

  private:
    // Held by pointer so that init can rebuild them for each test and cleanup can destroy them in
    // a set order.
    std::unique_ptr<RecordingAlerts> alerts;
    std::unique_ptr<ProbeDialogs> dialogs;
    std::unique_ptr<OVwin> win;
};

QTEST_MAIN(OVwinTest)
#include "ov_win_test.moc"
