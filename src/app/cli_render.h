// orvanta-cli's pictures and animations: what the picture module (orvanta-render.so, the only
// part of orvanta-cli that loads Qt) is asked to write, and its one entry.
#pragma once

#include <cstddef>

#include "render/canvas.h"
#include "render/picture_format.h"

namespace ov {

// Classic: the drawing area as the window shows it. Print: white paper, the print palette and
// lines at least kPrintLineWidth wide.
enum class PictureStyle { Classic, Print };
constexpr int kPrintLineWidth = 2;

// One picture, in plain data and plain functions only: the program carries a C++ library of
// its own (so that it starts without loading one) and the module uses the system's with Qt,
// so no object of either library crosses between them. draw paints the drawing area on the
// canvas it is given and returns false when it has nothing to show (it has said why); the
// picture of the canvas then goes to path, in format. say tells one line of why the picture
// was not written. status is set to 0 written, 1 otherwise.
struct PictureJob {
    const char* path = nullptr;
    PictureFormat format = PictureFormat::Png;
    PictureStyle style = PictureStyle::Classic;
    bool (*draw)(void* context, Canvas& canvas) = nullptr;
    void (*say)(void* context, const char* line) = nullptr;
    void* context = nullptr;
    // An animated GIF: after draw, next moves the figure on by one frame and returns false when
    // no frame is left; each frame shows for delayCs hundredths of a second. Without next a
    // GIF holds the one picture.
    bool (*next)(void* context) = nullptr;
    int delayCs = 0;
    // A guess at the job's work, for the order of a list: the longest jobs start first, so
    // that the processors finish together.
    int cost = 0;
    int status = 1;
};

// Starts an offscreen Qt GUI application once and writes every job's picture in turn: the
// image as PNG or GIF (every frame of an animation), or the drawing calls since the last clear
// played again into an SVG generator or onto an A4 PDF page. In print style the SVG and the PDF are
// paper: no background, strokes that scale.
void RenderPictures(PictureJob* jobs, std::size_t count);

// The module's entry, looked up by name: it checks that the program and the module come from
// the same build (version is the program's ORVANTA_VERSION, layout the size of a PictureJob
// as the program sees it) and returns false without touching the jobs otherwise.
using RenderEntry = bool (*)(const char* version, std::size_t layout, PictureJob* jobs,
                             std::size_t count);
inline constexpr char kRenderEntryName[] = "orvanta_render_pictures";

}  // namespace ov
