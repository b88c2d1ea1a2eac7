// The answers to the input boxes: line width, font size, measured-value digits, point number.
#pragma once

#include <optional>
#include <string_view>

#include "model/settings.h"

namespace ov {

// The number an answer starts with, read leniently (blanks skipped, full-width digits and
// signs read as their ASCII forms); none when the answer does not start with a number.
// Overlong numbers come back infinite, never as NaN.
std::optional<double> LeadingNumber(std::string_view answer);

// Each answer is read as a number and clamped before its whole-number part is taken; an
// empty answer (a cancelled box) or one that is not a number keeps the current setting.
void ApplyLineWidthAnswer(Settings& settings, std::string_view answer);
void ApplyFontSizeAnswer(Settings& settings, std::string_view answer);
void ApplyDigitsAnswer(Settings& settings, std::string_view answer);

// The point number of "複数の点を動かす": the whole part, rounded down, of the leading number;
// 0 when there is none or it does not fit a 16-bit index.
i16 PointNumberAnswer(std::string_view answer);

}  // namespace ov
