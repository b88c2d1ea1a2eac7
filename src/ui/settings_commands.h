// The answers to the settings boxes: line width, font size and measured-value digits.
#pragma once

#include <string_view>

#include "model/settings.h"

namespace ov {

// Each answer is read as a number and clamped before its whole-number part is taken; an
// empty answer (a cancelled box) or one that is not a number keeps the current setting.
void ApplyLineWidthAnswer(Settings& settings, std::string_view answer);
void ApplyFontSizeAnswer(Settings& settings, std::string_view answer);
void ApplyDigitsAnswer(Settings& settings, std::string_view answer);

}  // namespace ov
