// Clamping the answers of the settings boxes.
#include "ui/settings_commands.h"

#include <cmath>

#include "io/fields.h"
#include "model/fixed_text.h"

namespace ov {

namespace {

// The answer as a number, or false when it holds none.
bool AnswerValue(std::string_view answer, double& value) {
    std::string_view t = Trim(answer);
    if (t.empty()) return false;
    const char c = t[0];
    const bool numeric = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
    if (!numeric) return false;
    value = LenientNumber(t);
    return !std::isnan(value);
}

}  // namespace

void ApplyLineWidthAnswer(Settings& settings, std::string_view answer) {
    double v = 0;
    if (!AnswerValue(answer, v)) return;
    if (v > 10) v = 10;
    if (v < 1) v = 1;
    settings.LineWidth = static_cast<i16>(std::floor(v));
}

void ApplyFontSizeAnswer(Settings& settings, std::string_view answer) {
    double v = 0;
    if (!AnswerValue(answer, v)) return;
    if (v < 6) v = 6;
    if (v > 100) v = 100;
    settings.FontSize = std::floor(v);
}

void ApplyDigitsAnswer(Settings& settings, std::string_view answer) {
    double v = 0;
    if (!AnswerValue(answer, v)) return;
    if (v < 0) v = 0;
    if (v > 20) v = 20;
    settings.MeasureDigits = static_cast<i16>(std::floor(v));
}

}  // namespace ov
