// The gate in front of a canvas: while held nothing drawn reaches the surface, a clear neither;
// the widths and the text colour do, and the last mapping as it opens, so that the drawing
// after it opens is the same.
#include "render/redraw_gate.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

TEST(RedrawGate, HoldsTheDrawingAndPassesTheState) {
    RecordingCanvas surface;
    RedrawGate gate(surface);
    gate.Hold();
    gate.SetViewport({100, 80, 10, 8});
    gate.SetLineWidth(3);
    gate.SetFontSize(14);
    gate.SetTextColor({1, 2, 3});
    gate.Clear({0, 0, 0});
    gate.Line({0, 0}, {1, 1}, {9, 9, 9});
    gate.WriteText("A", true);
    EXPECT_EQ(gate.HeldTraces(1, 1), -1);
    EXPECT_EQ(surface.clears, 0);
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_EQ(surface.viewport.widthPx, 0);  // kept back until the gate opens
    EXPECT_EQ(surface.lineWidth, 3);
    EXPECT_EQ(surface.fontSize, 14.0);
    EXPECT_EQ(surface.textColor, (Rgb{1, 2, 3}));

    // Opening waits for the clear that starts the next full redraw.
    gate.OpenAtNextClear();
    gate.Circle({0, 0}, 1, {9, 9, 9});
    EXPECT_TRUE(surface.calls.empty());
    gate.Clear({0, 0, 0});
    gate.Circle({0, 0}, 1, {9, 9, 9});
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_EQ(surface.viewport.widthPx, 100);
    EXPECT_EQ(surface.clears, 1);
    ASSERT_EQ(surface.calls.size(), 2u);
    EXPECT_EQ(surface.calls[1].op, RecordingCanvas::Op::Circle);
}

// A gate with no surface yet keeps what the state calls said and hands it over as the surface
// is attached; opening still waits for both the surface and the next clear.
TEST(RedrawGate, StartsWithoutASurface) {
    RedrawGate gate;
    EXPECT_FALSE(gate.Shows());
    gate.SetViewport({100, 80, 10, 8});
    gate.SetLineWidth(3);
    gate.SetFontSize(14);
    EXPECT_EQ(gate.TextColor(), Rgb{});
    gate.SetTextColor({1, 2, 3});
    EXPECT_EQ(gate.TextColor(), (Rgb{1, 2, 3}));
    gate.OpenAtNextClear();
    gate.Clear({0, 0, 0});  // nothing to open onto yet
    gate.Line({0, 0}, {1, 1}, {9, 9, 9});
    EXPECT_FALSE(gate.IsOpen());

    RecordingCanvas surface;
    gate.Attach(surface);
    EXPECT_EQ(surface.lineWidth, 3);
    EXPECT_EQ(surface.fontSize, 14.0);
    EXPECT_EQ(surface.textColor, (Rgb{1, 2, 3}));
    EXPECT_TRUE(surface.calls.empty());
    gate.Clear({0, 0, 0});
    gate.Line({0, 0}, {1, 1}, {9, 9, 9});
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_EQ(surface.viewport.widthPx, 100);
    EXPECT_EQ(surface.clears, 1);
    EXPECT_EQ(surface.calls.size(), 2u);
}

}  // namespace
}  // namespace ov
