// The general number-to-text conversion and the measured-value format.
#include "model/number_text.h"

#include <charconv>
#include <cmath>

#include "model/char_conv.h"
#include "model/fields.h"

namespace ov {

namespace {
constexpr int kSignificant = 15;
constexpr int kLargestFixedExponent = 14;   // 999999999999999 is still written out
constexpr int kSmallestFixedExponent = -4;  // so is .0001, but not .00001
}  // namespace

// The first character is a sign column: a blank for positive values, "-" for negative ones.
std::string NumberText(double v) {
    if (std::isnan(v)) return " NaN";
    std::string out(v < 0 ? "-" : " ");
    if (std::isinf(v)) return out + "Inf";
    if (v == 0) return out + "0";

    // d.dddddddddddddde+XX: the digits rounded to 15 places and the decimal exponent.
    char buf[40];
    // Precision 14 with one leading digit gives 15 significant digits in scientific form.
    char* end = ToChars(buf, buf + sizeof buf, std::fabs(v), kSignificant - 1).ptr;
    std::string_view sci(buf, end - buf);
    std::size_t e = sci.find('e');
    std::string digits;
    digits += sci[0];
    // sci[1] is the decimal point, which is skipped so digits holds only the significant figures.
    digits += sci.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    // A '+' after the 'e' is skipped before the exponent is parsed.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    exponent);

    const int n = static_cast<int>(digits.size());
    // 1e15 (exponent 15) gives " 1E+15", and 0.00001 (exponent -5) gives " 1E-05".
    if (exponent > kLargestFixedExponent || exponent < kSmallestFixedExponent) {
        out += digits[0];
        if (n > 1) out.append(".").append(digits, 1);
        out += exponent < 0 ? "E-" : "E+";
        if (std::abs(exponent) < 10) out += '0';
        return out.append(std::to_string(std::abs(exponent)));
    }
    // For 0.0125, digits is "125" and the exponent is -2, which gives " .0125" with no leading
    // zero.
    if (exponent < 0) return out.append(".").append(-exponent - 1, '0').append(digits);
    // For 1200, digits is "12" and the exponent is 3, which gives " 1200".
    if (n <= exponent + 1) return out.append(digits).append(exponent + 1 - n, '0');
    // For 12.5, digits "125" split after exponent + 1 = 2, which gives " 12.5".
    return out.append(digits, 0, exponent + 1).append(".").append(digits, exponent + 1);
}

std::string IndexText(int i) {
    std::string out(i < 0 ? "-" : " ");
    // Widening to long long keeps abs defined for the most negative int.
    return out.append(std::to_string(std::abs(static_cast<long long>(i))));
}

// The fraction is cut or blank-padded to exactly digits characters. " 3.14159" with 2 gives "
// 3.14", and " 2.5" with 3 gives " 2.5" followed by two blanks. Text with an exponent or no point
// is returned unchanged.
std::string FormatMeasure(std::string_view text, int digits) {
    if (text.find('E') != std::string_view::npos || text.find('.') == std::string_view::npos)
        return std::string(text);
    if (digits < 0) digits = 0;
    std::string fraction = NthField(text, ".", 2);
    fraction.resize(digits, ' ');
    return NthField(text, ".", 1) + "." + fraction;
}

}  // namespace ov
