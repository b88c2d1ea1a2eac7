// SetScreen, the pixel mapping and the zoom rules.
#include "render/viewport.h"

#include <cmath>

namespace ov {

namespace {

// Half the visible extent along one axis; 0 for an area of one pixel or less.
double HalfExtent(int px, double dp) {
    double m = (static_cast<double>(px) - 1) * dp / 2;
    return (m > 0 && std::isfinite(m)) ? m : 0;
}

}  // namespace

PixelPos Viewport::ToPixel(Vec2 world) const {
    PixelPos p;
    if (maxX > 0) p.c = (world.x + maxX) * widthPx / (2 * maxX);
    if (maxY > 0) p.r = (maxY - world.y) * heightPx / (2 * maxY);
    return p;
}

Vec2 Viewport::ToWorld(PixelPos pixel) const {
    Vec2 w;
    if (maxX > 0) w.x = pixel.c * 2 * maxX / widthPx - maxX;
    if (maxY > 0) w.y = maxY - pixel.r * 2 * maxY / heightPx;
    return w;
}

Viewport ViewportOf(const Settings& settings, int widthPx, int heightPx) {
    return {widthPx, heightPx, HalfExtent(widthPx, settings.dp), HalfExtent(heightPx, settings.dp)};
}

Viewport SetScreen(Settings& settings, int widthPx, int heightPx) {
    Viewport v = ViewportOf(settings, widthPx, heightPx);
    settings.MaxOfX = v.maxX;
    settings.MaxOfY = v.maxY;
    return v;
}

int PixelRound(double v) {
    constexpr double kLimit = 1 << 30;
    if (std::isnan(v)) return 0;
    if (v > kLimit) return static_cast<int>(kLimit);
    if (v < -kLimit) return -static_cast<int>(kLimit);
    return static_cast<int>(std::lround(v));
}

Viewport ZoomDefault(Settings& settings, int widthPx, int heightPx) {
    settings.dp = kDefaultDp;
    return SetScreen(settings, widthPx, heightPx);
}

Viewport ZoomIn(Settings& settings, Alerts& alerts, int widthPx, int heightPx) {
    settings.dp /= 2;
    if (!(settings.dp >= kMinDp)) {
        alerts.Message(kZoomLimitMessage);
        settings.dp = kDefaultDp;
    }
    return SetScreen(settings, widthPx, heightPx);
}

Viewport ZoomOut(Settings& settings, int widthPx, int heightPx) {
    // Further out the extent would overflow and the whole view collapse onto the origin.
    if (settings.dp * 2 <= kMaxDp) settings.dp *= 2;
    return SetScreen(settings, widthPx, heightPx);
}

}  // namespace ov
