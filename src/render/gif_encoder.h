// An animated GIF from palette-index frames: 16 colours, looping, each frame as the rectangle
// that changed since the one before, its unchanged pixels transparent.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "render/canvas.h"

struct GifFileType;

namespace ov {

constexpr int kGifColors = 16;
// The index past the palette that marks a pixel as the frame before left it; the colour table
// has 32 entries so that it fits.
constexpr int kGifUnchanged = kGifColors;

// Writes one file frame by frame; every frame is width x height palette indices, row by row.
// A failed call leaves the reason in Error(); the file is then incomplete and Close() fails.
class GifEncoder {
  public:
    GifEncoder() = default;
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // Creates path with the screen size, the palette and the loop for ever.
    bool Open(const std::string& path, int width, int height,
              const std::array<Rgb, kGifColors>& palette);
    // A frame shown for delay hundredths of a second. Only the rectangle that differs from
    // the frame before is stored, and the frame before stays beneath it: within the rectangle
    // a pixel that did not change is transparent, which compresses to almost nothing.
    bool Add(std::span<const std::uint8_t> indices, int delayCs);
    // Ends the file; false when anything failed since Open.
    bool Close();

    const std::string& Error() const { return error_; }
    // The file's size in bytes once closed.
    std::uintmax_t Bytes() const { return bytes_; }

  private:
    bool Fail(const std::string& what, int code);

    GifFileType* gif_ = nullptr;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> previous_;
    std::vector<std::uint8_t> row_;
    bool first_ = true;
    std::string error_;
    std::uintmax_t bytes_ = 0;
};

}  // namespace ov
