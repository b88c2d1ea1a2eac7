// libFuzzer target: arbitrary text through the number-to-text conversion, the measured-value
// format and the answers of the settings boxes, with the properties each must keep.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "model/fields.h"
#include "model/settings.h"
#include "model/number_text.h"
#include "ui/settings_commands.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ov;
    if (size < sizeof(double) + 1) return 0;
    double v = 0;
    std::memcpy(&v, data, sizeof v);
    const int digits = data[sizeof v] % 24 - 2;
    const std::string_view text(reinterpret_cast<const char*>(data) + sizeof v + 1,
                                size - sizeof v - 1);

    // The number text reads back as the number, to its 15 significant digits.
    const std::string t = NumberText(v);
    Require(!t.empty() && (t[0] == ' ' || t[0] == '-'));
    if (std::isfinite(v) && std::abs(v) < 1e308) {
        const double back = LenientNumber(t);
        Require(std::abs(back - v) <= 1e-14 * std::abs(v) + 1e-300);
    }

    // The format keeps the text before the point and gives exactly `digits` places. The field
    // splitter looks for the point only in the first 99 characters; number texts are short.
    for (std::string_view s : {std::string_view(t), text.substr(0, 99)}) {
        const std::string f = FormatMeasure(s, digits);
        const bool formatted =
            s.find('E') == std::string_view::npos && s.find('.') != std::string_view::npos;
        if (!formatted) {
            Require(f == s);
            continue;
        }
        const std::size_t point = f.find('.');
        Require(point != std::string::npos && f.substr(0, point) == s.substr(0, s.find('.')));
        Require(f.size() - point - 1 == static_cast<std::size_t>(digits < 0 ? 0 : digits));
    }
    (void)IndexText(static_cast<int>(v > 0 && v < 1e9 ? v : 0));

    // Settings answers never leave their ranges, whatever is typed.
    Settings settings;
    ApplyLineWidthAnswer(settings, text);
    ApplyFontSizeAnswer(settings, text);
    ApplyDigitsAnswer(settings, text);
    Require(settings.LineWidth >= 1 && settings.LineWidth <= 10);
    Require(settings.FontSize >= 6 && settings.FontSize <= 100);
    Require(settings.MeasureDigits >= 0 && settings.MeasureDigits <= 20);
    return 0;
}
