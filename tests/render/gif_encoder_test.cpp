// The GIF encoder read back with giflib: the palette, the loop, and each frame stored as the
// rectangle that changed.
#include "render/gif_encoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "render/figure_drawing.h"

namespace ov {
namespace {

namespace fs = std::filesystem;

// A 20 by 10 frame, stored row by row: pixel (x, y) sits at index y * kW + x.
constexpr int kW = 20;
constexpr int kH = 10;

// Copies the first kGifColors entries of kPalette into the fixed-size array that Open takes.
std::array<Rgb, kGifColors> Palette() {
    std::array<Rgb, kGifColors> p;
    std::copy_n(kPalette.begin(), kGifColors, p.begin());
    return p;
}

// Reads the whole file into memory with giflib. If reading fails, the handle is closed at once and
// gif is left null, so the test can assert on it and the destructor does not close it twice.
struct Slurped {
    GifFileType* gif = nullptr;
    explicit Slurped(const std::string& path) {
        int code = 0;
        gif = DGifOpenFileName(path.c_str(), &code);
        if (gif && DGifSlurp(gif) == GIF_ERROR) {
            DGifCloseFile(gif, &code);
            gif = nullptr;
        }
    }
    ~Slurped() {
        int code = 0;
        if (gif) DGifCloseFile(gif, &code);
    }
};

TEST(GifEncoder, StoresTheChangedRectangleOfEachFrameInALoopingSixteenColourFile) {
    const fs::path path = fs::temp_directory_path() / "orvanta_gif_encoder_test.gif";
    std::vector<std::uint8_t> frame(kW * kH, 7);
    GifEncoder gif;
    // Every pixel starts as index 7. On failure, Error() gives the reason.
    ASSERT_TRUE(gif.Open(path.string(), kW, kH, Palette())) << gif.Error();
    ASSERT_TRUE(gif.Add(frame, 4));
    frame[3 * kW + 5] = 12;  // two changed pixels: a box from (5, 3) to (8, 6)
    frame[6 * kW + 8] = 1;
    ASSERT_TRUE(gif.Add(frame, 4));
    ASSERT_TRUE(gif.Add(frame, 9));  // nothing changed
    ASSERT_TRUE(gif.Close()) << gif.Error();
    // After Close, Bytes() counts exactly what reached the file.
    EXPECT_EQ(gif.Bytes(), fs::file_size(path));

    Slurped read(path.string());
    ASSERT_NE(read.gif, nullptr);
    GifFileType* g = read.gif;
    EXPECT_EQ(g->SWidth, kW);
    EXPECT_EQ(g->SHeight, kH);
    ASSERT_NE(g->SColorMap, nullptr);
    ASSERT_EQ(g->SColorMap->ColorCount, 2 * kGifColors);  // room for the unchanged mark
    for (int i = 0; i < kGifColors; ++i) {
        const GifColorType c = g->SColorMap->Colors[i];
        EXPECT_EQ((Rgb{c.Red, c.Green, c.Blue}), kPalette[i]) << i;
    }
    ASSERT_EQ(g->ImageCount, 3);
    // The first frame covers the whole screen. The changed pixels (5, 3) and (8, 6) give Left 5,
    // Top 3, Width 8 - 5 + 1 = 4 and Height 6 - 3 + 1 = 4. A frame with no change shrinks to one
    // pixel at the origin.
    const GifImageDesc boxes[] = {
        {0, 0, kW, kH, false, nullptr}, {5, 3, 4, 4, false, nullptr}, {0, 0, 1, 1, false, nullptr}};
    const int delays[] = {4, 4, 9};
    for (int i = 0; i < 3; ++i) {
        const GifImageDesc& d = g->SavedImages[i].ImageDesc;
        EXPECT_EQ(d.Left, boxes[i].Left) << i;
        EXPECT_EQ(d.Top, boxes[i].Top) << i;
        EXPECT_EQ(d.Width, boxes[i].Width) << i;
        EXPECT_EQ(d.Height, boxes[i].Height) << i;
        GraphicsControlBlock control;
        ASSERT_EQ(DGifSavedExtensionToGCB(g, i, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, delays[i]);
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        // Only later frames name kGifUnchanged as transparent. With DISPOSE_DO_NOT, those
        // transparent pixels keep the earlier frame visible.
        EXPECT_EQ(control.TransparentColor, i == 0 ? NO_TRANSPARENT_COLOR : kGifUnchanged);
    }
    // The second frame's box holds the new pixels at its corners and, between them, the mark
    // that shows the first frame through.
    const GifByteType* box = g->SavedImages[1].RasterBits;
    // The 4 by 4 box is stored row by row. Index 0 is (5, 3), index 15 is row 3, column 3, which
    // is (8, 6), and index 5 is (6, 4), which did not change.
    EXPECT_EQ(box[0], 12);
    EXPECT_EQ(box[15], 1);
    EXPECT_EQ(box[5], kGifUnchanged);
    // The first frame was added before the edit, so it still holds 7 there.
    EXPECT_EQ(g->SavedImages[0].RasterBits[3 * kW + 5], 7);
    // The loop: the application extension before the first frame, a count of 0 (for ever).
    bool loops = false;
    const SavedImage& first = g->SavedImages[0];
    // Stops one short of the end, because the loop count lives in the sub-block that follows the
    // application block. Its bytes are 1, then the count as a little-endian 16-bit value.
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& e = first.ExtensionBlocks[i];
        const ExtensionBlock& next = first.ExtensionBlocks[i + 1];
        if (e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount == 11 &&
            std::string(reinterpret_cast<char*>(e.Bytes), 11) == "NETSCAPE2.0")
            loops = next.ByteCount == 3 && next.Bytes[0] == 1 && next.Bytes[1] == 0 &&
                    next.Bytes[2] == 0;
    }
    EXPECT_TRUE(loops);
    fs::remove(path);
}

TEST(GifEncoder, AFileThatCannotBeCreatedOrAFrameOfTheWrongSizeFails) {
    GifEncoder missing;
    // Opening in a missing folder fails with a reason. A later Close on that encoder also reports
    // false.
    EXPECT_FALSE(missing.Open("/nonexistent-folder/x.gif", kW, kH, Palette()));
    EXPECT_FALSE(missing.Error().empty());
    EXPECT_FALSE(missing.Close());

    const fs::path path = fs::temp_directory_path() / "orvanta_gif_encoder_size.gif";
    GifEncoder gif;
    ASSERT_TRUE(gif.Open(path.string(), kW, kH, Palette()));
    // One pixel short of kW * kH. Add rejects it, and the failure carries through to Close and its
    // error text.
    const std::vector<std::uint8_t> small(kW * kH - 1, 0);
    EXPECT_FALSE(gif.Add(small, 4));
    EXPECT_FALSE(gif.Close());
    EXPECT_NE(gif.Error().find("size"), std::string::npos);
    fs::remove(path);
}

}  // namespace
}  // namespace ov
