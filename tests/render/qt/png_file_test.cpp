// PNG files read back by Qt's own reader: the encoder at every bit depth it chooses, and the
// picture writer with few colours and with too many for a palette.
#include <zlib.h>

#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "render/figure_drawing.h"
#include "render/png_encoder.h"
#include "render/qt/picture_files.h"
#include "render/qt/qt_canvas.h"

using namespace ov;

namespace {

QRgb ToQRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// Every pixel of want appears in got, opaque; both are compared as 32-bit colours.
void CompareImages(const QImage& got, const QImage& want) {
    QCOMPARE(got.size(), want.size());
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            QCOMPARE(got.pixel(x, y) | 0xff000000u, want.pixel(x, y) | 0xff000000u);
}

}  // namespace

class PngFileTest : public QObject {
    Q_OBJECT

  private slots:
    // Widths that end inside a byte at 1, 2 and 4 bits a pixel, palettes on both sides of each
    // depth's limit, and pixels that repeat along rows, down columns or not at all; the widest
    // rows lie farther apart than the compressor may reach back.
    void encodedIndexesReadBackAsTheirColours_data() {
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("pattern");
        for (int colours : {1, 2, 3, 4, 5, 16, 17, 256})
            for (int width : {1, 7, 13, 64})
                QTest::addRow("%d colours, %d wide", colours, width)
                    << colours << width << 9 << QStringLiteral("stripes");
        for (const char* pattern : {"noise", "runs", "columns"}) {
            QTest::addRow("%s of 16 colours", pattern) << 16 << 801 << 40 << pattern;
            QTest::addRow("%s of 256 colours", pattern) << 256 << 801 << 40 << pattern;
        }
        QTest::addRow("rows beyond the reach back") << 256 << 40000 << 3 << "columns";
    }
    void encodedIndexesReadBackAsTheirColours() {
        QFETCH(int, colours);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, pattern);
        std::vector<Rgb> palette;
        for (int i = 0; i < colours; ++i)
            palette.push_back({std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)});
        std::vector<std::uint8_t> indexes;
        std::uint32_t random = 12345;
        for (int i = 0; i < width * height; ++i) {
            const int x = i % width, y = i / width;
            random = random * 1103515245u + 12345u;
            int index = (i * 37 + i / 5) % colours;
            if (pattern == "noise") index = int(random >> 16) % colours;
            if (pattern == "runs") index = (x / (1 + y % 300) + y) % colours;
            if (pattern == "columns") index = (x * 7 / 3 + (y % 4 == 0 ? 1 : 0)) % colours;
            indexes.push_back(std::uint8_t(index));
        }
        const std::string bytes = EncodePng({width, height, palette, indexes, 2835});

        QImage read;
        QVERIFY(read.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()),
                                  "PNG"));
        QCOMPARE(read.size(), QSize(width, height));
        QCOMPARE(read.dotsPerMeterX(), 2835);
        for (int i = 0; i < width * height; ++i)
            QCOMPARE(read.pixel(i % width, i / width) | 0xff000000u, ToQRgb(palette[indexes[i]]));
    }

    // A picture of a few colours goes out through the palette, one of every colour as it is;
    // both read back pixel for pixel.
    void picturesReadBackPixelForPixel() {
        QTemporaryDir dir;
        QImage few(123, 45, QImage::Format_RGB32);
        few.fill(ToQRgb(kPalette[0]));
        for (int x = 0; x < few.width(); ++x) {
            few.setPixel(x, x % few.height(), ToQRgb(kPalette[1 + x % 5]));
            few.setPixel(x, 44 - x / 3, ToQRgb(kPalette[9]));
        }
        QImage many(300, 2, QImage::Format_RGB32);
        for (int x = 0; x < 300; ++x) {
            many.setPixel(x, 0, qRgb(x % 256, x / 256, 9));
            many.setPixel(x, 1, qRgb(1, x % 256, x / 256));
        }
        QtCanvas unused;
        CanvasTape tape(unused);
        for (const QImage& picture : {few, many}) {
            const std::string path = dir.filePath(QStringLiteral("p.png")).toStdString();
            std::string why;
            QVERIFY2(WritePictureFile(path, PictureFormat::Png, picture, tape, false,
                                      GifPalette(false), why),
                     why.c_str());
            CompareImages(QImage(QString::fromStdString(path)), picture);
        }
    }

    // Pictures that go out through the table of colours, or leave it for Qt's writer at a
    // 257th colour, read back as they are. 256 colours share slots of the table's hash; runs
    // start and end inside and across the sixteen pixels looked at together; lines cross a
    // ground, so that sixteen pixels hold two or three colours; a pixel's unused top byte may
    // differ without making it another colour.
    void picturesOfManyShapesReadBack_data() {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<bool>("palette");
        auto picture = [](int width, int height, const std::function<QRgb(int, int)>& colour) {
            QImage image(width, height, QImage::Format_RGB32);
            for (int y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < width; ++x)
                    row[x] = colour(x, y);
            }
            return image;
        };
        auto nth = [](int i) { return qRgb(i, 255 - i, i * 13 % 256); };
        QTest::newRow("256 colours, a new one every pixel")
            << picture(17, 16, [&](int x, int y) { return nth((y * 17 + x) % 256); }) << true;
        QTest::newRow("a 257th colour at the last pixel") << picture(17, 16, [&](int x, int y) {
            return y == 15 && x == 16 ? qRgb(1, 2, 3) : nth((y * 17 + x) % 256);
        }) << false;
        QTest::newRow("runs of 1 to 40 pixels") << picture(103, 30, [&](int x, int y) {
            int run = 1 + y, k = 0;
            while (x >= run)
                x -= run, run = run % 40 + 1, ++k;
            return nth(k % 5 * 40);
        }) << true;
        QTest::newRow("lines of three colours across a plain ground")
            << picture(90, 40,
                       [&](int x, int y) {
                           if ((x + y) % 11 == 0) return nth(1);
                           if ((x + 2 * y) % 13 == 0) return nth(2);
                           return x % 29 == 0 ? nth(3) : nth(0);
                       })
            << true;
        QTest::newRow("one colour with another top byte") << picture(50, 4, [](int x, int y) {
            return (x / 3 + y) % 2 ? 0x00336699u : 0xff336699u;
        }) << true;
    }
    void picturesOfManyShapesReadBack() {
        QFETCH(QImage, picture);
        QFETCH(bool, palette);
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("p.png")).toStdString();
        QtCanvas unused;
        CanvasTape tape(unused);
        std::string why;
        QVERIFY2(WritePictureFile(path, PictureFormat::Png, picture, tape, false, GifPalette(false),
                                  why),
                 why.c_str());
        const QImage read(QString::fromStdString(path));
        QCOMPARE(read.colorCount() > 0, palette);
        CompareImages(read, picture);
    }

    // The checksum agrees with zlib's at every length around its sixteen-byte steps and the
    // spans between reductions, from every alignment, and on bytes of 255 that make the sums
    // largest; a checksum carried on from the part before gives the whole's.
    void adlerChecksumAgreesWithZlib() {
        std::vector<std::uint8_t> random(70000 + 16), full(70000 + 16, 255);
        std::mt19937 engine(7);
        for (std::uint8_t& b : random)
            b = std::uint8_t(engine());
        for (const auto* bytes : {&random, &full})
            for (std::size_t length : {0, 1, 15, 16, 17, 31, 5551, 5552, 5553, 5568, 11105, 70000})
                for (std::size_t offset : {0, 1, 7, 15}) {
                    const std::uint8_t* p = bytes->data() + offset;
                    const auto want = std::uint32_t(adler32(1, p, uInt(length)));
                    QCOMPARE(Adler32({p, length}), want);
                    const std::size_t half = length / 3;
                    QCOMPARE(Adler32({p + half, length - half}, Adler32({p, half})), want);
                }
    }

    // A folder that does not exist is refused with the reason, as every other format is.
    void anUnwritablePathIsRefused() {
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QtCanvas unused;
        CanvasTape tape(unused);
        std::string why;
        QVERIFY(!WritePictureFile("/nonexistent-folder/p.png", PictureFormat::Png, picture, tape,
                                  false, GifPalette(false), why));
        QVERIFY(!why.empty());
    }
};

QTEST_GUILESS_MAIN(PngFileTest)
#include "png_file_test.moc"
