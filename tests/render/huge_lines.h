// Line records with coordinates far beyond what a drawing toolkit takes, for the clip tests.
#pragma once

#include <cmath>

#include "model/figure.h"

namespace ov::testing {

// A defined line of the given kind through points at +-1e200 on the diagonal.
inline LineRec FarLine(i16 lineKind, i16 color) {
    LineRec l;
    l.chk = kTrue;
    l.color = color;
    l.lineKind = lineKind;
    l.p1 = {1e200, 1e200};
    l.p2 = {-1e200, -1e200};
    l.dir = {-std::sqrt(0.5), -std::sqrt(0.5)};
    return l;
}

// A defined ray from x = 1e308, where the stroke length 5 * L * dir overflows.
inline LineRec OverflowingRay(i16 color) {
    LineRec l = FarLine(2, color);
    l.p1 = {1e308, 0};
    l.p2 = {1e308, 1};
    l.dir = {0, 1};
    return l;
}

}  // namespace ov::testing
