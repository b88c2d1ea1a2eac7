// Picture files of the drawing area: PNG, SVG, an A4 PDF page and a GIF, as the command line
// and the window's "画像として保存" write them.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/canvas_tape.h"
#include "render/gif_encoder.h"
#include "render/picture_format.h"

namespace ov {

// Writes the picture to path: image as PNG or as a one-frame GIF in palette, or the calls of
// tape (since its last clear) played into an SVG drawing or onto an A4 PDF page with the
// picture fitted inside a 15 mm margin. paper: no background, and every stroke scales. False
// with the reason otherwise.
bool WritePictureFile(const std::string& path, PictureFormat format, const QImage& image,
                      const CanvasTape& tape, bool paper,
                      const std::array<Rgb, kGifColors>& palette, std::string& why);

// The palette index of each pixel of image, row by row; a colour outside the palette takes the
// nearest entry.
void PaletteIndices(const QImage& image, const std::array<Rgb, kGifColors>& palette,
                    std::vector<std::uint8_t>& out);

// The 16 colours of the classic palette, or of the print palette on paper.
std::array<Rgb, kGifColors> GifPalette(bool paper);

}  // namespace ov
