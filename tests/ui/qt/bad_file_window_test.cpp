// The window never loses its figure to a bad file: a refused file leaves the figure, the
// current file, the caption and the picture of the good one, and says why it was refused.
#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/qt/ov_win.h"
#include "ui/qt/shown_window.h"

using namespace ov;

namespace {

constexpr char kGoodFile[] = ORVANTA_EXAMPLES "/euler_line.ovw";

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes of every value in no order, as a damaged disk or a picture renamed .ovw gives.
QByteArray Garbage() {
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes.append(static_cast<char>((i * 151 + 7) % 256));
    return bytes;
}

// What of the figure a refused file could have touched.
struct FigureShot {
    std::array<i16, kCountsSize> counts;
    int steps;
    std::vector<std::pair<double, double>> points;
    std::vector<std::string> names;

    explicit FigureShot(const Figure& fig) : counts(fig.Counts), steps(fig.StepCount) {
        for (int i = 1; i <= fig.Counts[KindPoint]; ++i) {
            points.emplace_back(fig.Points[i].x, fig.Points[i].y);
            names.push_back(GetObjName(fig, {KindPoint, static_cast<i16>(i)}));
        }
    }
    bool operator==(const FigureShot&) const = default;
};

}  // namespace

class BadFileWindowTest : public QObject, ShownWindow {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() { Close(); }

    void aRefusedFileKeepsTheGoodOne_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QByteArray good = ReadAll(QString::fromUtf8(kGoodFile));
        QTest::newRow("garbage bytes") << Garbage() << QStringLiteral("手順の数");
        // Cut after a whole line, so that no number is left half written.
        QTest::newRow("cut in the middle") << good.left(good.indexOf("\r\n", good.size() / 2) + 2)
                                           << QStringLiteral("ファイルが終わっています");
        QTest::newRow("cut before the last line")
            << good.left(good.lastIndexOf("\r\n", good.size() - 3))
            << QStringLiteral("ファイルが終わっています");
        // After the 7 steps of 1 + 5 + 5 lines each, the counts: numbers, then points.
        QByteArrayList lines = good.split('\n');
        QCOMPARE(lines.at(1 + 7 * 11 + 1), QByteArray("6\r"));
        lines[1 + 7 * 11 + 1] = "300\r";
        QTest::newRow("more points than the tables hold")
            << lines.join('\n') << QStringLiteral("点の数が300で、上限の30を超えています");
    }
    void aRefusedFileKeepsTheGoodOne() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString badPath = dir.filePath(QStringLiteral("damaged.ovw"));
        {
            QFile bad(badPath);
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write(content);
        }
        auto* load = win->findChild<QAction*>(QStringLiteral("mnuLoad"));
        QVERIFY(load);
        AppState& app = win->State();

        dialogs->openReplies = {kGoodFile};
        load->trigger();
        QCoreApplication::processEvents();
        QVERIFY(app.figure.Counts[KindPoint] > 0);
        QVERIFY(alerts->events.empty());
        const FigureShot figure(app.figure);
        const QString caption = win->windowTitle();
        QCOMPARE(caption, QStringLiteral("[euler_line.ovw] Orvanta / win 0.1"));
        const QImage picture = win->CanvasImage().copy();
        QVERIFY(picture.size() == win->Area()->size() && !picture.isNull());

        dialogs->openReplies = {badPath.toStdString()};
        load->trigger();
        QCoreApplication::processEvents();
        QVERIFY(FigureShot(app.figure) == figure);
        QCOMPARE(app.settings.CurrentFile, std::string(kGoodFile));
        QCOMPARE(win->windowTitle(), caption);
        QCOMPARE(win->Panel(1)->text(), QStringLiteral("標準"));
        QCOMPARE(win->Panel(2)->text(), QStringLiteral("euler_line.ovw"));
        QCOMPARE(win->CanvasImage(), picture);
        QCOMPARE(win->Area()->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 picture.convertToFormat(QImage::Format_RGB32));

        // One warning box, naming the refused file and what is wrong with it; besides it the
        // reading beeps.
        QCOMPARE(alerts->Beeps() + 1, int(alerts->events.size()));
        const RecordingAlerts::Event& warning = alerts->events.back();
        QVERIFY(warning.warning);
        const QString text = QString::fromStdString(warning.message);
        QVERIFY2(text.startsWith(QStringLiteral("「damaged.ovw」を読み込めませんでした。")),
                 qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));

        // The figure on screen is still the live one: the next step moves its point.
        app.RunCommand(MenuCommand::Deform1Pt);
        app.KeyPressed(kKeyEnter);
        app.MousePressed(kMouseLeft, {1.5, 1.5});
        QCOMPARE(app.figure.Points[app.settings.DragPoint].x, 1.5);
        QVERIFY(win->CanvasImage() != picture);
    }
};

QTEST_MAIN(BadFileWindowTest)
#include "bad_file_window_test.moc"
