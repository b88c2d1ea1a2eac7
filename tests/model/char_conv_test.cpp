// The number conversions of builds without floating-point to_chars and from_chars, against
// the standard library's where it has them.
#include "model/char_conv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace ov {
namespace {

// The fallback's shortest text, taken from the start of buf up to the end pointer ToChars returns.
std::string Shortest(double v) {
    char buf[64];
    return std::string(buf, fallback::ToChars(buf, buf + sizeof buf, v).ptr);
}

// precision counts the digits after the point: 14 gives "1.00000000000000e-01" for 0.1.
std::string Scientific(double v, int precision) {
    char buf[64];
    return std::string(buf, fallback::ToChars(buf, buf + sizeof buf, v, precision).ptr);
}

TEST(CharConv, KnownTexts) {
    struct Case {
        double v;
        std::string shortest;
        std::string scientific;  // precision 14
    };
    // The shortest form picks the shorter of fixed and scientific. 1e22 stays "1e+22", while
    // 123456789012345680000.0 prints its exact 21 integer digits, one fewer than
    // "1.2345678901234568e+20". At precision 14, 5e-324 shows its stored value
    // 4.94065645841247e-324.
    const Case cases[] = {
        {0.1, "0.1", "1.00000000000000e-01"},
        {-2.5, "-2.5", "-2.50000000000000e+00"},
        {1e22, "1e+22", "1.00000000000000e+22"},
        {123456789012345680000.0, "123456789012345683968", "1.23456789012346e+20"},
        {5e-324, "5e-324", "4.94065645841247e-324"},
        {-0.0, "-0", "-0.00000000000000e+00"},
        {0.000123, "0.000123", "1.23000000000000e-04"},
        {1e-7, "1e-07", "1.00000000000000e-07"},
        {std::ldexp(1.0, -1022), "2.2250738585072014e-308", "2.22507385850720e-308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shortest(c.v), c.shortest);
        EXPECT_EQ(Scientific(c.v, 14), c.scientific);
    }
}

TEST(CharConv, ReadsTheGeneralFormat) {
    struct Case {
        std::string text;
        std::errc ec;
        std::size_t used;
        double v;  // when read
    };
    const double inf = std::numeric_limits<double>::infinity();
    // used counts the characters consumed. An exponent without digits is left unread ("1e" uses
    // 1), and reading stops at the first other character ("-.25e1x" uses 6). A leading "+" or
    // space, or no digits at all, is refused with nothing consumed.
    const Case cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"-.25e1x", std::errc(), 6, -2.5},
        {"5.", std::errc(), 2, 5},
        {"1e", std::errc(), 1, 1},
        {"1e+", std::errc(), 1, 1},
        {"2E-3", std::errc(), 4, 0.002},
        {"-inf", std::errc(), 4, -inf},
        {"Infinity!", std::errc(), 8, inf},
        {"1e400", std::errc::result_out_of_range, 5, 0},
        {"1e-400", std::errc::result_out_of_range, 6, 0},
        {"0e-400", std::errc(), 6, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {".", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
    };
    // v starts at 0 for each case, so the expected 0 of the out-of-range cases checks that v still
    // holds its starting value, while "0e-400" reads a true zero without error.
    for (const Case& c : cases) {
        double v = 0;
        const auto [ptr, ec] = fallback::FromChars(c.text.data(), c.text.data() + c.text.size(), v);
        EXPECT_EQ(ec, c.ec) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(ptr - c.text.data()), c.used) << c.text;
        EXPECT_EQ(v, c.v) << c.text;
    }
    double v = 0;
    // A NaN with a parenthesised character sequence is read to its end.
    const std::string nan = "nan(x1)";
    EXPECT_EQ(fallback::FromChars(nan.data(), nan.data() + nan.size(), v).ptr,
              nan.data() + nan.size());
    EXPECT_TRUE(std::isnan(v));
}

#if defined(__cpp_lib_to_chars)
// Doubles of every kind: random bit patterns, short decimals, powers of two and their
// neighbours, subnormals, the extremes and the specials.
std::vector<double> SampleValues() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  0.1,
                                  1e22,
                                  1e23,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // A fixed seed keeps the sample, and any reported difference, the same on every run.
    std::mt19937_64 random(20);
    for (int i = 0; i < 150000; ++i) {
        const double v = std::bit_cast<double>(random());
        // Random NaN patterns are left out; the list above already holds one quiet NaN.
        if (!std::isnan(v)) values.push_back(v);
    }
    // Short decimals from -2 to 2, from -200 to 200 in steps of 0.1, and sevenths, whose texts are
    // long.
    for (int i = -2000; i <= 2000; ++i) {
        values.push_back(i / 1000.0);
        values.push_back(i * 0.1);
        values.push_back(i / 7.0);
    }
    // Every power of two from the smallest subnormal 2^-1074 to 2^1023, its neighbours toward zero
    // and toward 1e308, and its negation.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308), -p});
    }
    return values;
}

// Where the standard library has them, the fallback must give exactly its texts and values.
TEST(CharConv, FallbackMatchesTheStandardLibrary) {
    int differences = 0;
    // Only the first ten differences are reported, but all of them are counted.
    const auto differ = [&](std::string_view mine, std::string_view theirs) {
        if (++differences <= 10) ADD_FAILURE() << mine << " != " << theirs;
    };
    for (double v : SampleValues()) {
        char buf[64];
        const std::string expected(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        const std::string shortest = Shortest(v);
        if (shortest != expected) differ(shortest, expected);
        for (int precision : {14, 16}) {
            const std::string sci(buf, std::to_chars(buf, buf + sizeof buf, v,
                                                     std::chars_format::scientific, precision)
                                           .ptr);
            if (Scientific(v, precision) != sci) differ(Scientific(v, precision), sci);
        }
        // Reading back: the shortest text, long and short forms, and texts cut anywhere.
        const std::string texts[] = {expected, fallback::Printed("%.*e", 20, v),
                                     fallback::Printed("%.*g", 5, v), expected.substr(1),
                                     expected.substr(0, expected.size() / 2)};
        // Besides the shortest text, the inputs are printf forms with %.20e and %.5g, the text
        // without its first character (".1" from "0.1", "2.5" from "-2.5"), and its first half.
        for (const std::string& text : texts) {
            // Both values start at 7 so that a value left unwritten on error compares equal. The
            // bits are compared, so 0 and -0 differ, and NaNs match only bit for bit.
            double mine = 7, theirs = 7;
            const char* end = text.data() + text.size();
            const auto a = fallback::FromChars(text.data(), end, mine);
            const auto b = std::from_chars(text.data(), end, theirs);
            if (a.ptr != b.ptr || a.ec != b.ec ||
                std::bit_cast<std::uint64_t>(mine) != std::bit_cast<std::uint64_t>(theirs))
                differ("reading", text);
        }
    }
    EXPECT_EQ(differences, 0);
}
#endif

}  // namespace
}  // namespace ov
