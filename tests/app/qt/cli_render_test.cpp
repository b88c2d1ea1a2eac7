// The picture orvanta-cli render writes, checked pixel by pixel against the figure's mapping.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "render/viewport.h"
#include "ui/headless_app.h"

using namespace ov;

namespace {

const QColor kBack(192, 192, 192);

// The figure of a file as the load computes it, and the mapping of a w x h area.
struct Loaded {
    HeadlessApp s;
    Viewport view;
    Loaded(const char* path, int w, int h) {
        s.app.StartUp(w, h);
        s.app.LoadFile(path);
        view = ViewportOf(s.app.settings, w, h);
    }
    QPoint PixelOf(const char* name) const {
        const Figure& fig = s.app.figure;
        for (int i = 1; i <= fig.Counts[KindPoint]; ++i)
            if (fig.Points[i].name.Str() == name) {
                const PixelPos p = view.ToPixel({fig.Points[i].x, fig.Points[i].y});
                return {PixelRound(p.c), PixelRound(p.r)};
            }
        return {-1, -1};
    }
};

}  // namespace

class CliRenderTest : public QObject {
    Q_OBJECT

  private slots:
    void thePngShowsTheFigureAtItsMappedPixels() {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("nine.png"));
        const char* example = ORVANTA_EXAMPLES "/nine_point_circle.ovw";
        QProcess cli;
        cli.start(QStringLiteral(ORVANTA_CLI),
                  {"render", example, "-o", png, "--size", "500x400", "--zoom", "in"});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(cli.readAllStandardError(), QByteArray());

        const QImage image(png);
        QCOMPARE(image.size(), QSize(500, 400));
        Loaded fig(example, 500, 400);
        fig.s.app.RunCommand(MenuCommand::ZoomIn);
        fig.view = ViewportOf(fig.s.app.settings, 500, 400);

        // F, the centre of the nine-point circle, is marked by a ring of four pixels' radius in
        // its colour 10 (green), with the background inside.
        const QPoint f = fig.PixelOf("F");
        QVERIFY(image.rect().contains(f));
        QCOMPARE(image.pixelColor(f), kBack);
        for (QPoint step : {QPoint(4, 0), QPoint(-4, 0), QPoint(0, 4), QPoint(0, -4)})
            QCOMPARE(image.pixelColor(f + step), QColor(0, 255, 0));
        for (QPoint step : {QPoint(2, 0), QPoint(0, -2), QPoint(7, 0), QPoint(0, 7)})
            QCOMPARE(image.pixelColor(f + step), kBack);
        // The vertex A is covered by what comes after the points: the black sides, then the
        // circumcircle in its colour 9 (blue), drawn last.
        QCOMPARE(image.pixelColor(fig.PixelOf("A")), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(0, 0), kBack);
        QCOMPARE(image.pixelColor(499, 399), kBack);
    }
};

QTEST_MAIN(CliRenderTest)
#include "cli_render_test.moc"
