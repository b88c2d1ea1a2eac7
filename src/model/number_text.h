// Numbers as text: the general conversion, index texts and the measured-value format.
#pragma once

#include <string>
#include <string_view>

namespace ov {

// The general number-to-text conversion, the same whatever the locale: a blank before values
// not below 0 and "-" before negative ones, no zero before the point (" .5"), at most 15
// significant digits, no point for whole numbers. Magnitudes of 1E15 and more, or below 1E-4,
// after rounding to 15 digits, are written with an exponent of at least two digits:
// " 1.5E+20", " 1E-05", "-2.5E-300". NaN gives " NaN", infinities " Inf" and "-Inf".
std::string NumberText(double v);

// An index as text, the same way: 7 gives " 7".
std::string IndexText(int i);

// The number text with its fraction cut, not rounded, and padded with blanks to exactly digits
// places; texts with an "E" or without a point come back unchanged. Negative digits count as 0.
std::string FormatMeasure(std::string_view text, int digits);

}  // namespace ov
