// Rounding shared by the reader, the formulas and the measurements.
#pragma once

#include <cmath>

namespace ov {

// Rounds to the nearest whole number, halves to the even neighbour, whatever rounding mode is
// set. NaN and infinities come back as they are.
inline double RoundHalfEven(double v) {
    if (std::fabs(v - std::trunc(v)) == 0.5) return 2 * std::round(v / 2);
    return std::round(v);
}

}  // namespace ov
