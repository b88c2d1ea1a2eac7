// Cutting strokes and circles to the drawing rectangle, and huge lines on the way there.
#include "render/clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "render/figure_drawing.h"
#include "render/huge_lines.h"

namespace ov {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();

const ClipRect kRect{-10, -5, 10, 5};

bool Inside(Vec2 p, const ClipRect& r) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

TEST(ClipSegment, CutsToTheRectangleOrDrops) {
    struct Case {
        const char* what;
        Vec2 a, b;
        bool kept;
        Vec2 ca, cb;  // the cut ends when kept
        double tol;
    };
    const Case cases[] = {
        {"inside stays exact", {-3.3, 1.1}, {7.7, -4.9}, true, {-3.3, 1.1}, {7.7, -4.9}, 0},
        {"across", {-100, 0}, {100, 0}, true, {-10, 0}, {10, 0}, 0},
        {"direction kept", {100, 1}, {-100, 1}, true, {10, 1}, {-10, 1}, 0},
        {"one end inside", {1, 1}, {1, 50}, true, {1, 1}, {1, 5}, 0},
        {"through two corners", {-20, -10}, {20, 10}, true, {-10, -5}, {10, 5}, 1e-12},
        {"on the edge", {10, -50}, {10, 50}, true, {10, -5}, {10, 5}, 0},
        {"steep", {0, -1e6}, {1e-3, 1e6}, true, {5e-4 - 2.5e-9, -5}, {5e-4 + 2.5e-9, 5}, 1e-15},
        {"left of it", {-30, -1}, {-11, 4}, false, {}, {}, 0},
        {"past a corner", {-20, 0}, {0, 20}, false, {}, {}, 0},
        {"stops short", {-50, 0}, {-10.5, 0}, false, {}, {}, 0},
        {"a dot inside", {2, 2}, {2, 2}, true, {2, 2}, {2, 2}, 0},
        {"a dot outside", {2, 6}, {2, 6}, false, {}, {}, 0},
        {"largest doubles", {kMax, 0}, {-kMax, 0}, true, {10, 0}, {-10, 0}, 0},
        {"largest doubles upright", {3, -kMax}, {3, kMax}, true, {3, -5}, {3, 5}, 0},
        {"infinite end", {0, 0}, {kInf, 0}, false, {}, {}, 0},
        {"NaN end", {kNaN, 0}, {1, 1}, false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        Vec2 a = c.a, b = c.b;
        EXPECT_EQ(ClipSegment(a, b, kRect), c.kept) << c.what;
        if (!c.kept) continue;
        EXPECT_NEAR(a.x, c.ca.x, c.tol) << c.what;
        EXPECT_NEAR(a.y, c.ca.y, c.tol) << c.what;
        EXPECT_NEAR(b.x, c.cb.x, c.tol) << c.what;
        EXPECT_NEAR(b.y, c.cb.y, c.tol) << c.what;
    }
}

TEST(ClipSegment, EndsFarBeyondTheRectangleComeBackInsideIt) {
    // At this size the ends only approximate the line through them, and rounding may even
    // drop it, but whatever is left is finite and inside the rectangle.
    const double far[] = {1e200, 1e300, 1e307};
    for (double f : far) {
        Vec2 a{2 * f, f}, b{-f, -f / 2};
        if (!ClipSegment(a, b, kRect)) continue;
        EXPECT_TRUE(Inside(a, kRect)) << f;
        EXPECT_TRUE(Inside(b, kRect)) << f;
    }
}

TEST(ClipArea, IsTheVisibleAreaWithAMarginInPixels) {
    Settings s;
    const Viewport v = SetScreen(s, 641, 481);  // 16 x 12, 0.0499.. per pixel
    const ClipRect r = ClipArea(v, 10);
    EXPECT_DOUBLE_EQ(r.right, 16 + 10 * 32.0 / 641);
    EXPECT_DOUBLE_EQ(r.left, -r.right);
    EXPECT_DOUBLE_EQ(r.top, 12 + 10 * 24.0 / 481);
    EXPECT_DOUBLE_EQ(r.bottom, -r.top);

    // Zoomed out as far as the numbers go, the area stays finite.
    const ClipRect huge = ClipArea({640, 480, kMax, kMax}, 10);
    EXPECT_EQ(huge.right, kMax);
    EXPECT_EQ(huge.bottom, -kMax);
}

TEST(CircleCrosses, OnlyCirclesWhoseOutlineCanShow) {
    struct Case {
        const char* what;
        Vec2 centre;
        double radius;
        bool shows;
    };
    const Case cases[] = {
        {"inside", {0, 0}, 1, true},
        {"across an edge", {12, 0}, 3, true},
        {"just touching", {15, 0}, 5, true},
        {"beside", {16, 0}, 5, false},
        {"off a corner", {13, 8}, 4, false},  // 5 from the corner (10, 5)
        {"round a corner", {13, 8}, 5.5, true},
        {"encloses it", {0, 0}, 12, false},  // the corners are 11.18 away
        {"outline in the corners", {0, 0}, 11, true},
        {"huge, outline through", {0, 1e7 - 1}, 1e7, true},
        {"huge, enclosing", {0, 1e7}, 1e9, false},
        {"far away", {-1e308, 1e308}, 1000, false},
        {"negative radius", {0, 0}, -1, false},
        {"NaN centre", {kNaN, 0}, 1, false},
        {"infinite radius", {0, 0}, kInf, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CircleCrosses(c.centre, c.radius, kRect), c.shows) << c.what;
}

// Every coordinate a recording canvas received is a finite number.
void ExpectOnlyFiniteCalls(const RecordingCanvas& canvas, const std::string& what) {
    for (const RecordingCanvas::Call& call : canvas.calls) {
        EXPECT_TRUE(std::isfinite(call.a.x) && std::isfinite(call.a.y)) << what;
        EXPECT_TRUE(std::isfinite(call.b.x) && std::isfinite(call.b.y)) << what;
        EXPECT_TRUE(std::isfinite(call.radius)) << what;
    }
}

TEST(HugeLines, ReachTheCanvasFiniteOrNotAtAll) {
    Settings s;
    const Viewport view = SetScreen(s, 641, 481);
    RecordingAlerts alerts;
    RecordingCanvas canvas;
    canvas.SetViewport(view);
    const DrawTarget t{canvas, s, alerts};

    // A line through points at 1e200: its stroke is finite and cuts to the drawing area.
    for (i16 kind : {0, 1, 2, 3}) {
        canvas.calls.clear();
        DrawLine(testing::FarLine(kind, 7), t);
        ASSERT_EQ(canvas.calls.size(), 1u) << kind;
        ExpectOnlyFiniteCalls(canvas, "line kind " + std::to_string(kind));
        Vec2 a = canvas.calls[0].a, b = canvas.calls[0].b;
        const ClipRect area = ClipArea(view, 10);
        if (ClipSegment(a, b, area)) {
            EXPECT_TRUE(Inside(a, area)) << kind;
            EXPECT_TRUE(Inside(b, area)) << kind;
        }
    }

    // A ray from 1e308 whose 5 * L * dir overflows is not drawn at all.
    canvas.calls.clear();
    DrawLine(testing::OverflowingRay(7), t);
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_TRUE(alerts.events.empty());
}

}  // namespace
}  // namespace ov
