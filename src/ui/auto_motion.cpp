// The path of a point moving by itself.
#include "ui/auto_motion.h"

#include <cmath>
#include <numbers>

#include "render/clip.h"
#include "render/figure_drawing.h"

namespace ov {

namespace {

double Length(Vec2 a, Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Linear interpolation between a and b: t = 0 gives a and t = 1 gives b.
Vec2 Between(Vec2 a, Vec2 b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The position at the fraction t (0 to 1) of the polyline's length.
Vec2 AlongPath(std::span<const Vec2> path, double t) {
    // Sums the segment lengths first, then walks the segments until the remaining distance fits in
    // one. Example: for the path (0,0), (3,0), (3,4) the total is 7, so t = 0.5 leaves 3.5; the
    // first segment is 3 long, which leaves 0.5 on the second, 4 long, giving (3, 0.5).
    double total = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        total += Length(path[i - 1], path[i]);
    double left = t * total;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double piece = Length(path[i - 1], path[i]);
        // The piece > 0 test skips repeated positions, so a zero-length segment is never divided
        // by.
        if (left <= piece && piece > 0) return Between(path[i - 1], path[i], left / piece);
        left -= piece;
    }
    // Reached when rounding leaves a little distance over, or when every segment has zero length.
    return path.back();
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

MotionRefusal MotionPositions(const Figure& fig, const Settings& settings, i16 point, int frames,
                              std::span<const Vec2> path, std::vector<Vec2>& positions) {
    // Cleared first, so every refusal hands back an empty list.
    positions.clear();
    if (point < 1 || point > TableCount(fig, KindPoint)) return MotionRefusal::NoSuchPoint;
    const PointRec& p = fig.Points[point];
    const Vec2 at{p.x, p.y};
    if (!path.empty()) {
        for (int k = 1; k <= frames; ++k)
            positions.push_back(AlongPath(path, frames == 1 ? 1.0 : double(k - 1) / (frames - 1)));
        return MotionRefusal::None;
    }
    const bool onLine = p.bindKind == KindLine && RefInTable(fig, {KindLine, p.bindIndex});
    const bool onCircle = p.bindKind == KindCircle && RefInTable(fig, {KindCircle, p.bindIndex});
    if (p.bindKind == kBindFree) return MotionRefusal::NeedsPath;
    if (!Finite(at)) return MotionRefusal::CannotMove;
    if (onCircle) {
        const CircleRec& c = fig.Circles[p.bindIndex];
        // !(radius > 0) also refuses a NaN radius.
        if (c.chk == 0 || !(c.radius > 0) || !Finite(c.center)) return MotionRefusal::CannotMove;
        // Angles start at the point's own place. Because k runs from 1, the last frame adds a full
        // 2π and lands back on the start.
        const double start = std::atan2(p.y - c.center.y, p.x - c.center.x);
        for (int k = 1; k <= frames; ++k) {
            const double a = start + 2 * std::numbers::pi * k / frames;
            positions.push_back(
                {c.center.x + c.radius * std::cos(a), c.center.y + c.radius * std::sin(a)});
        }
        return MotionRefusal::None;
    }
    if (!onLine) return MotionRefusal::CannotMove;
    const LineRec& line = fig.Lines[p.bindIndex];
    Vec2 from, to;
    if (line.chk == 0 || !LineStroke(line, settings, from, to)) return MotionRefusal::CannotMove;
    // Only the visible part: a ray or a line goes as far as the drawing area shows it.
    const ClipRect visible{-settings.MaxOfX, -settings.MaxOfY, settings.MaxOfX, settings.MaxOfY};
    // When the line shows nowhere in the drawing area, both ends collapse onto the point and every
    // frame stays there.
    if (!ClipSegment(from, to, visible)) {
        from = at;
        to = at;
    }
    const Vec2 far = Length(at, from) > Length(at, to) ? from : to;
    // Out and back: a triangle wave from the point's place to the far end.
    for (int k = 1; k <= frames; ++k) {
        // Example with 4 frames: t = 0.25 gives halfway, 0.5 the far end, 0.75 halfway back, and 1
        // the start.
        const double t = double(k) / frames;
        positions.push_back(Between(at, far, t <= 0.5 ? 2 * t : 2 - 2 * t));
    }
    return MotionRefusal::None;
}

}  // namespace ov
