// The status bar of the real window: panels that keep their places whatever they show, the
// file title shortened in its panel, and the lines between the panels.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/qt_japanese.h"
#include "ui/qt/ov_win.h"
#include "ui/qt/shown_window.h"

using namespace ov;

namespace {

// Panel n's place within the status bar.
QRect PlaceOf(OVwin& win, int n) {
    StatusPanel* p = win.Panel(n);
    return QRect(p->mapTo(win.statusBar(), QPoint()), p->size());
}

QImage Picture(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void Settle(OVwin& win) {
    QCoreApplication::processEvents();
    win.statusBar()->layout()->activate();
}

}  // namespace

class StatusBarTest : public QObject, ShownWindow {
    Q_OBJECT

  private slots:
    void initTestCase() { InstallJapanese(*QCoreApplication::instance()); }

    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }

    void aLongFileTitleMovesNoPanel() {
        Settle(*win);
        const QRect before[] = {{}, PlaceOf(*win, 1), PlaceOf(*win, 2), PlaceOf(*win, 3)};
        const QRect bar = win->statusBar()->rect();
        for (int n = 1; n <= 3; ++n)
            QVERIFY2(bar.contains(before[n]), qPrintable(QString::number(n)));

        QTemporaryDir dir;
        const QString title = QStringLiteral("とても長い名前の作図ファイル") +
                              QString(120, QLatin1Char('x')) + QStringLiteral("の終わり.ovw");
        const QString path = dir.filePath(title);
        QVERIFY(QFile::copy(QStringLiteral(ORVANTA_TEST_DATA "/triangle_newer.ovw"), path));
        dialogs->openReplies = {QFile::encodeName(path).toStdString()};
        win->State().RunCommand(MenuCommand::Load);
        QCOMPARE(win->State().figure.Counts[KindPoint], 4);
        QCOMPARE(win->Panel(2)->text(), title);  // whole: only the painting shortens it
        Settle(*win);
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(PlaceOf(*win, n), before[n]);

        // Every mode name fits panel 1 without moving it.
        for (i16 m = 1; m <= 27; ++m) {
            win->State().PushMode(m);
            Settle(*win);
            const StatusPanel* p1 = win->Panel(1);
            QVERIFY2(p1->fontMetrics().horizontalAdvance(p1->text()) <= p1->contentsRect().width(),
                     qPrintable(p1->text()));
            QCOMPARE(PlaceOf(*win, 3), before[3]);
            win->State().PushMode(kPopMode);
        }

        // The locus panel answers a click where it always was.
        QWidget* there = win->statusBar()->childAt(before[3].center());
        QCOMPARE(there, win->Panel(3));
        QTest::mouseClick(there, Qt::LeftButton);
        QCOMPARE(win->Panel(3)->text(), QStringLiteral("軌"));
        QCOMPARE(win->State().settings.LocusSW, kTrue);
    }

    void aLongTitleIsShownWithAnEllipsisInItsMiddle() {
        const QString title = QStringLiteral("三角形の五心") + QString(80, QLatin1Char('y')) +
                              QStringLiteral("の最後.ovw");
        win->SetPanel(2, title.toStdString());
        Settle(*win);
        StatusPanel* panel = win->Panel(2);

        // The panel looks like a plain label of its size showing the shortened title.
        QLabel plain;
        plain.setFont(panel->font());
        plain.setFixedSize(panel->size());
        plain.setAlignment(panel->alignment());
        const QString shown =
            panel->fontMetrics().elidedText(title, Qt::ElideMiddle, panel->contentsRect().width());
        QVERIFY(shown.contains(QStringLiteral("…")));
        QVERIFY(shown.startsWith(QStringLiteral("三角形")));
        QVERIFY(shown.endsWith(QStringLiteral(".ovw")));
        plain.setText(shown);
        QCOMPARE(Picture(panel), Picture(&plain));

        // A title that fits is shown as it is, once the event that wrote it is through.
        win->SetPanel(2, "tri.ovw");
        Settle(*win);
        plain.setText(QStringLiteral("tri.ovw"));
        QCOMPARE(Picture(panel), Picture(&plain));
    }

    void linesPartThePanels() {
        Settle(*win);
        for (int n = 1; n <= 3; ++n) {
            auto* line =
                win->statusBar()->findChild<QFrame*>(QStringLiteral("OVStatus1Separator%1").arg(n));
            QVERIFY(line);
            QVERIFY(line->isVisible());
            QCOMPARE(line->frameShape(), QFrame::VLine);
            const QRect r(line->mapTo(win->statusBar(), QPoint()), line->size());
            QVERIFY(r.width() > 0 && r.height() > 0);
            QVERIFY(r.left() >= PlaceOf(*win, n).right());
            QVERIFY(r.right() <= PlaceOf(*win, n + 1).left());
        }
        // Panel 4 takes the rest of the bar.
        QVERIFY(PlaceOf(*win, 4).right() >= win->statusBar()->width() - 8);
    }
};

QTEST_MAIN(StatusBarTest)
#include "status_bar_test.moc"
