// A point that moves by itself: where it goes, one position per frame.
#pragma once

#include <span>
#include <vector>

#include "model/figure.h"
#include "model/settings.h"

namespace ov {

// Why a point cannot move by itself.
enum class MotionRefusal {
    None,
    NoSuchPoint,  // not a point of the table
    NeedsPath,    // a free point goes only where a path says
    CannotMove,   // bound to a point, or its carrier is undefined
};

// The pointer positions, in world coordinates, of frames 1..frames of point's motion, each
// one a drag step as the window runs it. With a path (at least one position) the point walks
// along it, evenly by length from its first to its last position. Without one, a point on a
// circle goes once around it counterclockwise from where it is and a point on a segment, ray or
// line goes to the far end of its visible part and back; the last frame is where it started.
MotionRefusal MotionPositions(const Figure& fig, const Settings& settings, i16 point, int frames,
                              std::span<const Vec2> path, std::vector<Vec2>& positions);

}  // namespace ov
