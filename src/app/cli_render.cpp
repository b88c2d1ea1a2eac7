// orvanta-cli render: the picture of the drawing area, written as PNG, SVG or PDF.
#include "app/cli_render.h"

#include <QGuiApplication>
#include <cstdio>
#include <ostream>

#include "render/canvas_tape.h"
#include "render/qt/picture_files.h"
#include "render/qt/qt_canvas.h"

namespace ov {

namespace {

// Qt's warnings (a missing runtime folder, say) are not the command's business; what goes
// wrong is reported by the command itself.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "orvanta-cli: %s\n", qPrintable(message));
}

}  // namespace

int WithOffscreenGui(const std::function<int()>& body) {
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
    return body();
}

int RenderPicture(const std::string& path, PictureFormat format, PictureStyle style,
                  std::ostream& err, const std::function<bool(Canvas&)>& draw) {
    return WithOffscreenGui([&] {
        QtCanvas picture;
        CanvasTape tape(picture);
        if (!draw(tape)) return 1;

        const QImage& image = picture.Image();
        if (image.isNull()) {
            err << "orvanta-cli: " << path << ": not written: a picture has at most "
                << QtCanvas::kMaxPixels << " pixels\n";
            return 1;
        }
        std::string why;
        const bool paper = style == PictureStyle::Print;
        const bool written =
            WritePictureFile(path, format, image, tape, paper, GifPalette(paper), why);
        if (!written) {
            err << "orvanta-cli: " << path << ": cannot be written: " << why << "\n";
            return 1;
        }
        return 0;
    });
}

}  // namespace ov
