// The GIF encoder on giflib.
#include "render/gif_encoder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace ov {

namespace {

// The smallest rectangle holding every index that differs; empty (w 0) when none does.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Rows that are equal in full are skipped. In a row that differs, l and r scan inwards from each
// end, and both scans stop because that row holds at least one difference. For example, with width
// 10, rows 3 and 5 differing at columns 2..6 and 4..8 give {2, 3, 7, 3}. Both spans must hold
// width*height bytes.
Box ChangedBox(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, int width,
               int height) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* ra = a.data() + std::size_t(y) * width;
        const std::uint8_t* rb = b.data() + std::size_t(y) * width;
        if (std::equal(ra, ra + width, rb)) continue;
        top = std::min(top, y);
        bottom = y;
        int l = 0;
        while (ra[l] == rb[l])
            ++l;
        int r = width - 1;
        while (ra[r] == rb[r])
            --r;
        left = std::min(left, l);
        right = std::max(right, r);
    }
    if (bottom < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// A file still open is closed here with its error code ignored; it may then lack frames or be
// incomplete.
GifEncoder::~GifEncoder() {
    if (gif_) {
        int code = 0;
        EGifCloseFile(gif_, &code);
    }
}

// Only the first failure's reason is kept; later failures return false without overwriting it.
// When giflib has no text for the code, the reason stands alone.
bool GifEncoder::Fail(const std::string& what, int code) {
    if (error_.empty()) {
        const char* text = GifErrorString(code);
        error_ = what + (text ? std::string(": ") + text : std::string());
    }
    return false;
}

bool GifEncoder::Open(const std::string& path, int width, int height,
                      const std::array<Rgb, kGifColors>& palette) {
    int code = 0;
    path_ = path;
    width_ = width;
    height_ = height;
    // A GIF stores its screen size in 16-bit fields. path_ and the size are set even when the
    // check fails.
    if (width < 1 || height < 1 || width > 65535 || height > 65535)
        return Fail("a GIF is 1 to 65535 pixels wide and high", 0);
    // Opened here rather than by giflib, which would create the file readable by its owner
    // only; the umask decides, as for every other picture.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Fail("cannot be created", E_GIF_ERR_OPEN_FAILED);
    gif_ = EGifOpenFileHandle(fd, &code);
    if (!gif_) {
        close(fd);
        return Fail("cannot be created", code);
    }
    // This selects GIF89a, the version that carries the graphics control and application
    // extensions written below.
    EGifSetGifVersion(gif_, true);
    // The first 16 entries are the palette and the rest stay black, so that index 16
    // (kGifUnchanged) exists in the table.
    GifColorType colors[2 * kGifColors] = {};
    for (int i = 0; i < kGifColors; ++i)
        colors[i] = {palette[i].r, palette[i].g, palette[i].b};
    ColorMapObject* map = GifMakeMapObject(2 * kGifColors, colors);
    const int put = EGifPutScreenDesc(gif_, width, height, 5, 0, map);
    GifFreeMapObject(map);
    if (put == GIF_ERROR) return Fail("cannot be written", gif_->Error);
    // The application extension that makes viewers loop for ever (a count of 0).
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    // Sub-block id 1, then the loop count as two little-endian bytes. Only the 11 characters of
    // the name are written, not its terminating zero.
    static const GifByteType kLoop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, kNetscape) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, kLoop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR)
        return Fail("cannot be written", gif_->Error);
    // These zeros are never compared, because first_ makes the next frame cover the whole screen.
    previous_.assign(std::size_t(width) * height, 0);
    first_ = true;
    return true;
}

bool GifEncoder::Add(std::span<const std::uint8_t> indices, int delayCs) {
    // After any failure, or before a successful Open, every frame is refused.
    if (!gif_ || !error_.empty()) return false;
    if (indices.size() != previous_.size()) return Fail("a frame of the wrong size", 0);
    Box box = first_ ? Box{0, 0, width_, height_} : ChangedBox(previous_, indices, width_, height_);
    // A frame without change still takes its time: one unchanged pixel.
    if (box.w == 0) box = {0, 0, 1, 1};
    GraphicsControlBlock control{};
    // Each frame stays on screen for the next one to draw over; the transparent unchanged pixels
    // rely on this.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    // The delay field is 16 bits wide: -5 becomes 0 and 70000 becomes 65535.
    control.DelayTime = std::clamp(delayCs, 0, 65535);
    // The first frame is opaque because nothing lies beneath it. Later frames treat index 16 as
    // transparent.
    control.TransparentColor = first_ ? NO_TRANSPARENT_COLOR : kGifUnchanged;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR ||
        EGifPutImageDesc(gif_, box.x, box.y, box.w, box.h, false, nullptr) == GIF_ERROR)
        return Fail("cannot be written", gif_->Error);
    row_.resize(box.w);
    for (int y = box.y; y < box.y + box.h; ++y) {
        const std::size_t at = std::size_t(y) * width_ + box.x;
        for (int x = 0; x < box.w; ++x)
            row_[x] =
                !first_ && indices[at + x] == previous_[at + x] ? kGifUnchanged : indices[at + x];
        if (EGifPutLine(gif_, row_.data(), box.w) == GIF_ERROR)
            return Fail("cannot be written", gif_->Error);
    }
    // previous_ changes only after every line is written, so a frame that failed never becomes the
    // reference.
    std::copy(indices.begin(), indices.end(), previous_.begin());
    first_ = false;
    return true;
}

bool GifEncoder::Close() {
    // Close before Open, or a second Close, returns false. gif_ is cleared so that the destructor
    // does not close the file again.
    if (!gif_) return false;
    int code = 0;
    const bool closed = EGifCloseFile(gif_, &code) != GIF_ERROR;
    gif_ = nullptr;
    // An error recorded earlier makes Close fail even when the close itself succeeded.
    if (!closed) Fail("cannot be written", code);
    if (!error_.empty()) return false;
    std::error_code ec;
    // When the size cannot be read, file_size with an error code gives static_cast<uintmax_t>(-1),
    // and Close still returns true.
    bytes_ = std::filesystem::file_size(path_, ec);
    return true;
}

}  // namespace ov
