// Rounding halves to the even neighbour.
#include "model/numeric.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace ov {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double v, rounded;
    };
    // Exact halves go to the even integer for either sign. The largest double below 0.5 rounds to
    // 0, and 4503599627370495.5 goes up to its even neighbour.
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {-2.5001, -3},
        {7, 7},
        {1e300, 1e300},
        {0.49999999999999994, 0},
        {4503599627370495.5, 4503599627370496},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.v), c.rounded) << c.v;

    // The current rounding mode does not matter.
    const int mode = std::fegetround();
    // Under upward rounding, 2.5 must still give 2 and -3.5 must still give -4. The saved mode is
    // restored afterwards so later tests see the usual mode.
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-3.5), -4);
    std::fesetround(mode);

    // Infinities pass through unchanged, and NaN stays NaN.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RoundHalfEven(inf), inf);
    EXPECT_EQ(RoundHalfEven(-inf), -inf);
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace ov
