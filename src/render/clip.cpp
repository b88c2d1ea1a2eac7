// Cutting strokes and circles to a rectangle.
#include "render/clip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ov {

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
// Beyond this magnitude a difference of two coordinates could overflow, so the cut runs on
// coordinates scaled down by a power of two, which is exact both ways.
constexpr double kScaleAbove = 0x1p1000;
constexpr int kScaleShift = 64;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Where a segment enters the rectangle: the parameter t along it, and the edge it crosses
// there, whose coordinate the entry point takes exactly.
struct Entry {
    double t = 0;
    int axis = -1;  // 0 a left or right edge, 1 a bottom or top edge, -1 none
    double edge = 0;
};

// Narrows [enter, leave], parameters t of o + t * d, to where lo <= o + t * d <= hi.
bool Narrow(double o, double d, double lo, double hi, int axis, Entry& enter, double& leave) {
    if (d == 0) return o >= lo && o <= hi;
    double t1 = (lo - o) / d;
    double t2 = (hi - o) / d;
    double edge = lo;
    if (d < 0) {
        std::swap(t1, t2);
        edge = hi;
    }
    if (t1 > enter.t) enter = {t1, axis, edge};
    leave = std::min(leave, t2);
    return enter.t <= leave;
}

// Where the segment from `from` towards `to` enters r; false when it misses r.
bool EnterFrom(Vec2 from, Vec2 to, const ClipRect& r, Entry& enter) {
    const Vec2 d{to.x - from.x, to.y - from.y};
    enter = {};
    double leave = 1;
    return Narrow(from.x, d.x, r.left, r.right, 0, enter, leave) &&
           Narrow(from.y, d.y, r.bottom, r.top, 1, enter, leave);
}

Vec2 Toward(Vec2 from, Vec2 to, const Entry& enter, const ClipRect& r) {
    if (enter.axis < 0) return from;
    Vec2 p{from.x + enter.t * (to.x - from.x), from.y + enter.t * (to.y - from.y)};
    (enter.axis == 0 ? p.x : p.y) = enter.edge;
    // Rounding may leave the other coordinate a hair outside; it belongs on the edge.
    return {std::clamp(p.x, r.left, r.right), std::clamp(p.y, r.bottom, r.top)};
}

Vec2 Scaled(Vec2 v, int shift) {
    return {std::ldexp(v.x, shift), std::ldexp(v.y, shift)};
}

}  // namespace

ClipRect ClipArea(const Viewport& view, double marginPx) {
    const double perPxX = view.widthPx > 0 ? 2 * view.maxX / view.widthPx : 0;
    const double perPxY = view.heightPx > 0 ? 2 * view.maxY / view.heightPx : 0;
    const double x = std::min(view.maxX + marginPx * perPxX, kLargest);
    const double y = std::min(view.maxY + marginPx * perPxY, kLargest);
    return {-x, -y, x, y};
}

bool ClipSegment(Vec2& a, Vec2& b, const ClipRect& r) {
    if (!Finite(a) || !Finite(b)) return false;
    const double largest =
        std::max({std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y), std::abs(r.left),
                  std::abs(r.bottom), std::abs(r.right), std::abs(r.top)});
    if (!std::isfinite(largest)) return false;
    const int shift = largest > kScaleAbove ? kScaleShift : 0;
    const Vec2 sa = Scaled(a, -shift), sb = Scaled(b, -shift);
    const Vec2 lo = Scaled({r.left, r.bottom}, -shift), hi = Scaled({r.right, r.top}, -shift);
    const ClipRect sr{lo.x, lo.y, hi.x, hi.y};

    Entry enterA, enterB;
    if (!EnterFrom(sa, sb, sr, enterA) || !EnterFrom(sb, sa, sr, enterB)) return false;
    const Vec2 na = Toward(sa, sb, enterA, sr), nb = Toward(sb, sa, enterB, sr);
    a = Scaled(na, shift);
    b = Scaled(nb, shift);
    return true;
}

bool CircleCrosses(Vec2 centre, double radius, const ClipRect& r) {
    if (!Finite(centre) || !std::isfinite(radius) || radius < 0) return false;
    // Distances to the nearest point of r and to its farthest corner; hypot does not overflow
    // on the way, and a difference that overflows to infinity still compares rightly.
    const double nearX = std::max({r.left - centre.x, 0.0, centre.x - r.right});
    const double nearY = std::max({r.bottom - centre.y, 0.0, centre.y - r.top});
    if (std::hypot(nearX, nearY) > radius) return false;
    const double farX = std::max(std::abs(centre.x - r.left), std::abs(centre.x - r.right));
    const double farY = std::max(std::abs(centre.y - r.bottom), std::abs(centre.y - r.top));
    return !(std::hypot(farX, farY) < radius);
}

}  // namespace ov
