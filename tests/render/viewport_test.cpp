// SetScreen, the pixel mapping and the zoom rules.
#include "render/viewport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ov {
namespace {

TEST(SetScreen, DerivesTheHalfExtentsFromThePixels) {
    Settings s;
    Viewport v = SetScreen(s, 641, 481);
    EXPECT_DOUBLE_EQ(s.MaxOfX, 16);  // (641 - 1) * 0.05 / 2
    EXPECT_DOUBLE_EQ(s.MaxOfY, 12);
    // The returned viewport carries the same half extents that SetScreen writes into the settings.
    EXPECT_EQ(v.maxX, s.MaxOfX);
    EXPECT_EQ(v.widthPx, 641);

    // A larger window keeps dp and shows more around the same centre.
    SetScreen(s, 1281, 481);
    // The new width gives (1281 - 1) * 0.05 / 2 = 32.
    EXPECT_DOUBLE_EQ(s.MaxOfX, 32);
    EXPECT_EQ(s.dp, 0.05);
}

TEST(Viewport, MapsTheVisibleRectangleOntoTheArea) {
    Settings s;
    Viewport v = SetScreen(s, 641, 481);
    struct Case {
        Vec2 world;
        PixelPos pixel;
    };
    // The 641 pixels span 32 world units and the 481 pixels span 24, so one unit is 641/32 pixels
    // across and 481/24 pixels down. The right and bottom edges map to 641 and 481, not 640 and
    // 480.
    const Case cases[] = {
        {{-16, 12}, {0, 0}},                                 // top left
        {{16, -12}, {641, 481}},                             // bottom right edge
        {{0, 0}, {320.5, 240.5}},                            // the origin in the centre
        {{1, 1}, {320.5 + 641.0 / 32, 240.5 - 481.0 / 24}},  // y grows upwards
    };
    for (const Case& c : cases) {
        PixelPos p = v.ToPixel(c.world);
        EXPECT_NEAR(p.c, c.pixel.c, 1e-9) << c.world.x;
        EXPECT_NEAR(p.r, c.pixel.r, 1e-9) << c.world.y;
        Vec2 w = v.ToWorld(c.pixel);
        EXPECT_NEAR(w.x, c.world.x, 1e-9);
        EXPECT_NEAR(w.y, c.world.y, 1e-9);
    }
}

TEST(Viewport, SurvivesAreasOfOnePixelOrLess) {
    for (int px : {1, 0, -5}) {
        Settings s;
        // One pixel, none, or a negative size all give zero half extents, yet both mappings must
        // still return finite numbers.
        Viewport v = SetScreen(s, px, px);
        EXPECT_EQ(s.MaxOfX, 0) << px;
        EXPECT_EQ(s.MaxOfY, 0) << px;
        PixelPos p = v.ToPixel({3, 4});
        Vec2 w = v.ToWorld({10, 10});
        EXPECT_TRUE(std::isfinite(p.c) && std::isfinite(p.r)) << px;
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y)) << px;
    }
}

TEST(PixelRound, HoldsFarPointsWithinRange) {
    // Values round to the nearest integer, so -2.6 gives -3. Anything beyond ±2^30 is held at
    // ±2^30, and NaN gives 0.
    EXPECT_EQ(PixelRound(2.4), 2);
    EXPECT_EQ(PixelRound(-2.6), -3);
    EXPECT_EQ(PixelRound(1e300), 1 << 30);
    EXPECT_EQ(PixelRound(-HUGE_VAL), -(1 << 30));
    EXPECT_EQ(PixelRound(std::nan("")), 0);
}

TEST(Zoom, MagnifiesUntilTheLimitThenReturnsToTheDefault) {
    Settings s;
    RecordingAlerts alerts;
    for (int i = 1; i <= 8; ++i)
        ZoomIn(s, alerts, 641, 481);
    // Each zoom in halves dp, so eight steps take 0.05 to 0.05/256 with no alert, and MaxOfX
    // becomes 640 * dp / 2.
    EXPECT_EQ(s.dp, 0.05 / 256);
    EXPECT_EQ(s.dp, 0.0001953125);
    EXPECT_TRUE(alerts.events.empty());
    EXPECT_DOUBLE_EQ(s.MaxOfX, 640 * 0.0001953125 / 2);

    ZoomIn(s, alerts, 641, 481);  // 0.00009765625 is below the limit
    // The ninth halving would fall below the limit, so there is exactly one alert with this
    // message and the scale returns to 0.05, which gives back MaxOfX 16.
    EXPECT_EQ(alerts.Messages("そろそろ限界ですので,元の画面に戻します"), 1);
    EXPECT_EQ(alerts.events.size(), 1u);
    EXPECT_EQ(s.dp, 0.05);
    EXPECT_DOUBLE_EQ(s.MaxOfX, 16);
}

TEST(Zoom, TheLimitIsOnTheScaleNotOnACount) {
    Settings s;
    RecordingAlerts alerts;
    ZoomOut(s, 641, 481);
    // Zooming out doubles dp. After that, nine halvings reach the same 0.05/256 without an alert,
    // and only the tenth trips it.
    EXPECT_EQ(s.dp, 0.1);
    for (int i = 1; i <= 9; ++i)
        ZoomIn(s, alerts, 641, 481);
    EXPECT_TRUE(alerts.events.empty());
    ZoomIn(s, alerts, 641, 481);
    EXPECT_EQ(alerts.events.size(), 1u);
    EXPECT_EQ(s.dp, 0.05);
}

TEST(Zoom, ReducesWithoutLimitAndResets) {
    Settings s;
    for (int i = 0; i < 10; ++i)
        ZoomOut(s, 641, 481);
    // Ten doublings multiply dp, and with it MaxOfX, by 1024.
    EXPECT_EQ(s.dp, 0.05 * 1024);
    EXPECT_DOUBLE_EQ(s.MaxOfX, 16 * 1024);
    ZoomDefault(s, 641, 481);
    EXPECT_EQ(s.dp, 0.05);
    EXPECT_DOUBLE_EQ(s.MaxOfX, 16);

    // Doubling stops a thousand steps out, before the extent stops being a number.
    for (int i = 0; i < 2000; ++i)
        ZoomOut(s, 641, 481);
    EXPECT_EQ(s.dp, std::ldexp(0.05, 1000));
    // Here MaxOfX is 640 * 0.05 * 2^1000 / 2, which is still below the largest double.
    EXPECT_TRUE(std::isfinite(s.MaxOfX) && s.MaxOfX > 0);
}

}  // namespace
}  // namespace ov
