// NthField, the lenient number reader and FileTitle.
#include "model/fields.h"

#include <charconv>
#include <cmath>

#include "model/char_conv.h"
#include "model/fixed_text.h"

namespace ov {

namespace {
constexpr std::size_t kSeparatorWindow = 99;  // separators at character 100 or later are not seen
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Reads the number at the start of s the lenient way: blanks anywhere are skipped, an
// optional sign, digits, a fraction and an exponent; no number gives 0. The digits are
// gathered in a buffer on the stack; an absurdly long text loses fraction digits only.
double LenientNumber(std::string_view s) {
    constexpr std::size_t kMantissaRoom = 100;
    constexpr std::size_t kExponentDigits = 6;  // more means far outside any double
    char buf[kMantissaRoom + kExponentDigits + 4];
    std::size_t n = 0;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && IsBlank(s[i]))
            ++i;
    };
    // Appends the digits that follow while n stays below limit; true when any were read.
    auto digitRun = [&](std::size_t limit, bool& overflow) {
        bool any = false;
        for (skipBlanks(); i < s.size() && IsDigit(s[i]); skipBlanks()) {
            if (n < limit) {
                buf[n++] = s[i];
            } else {
                overflow = true;
            }
            ++i;
            any = true;
        }
        return any;
    };

    skipBlanks();
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    bool intOverflow = false;
    // Leading zeros carry no value, so they do not count against the room for digits.
    bool leadingZero = false;
    for (; i < s.size() && (s[i] == '0' || IsBlank(s[i])); ++i)
        leadingZero = leadingZero || s[i] == '0';
    bool mantissa = digitRun(kMantissaRoom, intOverflow) || leadingZero;
    if (i < s.size() && s[i] == '.') {
        ++i;
        buf[n++] = '.';
        bool dropped = false;
        mantissa = digitRun(kMantissaRoom + 1, dropped) || mantissa;
    }
    if (!mantissa) return 0;
    if (intOverflow) return negative ? -HUGE_VAL : HUGE_VAL;

    std::size_t mantissaEnd = n;
    bool exponentNegative = false;
    bool exponentOverflow = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        skipBlanks();
        buf[n++] = 'e';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            exponentNegative = s[i] == '-';
            buf[n++] = s[i++];
        }
        if (!digitRun(n + kExponentDigits, exponentOverflow)) n = mantissaEnd;  // "1E" is 1
    }
    double v = 0;
    std::errc ec = std::errc::result_out_of_range;
    if (!exponentOverflow) ec = FromChars(buf, buf + n, v).ec;
    if (ec == std::errc::result_out_of_range) v = exponentNegative ? 0 : HUGE_VAL;
    return negative ? -v : v;
}

std::string NthField(std::string_view text, std::string_view set, int n) {
    while (true) {
        // The window counts characters, so cut it at a character boundary.
        std::string_view window = text.substr(0, CharPrefixBytes(text, kSeparatorWindow));
        std::size_t p = window.find_first_of(set);
        if (p == std::string_view::npos) return n == 1 ? std::string(text) : std::string();
        if (n == 1) return std::string(text.substr(0, p));
        text = text.substr(p + 1);
        --n;
    }
}

std::string FileTitle(std::string_view path) {
    // "/" separates folders on this system as "\\" does in the paths the files come from.
    std::size_t p = path.find_last_of("\\:/");
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

}  // namespace ov
