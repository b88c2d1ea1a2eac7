// The print style: every colour readable on white paper, the drawing otherwise unchanged.
#include "render/print_style.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

TEST(PrintStyle, EveryColourButTheBackgroundReadsOnWhite) {
    for (int i = 0; i < kPaletteEntries; ++i) {
        const Rgb printed = PrintColor(kPalette[i]);
        if (i == kBackgroundEntry) {
            EXPECT_EQ(printed, kPaper);
            continue;
        }
        EXPECT_GE(ContrastRatio(printed, kPaper), 3.0) << "entry " << i;
        // Objects told apart by colour on the screen stay apart on paper.
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(PrintColor(kPalette[j]) == printed) << i << " and " << j;
    }
    // The contrast itself, against known values: black on white 21, a colour on itself 1.
    EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, kPaper), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(kBackground, kBackground), 1.0);
    EXPECT_LT(ContrastRatio({255, 255, 0}, kPaper), 1.1);
}

TEST(PrintStyle, CanvasPrintsEachColourAndGivesBackTheClassicTextColour) {
    RecordingCanvas paper;
    PrintStyleCanvas print(paper);
    print.SetLineWidth(3);
    print.Clear(kBackground);
    print.Line({0, 0}, {1, 1}, {255, 255, 0});
    print.Circle({0, 0}, 2, {0, 0, 255});
    print.Pixel({1, 1}, {10, 20, 30});  // not a palette colour: unchanged
    print.SetTextColor({255, 255, 255});
    print.WriteText("x", true);

    EXPECT_EQ(paper.clears, 1);
    ASSERT_EQ(paper.calls.size(), 5u);
    EXPECT_EQ(paper.calls[0].color, kPaper);
    EXPECT_EQ(paper.calls[1].color, PrintColor({255, 255, 0}));
    EXPECT_EQ(paper.calls[1].lineWidth, 3);
    EXPECT_EQ(paper.calls[2].color, (Rgb{0, 0, 255}));
    EXPECT_EQ(paper.calls[3].color, (Rgb{10, 20, 30}));
    EXPECT_EQ(paper.calls[4].color, PrintColor({255, 255, 255}));
    EXPECT_EQ(print.TextColor(), (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace ov
