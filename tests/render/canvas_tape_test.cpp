// The canvas tape: everything passes through, and what shows since the last clear plays again.
#include "render/canvas_tape.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

// One colour for strokes and text, and one for clearing.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGrey{192, 192, 192};

// Compares the two recordings call by call and field by field. ASSERT_EQ on the sizes stops the
// test before any index could run past the shorter list.
void ExpectSameCalls(const RecordingCanvas& want, const RecordingCanvas& got) {
    ASSERT_EQ(got.calls.size(), want.calls.size());
    for (std::size_t i = 0; i < want.calls.size(); ++i) {
        const RecordingCanvas::Call &w = want.calls[i], &g = got.calls[i];
        EXPECT_EQ(g.op, w.op) << i;
        EXPECT_EQ(g.a.x, w.a.x) << i;
        EXPECT_EQ(g.a.y, w.a.y) << i;
        EXPECT_EQ(g.b.x, w.b.x) << i;
        EXPECT_EQ(g.b.y, w.b.y) << i;
        EXPECT_EQ(g.radius, w.radius) << i;
        EXPECT_EQ(g.color, w.color) << i;
        EXPECT_EQ(g.lineWidth, w.lineWidth) << i;
        EXPECT_EQ(g.text, w.text) << i;
        EXPECT_EQ(g.endLine, w.endLine) << i;
    }
}

TEST(CanvasTape, PlaysWhatTheFirstSurfaceShowsSinceTheLastClear) {
    RecordingCanvas first;
    CanvasTape tape(first);
    // These settings come before the clear, yet the replay must still apply them. The second
    // canvas is checked below for the viewport, line width, font size and text colour.
    tape.SetViewport({641, 481, 16, 12});
    tape.SetLineWidth(2);
    tape.SetFontSize(12);
    tape.Line({0, 0}, {1, 1}, kRed);  // gone with the clear below
    tape.SetCursor({-16, -10});
    tape.SetTextColor(kRed);
    tape.Clear(kGrey);

    tape.Circle({1, 2}, 3, kRed);
    tape.SetLineWidth(4);
    tape.Rect({0, 0}, {1, 1}, kRed);
    tape.FillRect({1, 1}, {2, 2}, kGrey);
    tape.Pixel({3, 3}, kRed);
    // The text goes to the cursor that was set before the clear, so the tape must carry the cursor
    // across the clear.
    tape.WriteText(" 1:", false);  // at the cursor set before the clear
    EXPECT_EQ(tape.TextColor(), kRed);
    tape.SetTextColor(kGrey);
    tape.WriteText("AB =  2", true);
    tape.SetCursor({-16, -9});
    tape.WriteText(" 1:AB =  3", true);
    tape.Line({-100, 0}, {100, 0}, kGrey);

    RecordingCanvas second;
    // Playing onto a fresh canvas must reproduce exactly the calls the first surface recorded,
    // with a single clear.
    tape.Play(second);
    ExpectSameCalls(first, second);
    EXPECT_EQ(second.clears, 1);
    EXPECT_EQ(second.viewport.widthPx, 641);
    EXPECT_EQ(second.viewport.maxY, 12);
    EXPECT_EQ(second.lineWidth, 4);
    EXPECT_EQ(second.fontSize, 12);
    EXPECT_EQ(second.textColor, kGrey);
}

// Fifty redraws of twenty lines each would make over a thousand calls. The tape keeps only what
// followed the last clear, so fewer than 30 entries remain.
TEST(CanvasTape, KeepsOnlyTheCallsSinceTheLastClear) {
    RecordingCanvas first;
    CanvasTape tape(first);
    tape.SetViewport({100, 100, 2.5, 2.5});
    for (int redraw = 0; redraw < 50; ++redraw) {
        tape.Clear(kGrey);
        for (int i = 0; i < 20; ++i)
            tape.Line({0, 0}, {1.0 * i, 1}, kRed);
    }
    EXPECT_LT(tape.Size(), 30u);
    RecordingCanvas second;
    tape.Play(second);
    // Even after dropping the older redraws, the replay still matches what the first surface
    // recorded.
    ExpectSameCalls(first, second);
}

}  // namespace
}  // namespace ov
