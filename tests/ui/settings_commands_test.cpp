// The answers of the settings boxes: clamped, cut to whole numbers, or ignored.
#include "ui/settings_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ov {
namespace {

struct Case {
    std::string answer;
    double expected;
};

// Each answer applied to fresh settings; read gives the setting it changes.
template <typename Apply, typename Read>
void ExpectAnswers(Apply apply, Read read, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Settings s;
        apply(s, c.answer);
        EXPECT_EQ(read(s), c.expected) << '"' << c.answer << '"';
    }
}

TEST(SettingsAnswers, LineWidthIsClampedToOneToTenThenCut) {
    ExpectAnswers(ApplyLineWidthAnswer, [](const Settings& s) { return double(s.LineWidth); },
                  {{"15", 10},
                   {"0", 1},
                   {"10.5", 10},
                   {"0.5", 1},
                   {"5.9", 5},
                   {"-4", 1},
                   {"3", 3},
                   {" 7 ", 7}});
}

TEST(SettingsAnswers, FontSizeIsClampedToSixToHundredThenCut) {
    ExpectAnswers(ApplyFontSizeAnswer, [](const Settings& s) { return s.FontSize; },
                  {{"150", 100}, {"3", 6}, {"5.5", 6}, {"6.5", 6}, {"12.9", 12}, {"100", 100}});
}

TEST(SettingsAnswers, DigitsAreClampedToZeroToTwenty) {
    ExpectAnswers(ApplyDigitsAnswer, [](const Settings& s) { return double(s.MeasureDigits); },
                  {{"25", 20}, {"-3", 0}, {"4", 4}, {"2.7", 2}, {"20", 20}, {"0", 0}});
}

TEST(SettingsAnswers, EmptyOrNonNumericAnswerKeepsEverySetting) {
    for (const char* answer : {"", "   ", "abc", "x5", "太い"}) {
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

}  // namespace
}  // namespace ov
