// The answers of the input boxes: clamped, cut to whole numbers, or ignored.
#include "ui/settings_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ov {
namespace {

// The expected value is a double, so that int and double settings can be compared through one
// template.
struct Case {
    std::string answer;
    double expected;
};

// Each answer applied to fresh settings; read gives the setting it changes.
template <typename Apply, typename Read>
void ExpectAnswers(Apply apply, Read read, const std::vector<Case>& cases) {
    // Every answer starts from default Settings, so no earlier case's change can carry over.
    for (const Case& c : cases) {
        Settings s;
        apply(s, c.answer);
        EXPECT_EQ(read(s), c.expected) << '"' << c.answer << '"';
    }
}

// The value is clamped before it is cut: "10.5" gives 10 and "0.5" gives 1, while "5.9" is cut to
// 5. Overflowing "1e400" gives 10, and full-width digits and an ideographic space are read too.
TEST(SettingsAnswers, LineWidthIsClampedToOneToTenThenCut) {
    ExpectAnswers(ApplyLineWidthAnswer, [](const Settings& s) { return double(s.LineWidth); },
                  {{"15", 10},
                   {"0", 1},
                   {"10.5", 10},
                   {"0.5", 1},
                   {"5.9", 5},
                   {"-4", 1},
                   {"3", 3},
                   {" 7 ", 7},
                   {"1e400", 10},
                   {"-1e400", 1},
                   {"１０．５", 10},
                   {"\xE3\x80\x80８", 8},  // after an ideographic space
                   {"- 3", 1},
                   {"4abc", 4}});
}

// Clamping comes first: "5.5" rises to 6, while "6.5" is cut to 6. ".5e1" is read as 5 and rises
// to 6.
TEST(SettingsAnswers, FontSizeIsClampedToSixToHundredThenCut) {
    ExpectAnswers(ApplyFontSizeAnswer, [](const Settings& s) { return s.FontSize; },
                  {{"150", 100},
                   {"3", 6},
                   {"5.5", 6},
                   {"6.5", 6},
                   {"12.9", 12},
                   {"100", 100},
                   {"1e400", 100},
                   {".5e1", 6}});
}

// "2.7" is cut to 2, and both ends, 0 and 20, are kept.
TEST(SettingsAnswers, DigitsAreClampedToZeroToTwenty) {
    ExpectAnswers(ApplyDigitsAnswer, [](const Settings& s) { return double(s.MeasureDigits); },
                  {{"25", 20}, {"-3", 0}, {"4", 4}, {"2.7", 2}, {"20", 20}, {"0", 0}});
}

// Each answer goes to all three setters, and none of the settings may move. The answers include
// infinities and "nan".
TEST(SettingsAnswers, EmptyOrNonNumericAnswerKeepsEverySetting) {
    for (const char* answer :
         {"", "   ", "abc", "x5", "太い", "nan", "-inf", "inf", "-", "+.", ".e5", "ｘ５"}) {
        Settings s;
        s.LineWidth = 3;
        s.FontSize = 14;
        s.MeasureDigits = 4;
        ApplyLineWidthAnswer(s, answer);
        ApplyFontSizeAnswer(s, answer);
        ApplyDigitsAnswer(s, answer);
        EXPECT_EQ(s.LineWidth, 3) << '"' << answer << '"';
        EXPECT_EQ(s.FontSize, 14) << '"' << answer << '"';
        EXPECT_EQ(s.MeasureDigits, 4) << '"' << answer << '"';
    }
}

// Any value whose whole part falls outside 1 to 32767 gives 0, the same as text that is not a
// number. For example "32768" and "-5" give 0, and "0.9" is cut to 0.
TEST(PointNumberAnswer, WholePartOfAPositiveNumberThatFitsAnIndex) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"3", 3},    {"4.9", 4},   {" 31", 31}, {"32767", 32767}, {"３", 3},
        {"0", 0},    {"0.9", 0},   {"-5", 0},   {"32768", 0},     {"99999", 0},
        {"1e30", 0}, {"1e400", 0}, {"abc", 0},  {"", 0},          {"-inf", 0},
    };
    for (const auto& [answer, expected] : cases)
        EXPECT_EQ(PointNumberAnswer(answer), expected) << '"' << answer << '"';
}

}  // namespace
}  // namespace ov
