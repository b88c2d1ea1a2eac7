// The picture orvanta-cli render writes, checked pixel by pixel against the figure's mapping.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "render/print_style.h"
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
        // its colour 2 (dark green), with the background inside.
        const QPoint f = fig.PixelOf("F");
        QVERIFY(image.rect().contains(f));
        QCOMPARE(image.pixelColor(f), kBack);
        for (QPoint step : {QPoint(4, 0), QPoint(-4, 0), QPoint(0, 4), QPoint(0, -4)})
            QCOMPARE(image.pixelColor(f + step), QColor(0, 128, 0));
        for (QPoint step : {QPoint(2, 0), QPoint(0, -2), QPoint(7, 0), QPoint(0, 7)})
            QCOMPARE(image.pixelColor(f + step), kBack);
        // The vertex A is covered by what comes after the points: the black sides, then the
        // circumcircle in its colour 9 (blue), drawn last.
        QCOMPARE(image.pixelColor(fig.PixelOf("A")), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(0, 0), kBack);
        QCOMPARE(image.pixelColor(499, 399), kBack);
    }

    // Print style: white paper, the print palette, lines two pixels wide or as asked.
    void thePrintStyleDrawsOnWhiteInReadableColoursAndWiderLines() {
        QTemporaryDir dir;
        const char* example = ORVANTA_EXAMPLES "/nine_point_circle.ovw";
        auto render = [&](const QString& name, QStringList actions) {
            const QString png = dir.filePath(name);
            QProcess cli;
            cli.start(QStringLiteral(ORVANTA_CLI),
                      QStringList{"render", example, "-o", png, "--size", "500x400"} + actions);
            if (!cli.waitForFinished(30000) || cli.exitCode() != 0) return QImage();
            return QImage(png);
        };
        const QImage print = render("print.png", {"--style", "print"});
        const QImage wide = render("wide.png", {"--style", "print", "--line-width", "4"});
        QVERIFY(!print.isNull() && !wide.isNull());
        Loaded fig(example, 500, 400);
        const Rgb green = PrintColor({0, 128, 0});
        const QColor printedGreen(green.r, green.g, green.b);

        const QColor white(255, 255, 255);
        QCOMPARE(print.pixelColor(0, 0), white);
        QCOMPARE(print.pixelColor(499, 399), white);
        // F's ring: in the printed green, its stroke now 2 pixels across, the inside white.
        const QPoint f = fig.PixelOf("F");
        QCOMPARE(print.pixelColor(f), white);
        auto across = [&](const QImage& image) {
            int n = 0;
            for (int dx = 0; dx <= 8; ++dx)
                n += image.pixelColor(f + QPoint(dx, 0)) == printedGreen;
            return n;
        };
        QCOMPARE(across(print), 2);
        QVERIFY(across(wide) >= 4);
        for (int x = 0; x < 500; x += 7)
            for (int y = 0; y < 400; y += 7)
                QVERIFY(print.pixelColor(x, y) != QColor(0, 255, 0));
    }
};

QTEST_MAIN(CliRenderTest)
#include "cli_render_test.moc"
