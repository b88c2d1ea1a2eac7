// Doubles to and from text as std::to_chars and std::from_chars do, also where the C++
// library lacks them for floating point (libc++ before 17, as WebAssembly builds use): the
// fallback gets the same exact results from the C library's correctly rounded printf and
// strtod, which read and write "." whatever the locale only in the "C" locale that programs
// without a toolkit keep.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace ov {

namespace fallback {

inline bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

inline bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// std::from_chars(first, last, v) in the general format: an optional "-", then digits with an
// optional point and exponent, "inf", "infinity" or "nan" with an optional "(chars)". A value
// too large or too small for a double leaves v alone and reports result_out_of_range.
inline std::from_chars_result FromChars(const char* first, const char* last, double& v) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* end = nullptr;
    bool special = false;
    bool nonzero = false;
    if (StartsWithNoCase(p, last, "inf")) {
        end = p + (StartsWithNoCase(p, last, "infinity") ? 8 : 3);
        special = true;
    } else if (StartsWithNoCase(p, last, "nan")) {
        end = p + 3;
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last &&
                   (IsDigitChar(*q) || *q == '_' || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z')))
                ++q;
            if (q != last && *q == ')') end = q + 1;
        }
        special = true;
    } else {
        const char* q = p;
        int digits = 0;
        for (; q != last && IsDigitChar(*q); ++q, ++digits)
            nonzero = nonzero || *q != '0';
        if (q != last && *q == '.')
            for (++q; q != last && IsDigitChar(*q); ++q, ++digits)
                nonzero = nonzero || *q != '0';
        if (digits == 0) return {first, std::errc::invalid_argument};
        if (q != last && (*q == 'e' || *q == 'E')) {
            const char* e = q + 1;
            if (e != last && (*e == '+' || *e == '-')) ++e;
            if (e != last && IsDigitChar(*e)) {
                while (e != last && IsDigitChar(*e))
                    ++e;
                q = e;
            }
        }
        end = q;
    }
    const std::string text(first, end);
    const double r = std::strtod(text.c_str(), nullptr);
    if (!special && (std::isinf(r) || (r == 0 && nonzero)))
        return {end, std::errc::result_out_of_range};
    v = r;
    return {end, std::errc()};
}

// Writes text to [first, last), or reports value_too_large with last.
inline std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

inline std::string Printed(const char* format, int precision, double v) {
    char buf[400];
    const int n = std::snprintf(buf, sizeof buf, format, precision, v);
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// std::to_chars(first, last, v, std::chars_format::scientific, precision).
inline std::to_chars_result ToChars(char* first, char* last, double v, int precision) {
    return Put(first, last, Printed("%.*e", precision, v));
}

// std::to_chars(first, last, v): the fewest significant digits that read back as v, nearest v
// among those, written in fixed or scientific notation, whichever is shorter (fixed on a tie);
// a whole number in fixed notation is written exactly, as the standard library does.
inline std::to_chars_result ToChars(char* first, char* last, double v) {
    if (std::isnan(v)) return Put(first, last, std::signbit(v) ? "-nan" : "nan");
    const std::string sign = std::signbit(v) ? "-" : "";
    if (std::isinf(v)) return Put(first, last, sign + "inf");
    if (v == 0) return Put(first, last, sign + "0");
    const double a = std::fabs(v);
    std::string digits;
    int exponent = 0;
    for (int n = 1; n <= 17; ++n) {
        std::string e = Printed("%.*e", n - 1, a);  // d.ddde+XX, rounded to nearest
        const std::size_t ePos = e.find('e');
        std::string d = e.substr(0, 1) + (n > 1 ? e.substr(2, ePos - 2) : "");
        int x = std::atoi(e.c_str() + ePos + 1);
        if (std::strtod(e.c_str(), nullptr) != a) {
            // Below a power of two the gap under a is half the one above, so the nearest
            // n digits may miss while the next n digits up still read back as a.
            if (std::strtod(e.c_str(), nullptr) > a) continue;
            std::string up = d;
            int k = n - 1;
            for (; k >= 0 && up[k] == '9'; --k)
                up[k] = '0';
            if (k < 0) {
                up.insert(up.begin(), '1');
                up.pop_back();
                ++x;
            } else {
                ++up[k];
            }
            const std::string upText =
                up.substr(0, 1) + "." + up.substr(1) + "e" + std::to_string(x);
            if (std::strtod(upText.c_str(), nullptr) != a) continue;
            d = up;
        }
        while (d.size() > 1 && d.back() == '0')
            d.pop_back();
        digits = d;
        exponent = x;
        break;
    }
    const int n = static_cast<int>(digits.size());
    std::string fixed;
    if (exponent < 0)
        fixed = "0." + std::string(-exponent - 1, '0') + digits;
    else if (exponent >= n - 1)
        fixed = Printed("%.*f", 0, a);  // a whole number is written exactly, digit for digit
    else
        fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    std::string sci(1, digits[0]);
    if (n > 1) sci.append(".").append(digits, 1);
    sci.append(exponent < 0 ? "e-" : "e+");
    if (std::abs(exponent) < 10) sci.append("0");
    sci.append(std::to_string(std::abs(exponent)));
    return Put(first, last, sign + (fixed.size() <= sci.size() ? fixed : sci));
}

}  // namespace fallback

#if defined(__cpp_lib_to_chars)
inline std::from_chars_result FromChars(const char* first, const char* last, double& v) {
    return std::from_chars(first, last, v, std::chars_format::general);
}
inline std::to_chars_result ToChars(char* first, char* last, double v) {
    return std::to_chars(first, last, v);
}
inline std::to_chars_result ToChars(char* first, char* last, double v, int precision) {
    return std::to_chars(first, last, v, std::chars_format::scientific, precision);
}
#else
using fallback::FromChars;
using fallback::ToChars;
#endif

}  // namespace ov
