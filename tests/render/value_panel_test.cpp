// The lines of the measured-value panel and where they go.
#include "render/value_panel.h"

#include <gtest/gtest.h>

#include "figure_builder.h"

namespace ov {
namespace {

// One number for PanelFigure to add: its name, its value and the attr that decides whether the
// panel lists it.
struct Num {
    const char* name;
    double value;
    i16 attr;
};

// Numbers left undefined: the panel lists them all the same.
Figure PanelFigure(const std::vector<Num>& nums) {
    Figure fig = testing::EmptyFigure();
    testing::FigureBuilder b(fig);
    for (const Num& n : nums) {
        const ObjRef r = b.Number(n.value, kFalse);
        SetObjName(fig, r, n.name);
        // attr is written into the table only after the number is made and named, so it overrides
        // whatever the builder set.
        fig.Numbers[r.index].attr = n.attr;
    }
    return fig;
}

TEST(ValuePanelLines, ListsIndexNameAndFormattedValue) {
    Figure fig = PanelFigure({{"a", 1.5, 0}, {"", -0.25, 0}, {"AB", 3.14159265358979, 0}});
    Settings s;
    s.MeasureDigits = 2;
    std::vector<PanelLine> lines = ValuePanelLines(fig, s);
    ASSERT_EQ(lines.size(), 3u);
    // The name column is as wide as the longest name ("AB", two characters), so "a" gets one space
    // of padding. With two digits every value fills the same five places: 1.5 gains a trailing
    // space, -0.25 drops its leading zero, and pi is cut to 3.14.
    EXPECT_EQ(lines[0].text, " 1:a  =  1.5 ");
    EXPECT_EQ(lines[1].text, " 2:   = -.25");
    EXPECT_EQ(lines[2].text, " 3:AB =  3.14");
    EXPECT_EQ(lines[2].index, 3);
    EXPECT_EQ(lines[2].head, " 3:");

    s.MeasureDigits = 0;
    // With no digits the decimal point still stays, so pi shows as "3.".
    EXPECT_EQ(ValuePanelLines(fig, s)[2].text, " 3:AB =  3.");
}

TEST(ValuePanelLines, HiddenNumbersStillWidenTheNameColumn) {
    // The numbers with attr 7 and -1 get no line, yet "longname" still sets the column width to 8.
    Figure fig = PanelFigure({{"x", 2, 0}, {"longname", 5, 7}, {"y", 1e20, 0}, {"z", 3, -1}});
    Settings s;
    s.MeasureDigits = 3;
    EXPECT_EQ(NameColumnWidth(fig), 8);
    std::vector<PanelLine> lines = ValuePanelLines(fig, s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, " 1:x        =  2");
    // Lines keep the number's own index, 3, after a hidden one is skipped. The value 1e20 is
    // written with an exponent.
    EXPECT_EQ(lines[1].text, " 3:y        =  1E+20");
    EXPECT_EQ(lines[1].index, 3);
}

TEST(ValuePanelLines, CarriesThePreviousValueToPaintOver) {
    Figure fig = PanelFigure({{"AB", 2.5, 0}});
    fig.PrevNumbers[1].value = 2.25;
    Settings s;
    s.MeasureDigits = 1;
    std::vector<PanelLine> lines = ValuePanelLines(fig, s);
    ASSERT_EQ(lines.size(), 1u);
    // The old value takes the same format, so 2.25 to one digit gives "2.2", and head plus
    // prevTail rebuilds the old line.
    EXPECT_EQ(lines[0].head + lines[0].prevTail, " 1:AB =  2.2");
    EXPECT_EQ(lines[0].text, " 1:AB =  2.5");
}

TEST(ValuePanelLines, NamesAreCountedInCharacters) {
    // "∠ABC" counts as four characters, so "AB" is padded by two to match it.
    Figure fig = PanelFigure({{"∠ABC", 90, 0}, {"AB", 1, 0}});
    std::vector<PanelLine> lines = ValuePanelLines(fig, Settings{});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, " 1:∠ABC =  90");
    EXPECT_EQ(lines[1].text, " 2:AB   =  1");
}

TEST(ValuePanelLines, StaysWithinTheTables) {
    Figure fig = PanelFigure({{"a", 1, 0}});
    // A count past the table still gives at most 30 lines. A negative count gives no lines and a
    // width of 0.
    fig.Counts[KindNumber] = 500;
    EXPECT_EQ(ValuePanelLines(fig, Settings{}).size(), 30u);
    fig.Counts[KindNumber] = -3;
    EXPECT_TRUE(ValuePanelLines(fig, Settings{}).empty());
    EXPECT_EQ(NameColumnWidth(fig), 0);
}

TEST(ValuePanelGeometry, StacksLinesAboveTheBottomMargin) {
    Settings s;
    s.MaxOfX = 16;
    s.MaxOfY = 12;
    s.FontSize = 10;
    PanelGeometry g = ValuePanelGeometry(s, 3);
    EXPECT_DOUBLE_EQ(g.left, -16);
    EXPECT_DOUBLE_EQ(g.lineHeight, 0.6);  // 10 pt * 0.05 * 1.2
    EXPECT_DOUBLE_EQ(g.LineY(3), 0.6 + 41 * 0.05 - 12);
    EXPECT_DOUBLE_EQ(g.LineY(1), 3 * 0.6 + 41 * 0.05 - 12);
}

}  // namespace
}  // namespace ov
