// World coordinates and the window: the visible extent, the pixel mapping and the zoom rules.
#pragma once

#include <string_view>

#include "model/figure.h"
#include "model/settings.h"
#include "platform/alerts.h"

namespace ov {

constexpr double kMinDp = 0.0001;  // the smallest scale "* 2" may reach
// The largest scale "/ 2" may reach, a thousand doublings from the default: up to here the
// visible extent of an area as wide as a window can be (2^24 pixels), its mapping onto
// screen-sized areas and every size the drawing derives from dp stay finite numbers.
constexpr double kMaxDp = 1e300;
constexpr std::string_view kZoomLimitMessage = "そろそろ限界ですので,元の画面に戻します";

// Pixel position: column from the left, row from the top, not rounded.
struct PixelPos {
    double c = 0;
    double r = 0;
};

// The mapping between world coordinates (origin in the centre, y upwards) and the pixels of a
// drawing area of widthPx by heightPx. The visible rectangle is [-maxX, maxX] by
// [-maxY, maxY]; an area of one pixel or less along an axis has extent 0 there, and that axis
// then maps everything to pixel 0 and world 0.
struct Viewport {
    int widthPx = 0;
    int heightPx = 0;
    double maxX = 0;
    double maxY = 0;

    PixelPos ToPixel(Vec2 world) const;
    Vec2 ToWorld(PixelPos pixel) const;
};

// Sets MaxOfX = (W - 1) * dp / 2 and MaxOfY = (H - 1) * dp / 2, never below 0, and returns
// the mapping for a canvas to install.
Viewport SetScreen(Settings& settings, int widthPx, int heightPx);
// The mapping of the current settings without changing them.
Viewport ViewportOf(const Settings& settings, int widthPx, int heightPx);

// A pixel coordinate rounded to a whole pixel and held within +-2^30, so that a point far
// outside the window still converts safely; NaN gives 0.
int PixelRound(double v);

// The zoom rules; each ends with SetScreen and returns its mapping.
// "標準に戻す": dp back to 0.05.
Viewport ZoomDefault(Settings& settings, int widthPx, int heightPx);
// "* 2": halves dp; below 0.0001 the limit message is shown and dp goes back to 0.05.
Viewport ZoomIn(Settings& settings, Alerts& alerts, int widthPx, int heightPx);
// "/ 2": doubles dp, as long as the result is not above kMaxDp.
Viewport ZoomOut(Settings& settings, int widthPx, int heightPx);

}  // namespace ov
