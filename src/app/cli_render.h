// orvanta-cli's pictures: what the picture module (orvanta-render.so, the only part of
// orvanta-cli that loads Qt) is asked to write, and its one entry.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>

#include "render/canvas.h"

namespace ov {

enum class PictureFormat { Png, Svg, Pdf };

// Classic: the drawing area as the window shows it. Print: white paper, the print palette and
// lines at least kPrintLineWidth wide.
enum class PictureStyle { Classic, Print };
constexpr int kPrintLineWidth = 2;

// One picture: draw paints the drawing area on the canvas it is given and returns false when
// it has nothing to show (it has reported why on err); the picture of the canvas then goes to
// path, in format. status is set to 0 written, 1 otherwise (the reason on err).
struct PictureJob {
    std::string path;
    PictureFormat format = PictureFormat::Png;
    PictureStyle style = PictureStyle::Classic;
    std::function<bool(Canvas&)> draw;
    std::ostream* err = nullptr;
    int status = 1;
};

// Starts an offscreen Qt GUI application once and writes every job's picture in turn: the
// image as PNG, or the drawing calls since the last clear played again into an SVG generator
// or onto an A4 PDF page. In print style the SVG and the PDF are paper: no background,
// strokes that scale.
void RenderPictures(std::span<PictureJob> jobs);

// The module's entry, looked up by name: it checks that the program and the module come from
// the same build (version is the program's ORVANTA_VERSION, layout the size of a PictureJob
// as the program sees it) and returns false without touching the jobs otherwise.
using RenderEntry = bool (*)(const char* version, std::size_t layout, std::span<PictureJob> jobs);
inline constexpr char kRenderEntryName[] = "orvanta_render_pictures";

}  // namespace ov
