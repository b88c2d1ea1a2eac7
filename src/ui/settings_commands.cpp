// Reading and clamping the answers of the input boxes.
#include "ui/settings_commands.h"

#include <cmath>
#include <limits>
#include <string>

#include "model/fields.h"

namespace ov {

namespace {

// U+FF01..U+FF5E, the full-width forms of "!".."~", as UTF-8 after their lead byte 0xEF.
constexpr unsigned char kUtf8Lead3 = 0xEF;
constexpr char32_t kFullWidthFirst = 0xFF01;
constexpr char32_t kFullWidthLast = 0xFF5E;
constexpr char32_t kFullWidthOffset = 0xFEE0;  // full-width form minus its ASCII form
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The answer with full-width ASCII forms and the ideographic space turned into ASCII, so
// that an answer typed with the input method on reads as the same number.
std::string AsciiForms(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (s.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
            out += ' ';
            i += kIdeographicSpace.size();
            continue;
        }
        if (static_cast<unsigned char>(s[i]) == kUtf8Lead3 && i + 2 < s.size() &&
            IsContinuation(s[i + 1]) && IsContinuation(s[i + 2])) {
            const char32_t cp = (char32_t(s[i] & 0x0F) << 12) | (char32_t(s[i + 1] & 0x3F) << 6) |
                                char32_t(s[i + 2] & 0x3F);
            if (cp >= kFullWidthFirst && cp <= kFullWidthLast) {
                out += static_cast<char>(cp - kFullWidthOffset);
                i += 3;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// Whether LenientNumber finds a number at the start: blanks, a sign, blanks, then a digit,
// or a point followed (blanks allowed) by a digit.
bool StartsWithNumber(std::string_view s) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && IsBlankChar(s[i]))
            ++i;
    };
    skipBlanks();
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    skipBlanks();
    if (i < s.size() && IsDigitChar(s[i])) return true;
    if (i >= s.size() || s[i] != '.') return false;
    ++i;
    skipBlanks();
    return i < s.size() && IsDigitChar(s[i]);
}

}  // namespace

std::optional<double> LeadingNumber(std::string_view answer) {
    const std::string text = AsciiForms(answer);
    if (!StartsWithNumber(text)) return std::nullopt;
    return LenientNumber(text);
}

void ApplyLineWidthAnswer(Settings& settings, std::string_view answer) {
    std::optional<double> v = LeadingNumber(answer);
    if (!v) return;
    if (*v > 10) *v = 10;
    if (*v < 1) *v = 1;
    settings.LineWidth = static_cast<i16>(std::floor(*v));
}

void ApplyFontSizeAnswer(Settings& settings, std::string_view answer) {
    std::optional<double> v = LeadingNumber(answer);
    if (!v) return;
    if (*v < 6) *v = 6;
    if (*v > 100) *v = 100;
    settings.FontSize = std::floor(*v);
}

void ApplyDigitsAnswer(Settings& settings, std::string_view answer) {
    std::optional<double> v = LeadingNumber(answer);
    if (!v) return;
    if (*v < 0) *v = 0;
    if (*v > 20) *v = 20;
    settings.MeasureDigits = static_cast<i16>(std::floor(*v));
}

i16 PointNumberAnswer(std::string_view answer) {
    const std::optional<double> v = LeadingNumber(answer);
    if (!v) return 0;
    const double n = std::floor(*v);
    // Infinite answers compare too, so nothing out of range reaches the conversion.
    if (!(n >= 1 && n <= std::numeric_limits<i16>::max())) return 0;
    return static_cast<i16>(n);
}

}  // namespace ov
