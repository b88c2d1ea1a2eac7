// orvanta-cli render: the picture of the drawing area, written as PNG, SVG or PDF.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "render/canvas.h"
#include "render/picture_format.h"

namespace ov {

// Classic: the drawing area as the window shows it. Print: white paper, the print palette and
// lines at least kPrintLineWidth wide.
enum class PictureStyle { Classic, Print };
constexpr int kPrintLineWidth = 2;

// Starts an offscreen Qt GUI application, lets draw paint on a canvas whose picture is the
// drawing area's, and writes that picture to path: the image as PNG, or the drawing calls
// since the last clear played again into an SVG generator or onto an A4 PDF page. In print
// style the SVG and the PDF are paper: no background, strokes that scale. draw returns false
// when it has nothing to show (it has reported why). Exit status: 0 written, 1 otherwise.
// Runs body inside an offscreen Qt GUI application, with Qt's own warnings kept quiet, and
// returns what body returns.
int WithOffscreenGui(const std::function<int()>& body);

int RenderPicture(const std::string& path, PictureFormat format, PictureStyle style,
                  std::ostream& err, const std::function<bool(Canvas&)>& draw);

}  // namespace ov
