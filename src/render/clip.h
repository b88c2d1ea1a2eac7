// Cutting strokes and circles to a rectangle, so that no huge coordinate reaches a toolkit.
#pragma once

#include "model/figure.h"
#include "render/viewport.h"

namespace ov {

// A rectangle in world coordinates (y upwards).
struct ClipRect {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};

// The visible rectangle of view grown by marginPx pixels on every side, so that the cut ends
// of a wide stroke stay out of sight.
ClipRect ClipArea(const Viewport& view, double marginPx);

// Cuts the segment a-b to its part inside r, keeping its direction. False when no part lies
// inside or a coordinate is not finite. Each cut end is computed from the end it replaces, so
// an end inside r stays exactly as it was; the cut ends lie within r.
bool ClipSegment(Vec2& a, Vec2& b, const ClipRect& r);

// Whether the outline of a circle can show in r: false for one wholly outside r, one that
// encloses r wholly, a negative radius, or anything not finite.
bool CircleCrosses(Vec2 centre, double radius, const ClipRect& r);

}  // namespace ov
