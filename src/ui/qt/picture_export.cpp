// The window's picture files, drawn by the same full redraw as the drawing area.
#include "ui/qt/picture_export.h"

#include "render/canvas_tape.h"
#include "render/qt/picture_files.h"
#include "render/qt/qt_canvas.h"
#include "render/viewport.h"
#include "ui/frames.h"

namespace ov {

bool WriteAreaPicture(const AppState& app, const std::string& path, PictureFormat format,
                      std::string& why) {
    QtCanvas picture;
    CanvasTape tape(picture);
    tape.SetViewport(ViewportOf(app.settings, app.areaWidth, app.areaHeight));
    // A copy, so that the redraw's recompute leaves the window's figure and alerts alone.
    Figure figure = app.figure;
    RecordingAlerts quiet;
    RedrawAll(figure, DrawTarget{tape, app.settings, quiet});
    const QImage& image = picture.Image();
    if (image.isNull()) {
        why = "the drawing area is too large for a picture";
        return false;
    }
    return WritePictureFile(path, format, image, tape, false, GifPalette(false), why);
}

}  // namespace ov
