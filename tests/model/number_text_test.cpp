// The general number-to-text conversion, index texts and the measured-value format.
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ov {
namespace {

// Non-negative values get a leading blank and negatives a '-'. The zero before the point is
// dropped and at most 15 significant digits are kept. Exponent form takes over from 1E+15 upward
// and below .0001, with the exponent written as at least two digits after its sign.
TEST(NumberText, WritesNumbersTheGeneralWay) {
    struct Case {
        double v;
        const char* text;
    };
    const Case cases[] = {
        {0, " 0"},
        {-0.0, " 0"},
        {2, " 2"},
        {-2, "-2"},
        {100, " 100"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {3.75, " 3.75"},
        {1234.5, " 1234.5"},
        {3.14159265358979, " 3.14159265358979"},
        {1.0 / 3, " .333333333333333"},
        {2.0 / 3, " .666666666666667"},
        {0.1 + 0.2, " .3"},  // 15 significant digits hide the binary error
        {123456789012345, " 123456789012345"},
        {999999999999999.9, " 1E+15"},  // rounding to 15 digits reaches the exponent form
        {1e15, " 1E+15"},
        {1.5e20, " 1.5E+20"},
        {-2.5e100, "-2.5E+100"},
        {0.0001, " .0001"},
        {0.000123, " .000123"},
        {0.00001, " 1E-05"},
        {-1.5e-300, "-1.5E-300"},
        {5e-324, " 4.94065645841247E-324"},
        {std::numeric_limits<double>::max(), " 1.79769313486232E+308"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.v), c.text) << c.v;
}

// Non-finite values get fixed texts that keep the same sign column as finite ones.
TEST(NumberText, GivesFixedTextsForNonFiniteValues) {
    EXPECT_EQ(NumberText(std::nan("")), " NaN");
    EXPECT_EQ(NumberText(HUGE_VAL), " Inf");
    EXPECT_EQ(NumberText(-HUGE_VAL), "-Inf");
}

// IndexText uses the same sign column as NumberText, with a blank for zero and positive values.
TEST(IndexText, WritesABlankOrASign) {
    EXPECT_EQ(IndexText(7), " 7");
    EXPECT_EQ(IndexText(12), " 12");
    EXPECT_EQ(IndexText(0), " 0");
    EXPECT_EQ(IndexText(-3), "-3");
    // The most negative int is written in full.
    EXPECT_EQ(IndexText(std::numeric_limits<int>::min()), "-2147483648");
}

// digits is the number of fraction characters to keep. A longer fraction is cut without rounding,
// and a shorter one is padded with blanks to that width. Zero or a negative count keeps only the
// point. Texts with no point, with an exponent, or NaN come back unchanged.
TEST(FormatMeasure, CutsOrPadsTheFraction) {
    struct Case {
        const char* text;
        int digits;
        const char* shown;
    };
    const Case cases[] = {
        {" 3.75", 0, " 3."},
        {" 2", 0, " 2"},
        {" 2", 5, " 2"},
        {" 1.5", 3, " 1.5  "},
        {"-.25", 3, "-.25 "},
        {" 3.14159265358979", 2, " 3.14"},
        {" .5", 2, " .5 "},
        {"-2.999", 2, "-2.99"},  // cut, not rounded
        {" 3.14159265358979", 20, " 3.14159265358979      "},
        {" 1.5E+20", 3, " 1.5E+20"},
        {" 1E-05", 0, " 1E-05"},
        {" 4.94065645841247E-324", 2, " 4.94065645841247E-324"},
        {" NaN", 2, " NaN"},
        {" 1.5", -1, " 1."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMeasure(c.text, c.digits), c.shown) << c.text << " " << c.digits;
    // NumberText output goes straight into FormatMeasure: 3.75 becomes " 3.75", and zero digits
    // leave " 3.".
    EXPECT_EQ(FormatMeasure(NumberText(3.75), 0), " 3.");
}

}  // namespace
}  // namespace ov
