// Independent distance checks for tests: how far a position lies from a line or a circle.
#pragma once

#include <cmath>

#include "model/figure.h"

namespace ov::test {

// Distance of q from the infinite line through l.p1 along the unit direction l.dir.
inline double OffLine(const LineRec& l, Vec2 q) {
    return std::fabs((q.x - l.p1.x) * l.dir.y - (q.y - l.p1.y) * l.dir.x);
}

inline double OffCircle(const CircleRec& c, Vec2 q) {
    return std::fabs(std::hypot(q.x - c.center.x, q.y - c.center.y) - c.radius);
}

}  // namespace ov::test
