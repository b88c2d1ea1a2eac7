// A PNG of palette indices: a figure is a handful of flat colours, so its picture needs no
// more.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "render/canvas.h"

namespace ov {

// width x height indices into palette (at most 256 colours), row by row.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::span<const Rgb> palette;
    std::span<const std::uint8_t> indices;
    int dotsPerMeter = 0;  // 0: no resolution is stored
};

// The whole file in bytes. The pixels take as few bits as the palette allows, and they are
// compressed by repeats of the byte before and of the row above only, which on flat colours
// is nearly as small as a general compressor's search and many times faster.
std::string EncodePng(const IndexedPicture& picture);

// The Adler-32 checksum that ends a zlib stream, of data after the checksum adler (1 for none).
std::uint32_t Adler32(std::span<const std::uint8_t> data, std::uint32_t adler = 1);

}  // namespace ov
