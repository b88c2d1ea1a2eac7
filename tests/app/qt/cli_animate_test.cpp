// The GIF orvanta-cli animate writes, read back frame by frame with Qt's GIF reader: each frame
// is the picture orvanta-cli render writes after the same drag steps.
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/auto_motion.h"
#include "ui/headless_app.h"

using namespace ov;

namespace {

constexpr int kW = 320;
constexpr int kH = 240;
constexpr int kFrames = 5;

int RunCli(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(ORVANTA_CLI), args);
    if (!cli.waitForFinished(60000)) return -1;
    if (cli.exitCode() != 0) qWarning() << cli.readAllStandardError();
    return cli.exitCode();
}

}  // namespace

class CliAnimateTest : public QObject {
    Q_OBJECT

  private slots:
    void everyFrameIsThePictureAfterTheSameDragSteps_data() {
        QTest::addColumn<QString>("example");
        QTest::addColumn<int>("point");
        QTest::addColumn<QStringList>("options");
        // P on the circumcircle, its Simson line leaving traces; P on Thales' circle in print
        // style, the value list changing with it.
        QTest::newRow("simson, traces") << "simson_line.ovw" << 4 << QStringList{"--locus", "on"};
        QTest::newRow("thales, print")
            << "thales_circle.ovw" << 3 << QStringList{"--style", "print", "--digits", "2"};
    }

    void everyFrameIsThePictureAfterTheSameDragSteps() {
        QFETCH(QString, example);
        QFETCH(int, point);
        QFETCH(QStringList, options);
        const QString file = QStringLiteral(ORVANTA_EXAMPLES "/") + example;
        QTemporaryDir dir;
        const QString gif = dir.filePath(QStringLiteral("moving.gif"));
        const QStringList common =
            QStringList{"--size", QString("%1x%2").arg(kW).arg(kH)} + options;
        QCOMPARE(RunCli(QStringList{"animate", file, "-o", gif, "--point", QString::number(point),
                                    "--frames", QString::number(kFrames), "--delay", "7"} +
                        common),
                 0);

        // Where the point goes, as the program computes it after the load.
        HeadlessApp s;
        s.app.StartUp(kW, kH);
        QVERIFY(s.app.LoadFile(file.toStdString()).Ok());
        std::vector<Vec2> at;
        QCOMPARE(
            MotionPositions(s.app.figure, s.app.settings, static_cast<i16>(point), kFrames, {}, at),
            MotionRefusal::None);

        QImageReader reader(gif);
        QCOMPARE(reader.imageCount(), kFrames);
        QCOMPARE(reader.loopCount(), -1);  // for ever
        QStringList drags;
        for (int k = 0; k < kFrames; ++k) {
            drags << "--drag" << QString::number(point) << QString::number(at[k].x, 'g', 17)
                  << QString::number(at[k].y, 'g', 17);
            const QImage frame = reader.read();
            QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(reader.nextImageDelay(), 70);
            const QString png = dir.filePath(QString("frame%1.png").arg(k));
            QCOMPARE(RunCli(QStringList{"render", file, "-o", png} + common + drags), 0);
            QCOMPARE(frame.convertToFormat(QImage::Format_RGB32),
                     QImage(png).convertToFormat(QImage::Format_RGB32));
        }
    }
};

QTEST_MAIN(CliAnimateTest)
#include "cli_animate_test.moc"
