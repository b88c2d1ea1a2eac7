// orvanta-cli render: the picture of the drawing area, written as PNG or SVG.
#include "app/cli_render.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSvgGenerator>
#include <cstdio>
#include <ostream>

#include "render/qt/qt_canvas.h"
#include "render/canvas_tape.h"

namespace ov {

namespace {

bool WritePng(const QImage& picture, const QString& path, std::string& why) {
    QImageWriter writer(path, "png");
    if (writer.write(picture)) return true;
    why = writer.errorString().toStdString();
    return false;
}

bool WriteSvg(const CanvasTape& tape, QSize size, const QString& path, std::string& why) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = file.errorString().toStdString();
        return false;
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(), size));
    svg.setTitle(QStringLiteral("Orvanta"));
    {
        QtCanvas drawing(svg);
        tape.Play(drawing);
        drawing.Finish();
    }
    file.close();
    if (file.error() == QFileDevice::NoError) return true;
    why = file.errorString().toStdString();
    return false;
}

// Qt's warnings (a missing runtime folder, say) are not the command's business; what goes
// wrong is reported by the command itself.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "orvanta-cli: %s\n", qPrintable(message));
}

}  // namespace

int RenderPicture(const std::string& path, PictureFormat format, std::ostream& err,
                  const std::function<bool(Canvas&)>& draw) {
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

    QtCanvas picture;
    CanvasTape tape(picture);
    if (!draw(tape)) return 1;

    const QString file = QFile::decodeName(path.c_str());
    const QImage& image = picture.Image();
    if (image.isNull()) {
        err << "orvanta-cli: " << path << ": not written: a picture has at most "
            << QtCanvas::kMaxPixels << " pixels\n";
        return 1;
    }
    std::string why;
    const bool written = format == PictureFormat::Png ? WritePng(image, file, why)
                                                      : WriteSvg(tape, image.size(), file, why);
    if (!written) {
        err << "orvanta-cli: " << path << ": cannot be written: " << why << "\n";
        return 1;
    }
    return 0;
}

}  // namespace ov
