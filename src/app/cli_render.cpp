// The picture module of orvanta-cli: the picture of the drawing area, written as PNG, SVG or
// PDF.
#include "app/cli_render.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "render/canvas_tape.h"
#include "render/qt/qt_canvas.h"

namespace ov {

namespace {

// A figure is drawn in a few palette colours with nothing smoothed, so its picture is written
// as colour indexes when it has at most 256 colours: the same pixels in a quarter of the
// bytes, which is most of what writing a PNG costs. A picture with more colours stays as it is.
QImage Indexed(const QImage& picture) {
    if (picture.format() != QImage::Format_RGB32) return picture;
    QImage indexed(picture.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        QRgb last = 0;
        int lastIndex = -1;
        for (int x = 0; x < width; ++x) {
            const QRgb c = from[x] | 0xff000000u;
            if (c != last || lastIndex < 0) {
                // A figure has a handful of colours: a look along the table is quickest.
                lastIndex = int(table.indexOf(c));
                if (lastIndex < 0) {
                    if (table.size() == 256) return picture;
                    lastIndex = int(table.size());
                    table.append(c);
                }
                last = c;
            }
            to[x] = uchar(lastIndex);
        }
    }
    indexed.setColorTable(table);
    indexed.setDotsPerMeterX(picture.dotsPerMeterX());
    indexed.setDotsPerMeterY(picture.dotsPerMeterY());
    return indexed;
}

// Qt's PNG writer takes zlib's level from the quality: (100 - quality) * 9 / 91. Level 1, the
// fastest that compresses, loses little on a figure's long runs of one colour.
constexpr int kPngQuality = 80;

bool WritePng(const QImage& picture, const QString& path, std::string& why) {
    QImageWriter writer(path, "png");
    writer.setQuality(kPngQuality);
    if (writer.write(Indexed(picture))) return true;
    why = writer.errorString().toStdString();
    return false;
}

// Opens path for writing, lets write fill it, and closes it; false with the reason otherwise.
bool WriteFile(const QString& path, std::string& why, const std::function<void(QFile&)>& write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = file.errorString().toStdString();
        return false;
    }
    write(file);
    file.close();
    if (file.error() == QFileDevice::NoError) return true;
    why = file.errorString().toStdString();
    return false;
}

bool WriteSvg(const CanvasTape& tape, QSize size, bool paper, const QString& path,
              std::string& why) {
    return WriteFile(path, why, [&](QFile& file) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setTitle(QStringLiteral("Orvanta"));
        QtCanvas drawing(svg);
        drawing.SetPaper(paper);
        tape.Play(drawing);
        drawing.Finish();
    });
}

// The page's margin on every side, in millimetres.
constexpr double kPdfMarginMm = 15;

// One A4 page, the picture as large as fits inside the margin, centred across and at the top.
// Qt's PDF writer embeds the glyphs of the fonts it uses.
bool WritePdf(const CanvasTape& tape, QSize size, bool paper, const QString& path,
              std::string& why) {
    return WriteFile(path, why, [&](QFile& file) {
        QPdfWriter pdf(&file);
        pdf.setTitle(QStringLiteral("Orvanta"));
        pdf.setCreator(QStringLiteral("orvanta-cli"));
        // A point of the page is a pixel of the picture before it is fitted.
        pdf.setResolution(72);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                        QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                        QPageLayout::Millimeter));
        const double scale =
            std::min(double(pdf.width()) / size.width(), double(pdf.height()) / size.height());
        QTransform fit;
        fit.translate((pdf.width() - size.width() * scale) / 2, 0);
        fit.scale(scale, scale);
        QtCanvas drawing(pdf);
        drawing.SetDeviceMapping(size, fit);
        drawing.SetPaper(paper);
        tape.Play(drawing);
        drawing.Finish();
    });
}

// Qt's warnings (a missing runtime folder, say) are not the command's business; what goes
// wrong is reported by the command itself.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "orvanta-cli: %s\n", qPrintable(message));
}

}  // namespace

namespace {

// One job on the running application.
int RenderPicture(const PictureJob& job) {
    auto say = [&job](const std::string& line) { job.say(job.context, line.c_str()); };
    QtCanvas picture;
    CanvasTape tape(picture);
    if (!job.draw(job.context, tape)) return 1;

    const QString file = QFile::decodeName(job.path);
    const QImage& image = picture.Image();
    if (image.isNull()) {
        say(std::string(job.path) + ": not written: a picture has at most " +
            std::to_string(QtCanvas::kMaxPixels) + " pixels");
        return 1;
    }
    std::string why;
    const bool paper = job.style == PictureStyle::Print;
    bool written = false;
    switch (job.format) {
        case PictureFormat::Png:
            written = WritePng(image, file, why);
            break;
        case PictureFormat::Svg:
            written = WriteSvg(tape, image.size(), paper, file, why);
            break;
        case PictureFormat::Pdf:
            written = WritePdf(tape, image.size(), paper, file, why);
            break;
    }
    if (!written) {
        say(std::string(job.path) + ": cannot be written: " + why);
        return 1;
    }
    return 0;
}

}  // namespace

void RenderPictures(PictureJob* jobs, std::size_t count) {
    // No display is needed, whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(QuietMessages);
    struct Restore {
        QtMessageHandler handler;
        ~Restore() { qInstallMessageHandler(handler); }
    } restore{previous};
    int argc = 1;
    char name[] = "orvanta-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    for (std::size_t i = 0; i < count; ++i)
        jobs[i].status = RenderPicture(jobs[i]);
}

}  // namespace ov

extern "C" __attribute__((visibility("default"))) bool orvanta_render_pictures(const char* version,
                                                                               std::size_t layout,
                                                                               ov::PictureJob* jobs,
                                                                               std::size_t count) {
    if (std::string_view(version) != ORVANTA_VERSION || layout != sizeof(ov::PictureJob))
        return false;
    // Nothing thrown here may unwind into the program, whose unwinder is its own.
    try {
        ov::RenderPictures(jobs, count);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvanta-cli: %s\n", e.what());
    }
    return true;
}

static_assert(std::is_same_v<decltype(&orvanta_render_pictures), ov::RenderEntry>);
