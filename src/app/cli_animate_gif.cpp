// orvanta-cli animate: frames from the window's own drag steps, through the GIF encoder.
#include <QImage>
#include <ostream>

#include "app/cli_animate.h"
#include "render/print_style.h"
#include "render/qt/picture_files.h"
#include "render/qt/qt_canvas.h"
#include "ui/auto_motion.h"

namespace ov {

// Returns 0 when written, 1 when loading or writing fails (load reports its own failure), and 2
// with usage set when the point cannot move as asked.
int AnimateGif(const std::string& path, PictureStyle style, const AnimateOptions& o,
               std::ostream& err, std::string& usage,
               const std::function<bool(HeadlessApp&)>& load) {
    return WithOffscreenGui([&]() -> int {
        QtCanvas picture;
        PrintStyleCanvas print(picture);
        // In print style the figure is drawn through PrintStyleCanvas, but the frames are still
        // read from picture's image.
        const bool paper = style == PictureStyle::Print;
        HeadlessApp s(paper ? static_cast<Canvas&>(print) : picture);
        if (!load(s)) return 1;
        AppState& app = s.app;

        std::vector<Vec2> positions;
        // A refusal returns before any file is opened, so no partial GIF is left behind.
        switch (MotionPositions(app.figure, app.settings, o.point, o.frames, o.path, positions)) {
            case MotionRefusal::None:
                break;
            case MotionRefusal::NoSuchPoint:
                usage = "point " + std::to_string(o.point) + " is not a point of the figure";
                return 2;
            case MotionRefusal::NeedsPath:
                usage = "point " + std::to_string(o.point) +
                        " is free: --path X1 Y1 X2 Y2 ... says where it goes";
                return 2;
            case MotionRefusal::CannotMove:
                usage = "point " + std::to_string(o.point) +
                        " cannot move: it is bound to a point or to an undefined object";
                return 2;
        }

        // The image comes from load's drawing; it is null when it would exceed kMaxPixels.
        const QImage& first = picture.Image();
        if (first.isNull()) {
            err << "orvanta-cli: " << path << ": not written: a picture has at most "
                << QtCanvas::kMaxPixels << " pixels\n";
            return 1;
        }
        const std::array<Rgb, kGifColors> palette = GifPalette(paper);
        GifEncoder gif;
        std::vector<std::uint8_t> indices;
        bool ok = gif.Open(path, first.width(), first.height(), palette);
        // Each frame moves the point the way a drag in the window does, then reduces the redrawn
        // image to palette indices. Frames stop after the first failed open or add.
        for (std::size_t k = 0; ok && k < positions.size(); ++k) {
            app.DragPointTo(o.point, positions[k]);
            PaletteIndices(picture.Image(), palette, indices);
            ok = gif.Add(indices, o.delayCs);
        }
        // Close is evaluated before ok, so the encoder is always closed, and an earlier failure
        // still makes the result false.
        ok = gif.Close() && ok;
        if (!ok) {
            err << "orvanta-cli: " << path << ": cannot be written: " << gif.Error() << "\n";
            return 1;
        }
        return 0;
    });
}

}  // namespace ov
