// Captions of measured objects, formulas included.
#include "engine/captions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figure_builder.h"

namespace ov {
namespace {

// A figure whose objects carry their default names, with point 16 renamed "P" and line 12
// named "l"; numbers 1 and 2 are named "AB" and "CD", number 3 is unnamed with value 2.5.
Figure NamedFigure() {
    // Raising the number count to 30 makes numbers 1 to 30 fall inside the table, so indices 31
    // and 40 in the last test fall outside it.
    Figure fig = testing::EmptyFigure();
    SetObjName(fig, {KindLine, 12}, "l");
    SetObjName(fig, {KindNumber, 1}, "AB");
    SetObjName(fig, {KindNumber, 2}, "CD");
    fig.Numbers[3].value = 2.5;
    fig.Counts[KindNumber] = 30;
    return fig;
}

// Appends a step; inputs are table indices, read as the code's input kinds.
int AddStep(Figure& fig, const char* code, std::vector<i16> inputs, i16 output) {
    std::vector<ObjRef> refs;
    for (i16 i : inputs)
        refs.push_back({0, i});
    const ObjRef out[] = {{0, output}};
    return testing::FigureBuilder(fig).Step(code, refs, out);
}

TEST(NameMeasuredObjects, BuildsCaptionsFromTheInputNames) {
    struct Case {
        const char* code;
        std::vector<i16> inputs;
        const char* caption;
    };
    // Unnamed lines and circles are captioned by their index, as 直線3 and 円4, and unnamed number 3
    // leaves TAN's parentheses empty.
    const Case cases[] = {
        {"ND2P", {1, 2}, "AB"},
        {"NA3+", {1, 2, 3}, "∠ABC"},
        {"NA3P", {3, 2, 1}, "∠CBA"},
        {"NA3M", {1, 2, 3}, "∠ABC"},
        {"NA3*", {1, 2, 3}, "∠ABC"},
        {"NAR3", {1, 2, 3}, "ΔABC"},
        {"NAR+", {1, 2, 3}, "ΔABC"},
        {"NDPL", {16, 12}, "距離(P, 直線l)"},
        {"NDPC", {16, 4}, "距離(P, 円4)"},
        {"ND2L", {12, 3}, "距離(直線l, 直線3)"},
        {"ND2C", {1, 2}, "距離(円1, 円2)"},
        {"NDLC", {12, 2}, "距離(直線l, 円2)"},
        {"NA2L", {12, 5}, "角度(直線l, 直線5)"},
        {"NLC", {7}, "円7の円周"},
        {"NRC", {7}, "円7の半径"},
        {"NSIN", {1}, "SIN(AB)"},
        {"NCOS", {2}, "COS(CD)"},
        {"NTAN", {3}, "TAN()"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh figure, so exactly one step comes before the captions are built.
        Figure fig = NamedFigure();
        AddStep(fig, c.code, c.inputs, 10);
        NameMeasuredObjects(fig);
        EXPECT_EQ(GetObjName(fig, {KindNumber, 10}), c.caption) << c.code;
    }
}

TEST(NameMeasuredObjects, NamesTheLineOfL1AndLeavesOtherStepsAlone) {
    Figure fig = NamedFigure();
    SetObjName(fig, {KindNumber, 10}, "keep");
    AddStep(fig, "L1", {1, 2}, 10);
    AddStep(fig, "P1", {1, 2, 3}, 10);
    AddStep(fig, "XYZ", {1, 2}, 10);
    NameMeasuredObjects(fig);
    EXPECT_EQ(GetObjName(fig, {KindLine, 10}), "AB");
    EXPECT_EQ(GetObjName(fig, {KindNumber, 10}), "keep");
    // Neither P1 nor the unknown code XYZ renames its output, so point 10 keeps its default name.
    EXPECT_EQ(GetObjName(fig, {KindPoint, 10}), "J");

    // Line names hold ten characters.
    SetObjName(fig, {KindPoint, 1}, "Alpha12345");
    // With point 1 named with ten characters, the joined name "Alpha12345B" is cut to ten,
    // dropping B.
    NameMeasuredObjects(fig);
    EXPECT_EQ(GetObjName(fig, {KindLine, 10}), "Alpha12345");
}

TEST(NameMeasuredObjects, CaptionsFormulasByTheirOperands) {
    struct Case {
        const char* formula;
        const char* caption;
    };
    // Spaces in the formula are dropped, while unnamed number 3 is written by its value with a
    // leading space, as " 2.5".
    const Case cases[] = {
        {"N1+N2", "AB+CD"},     {"N1*N3", "AB* 2.5"}, {" N1 ^ N2 - N3", "AB^CD- 2.5"},
        {"N1", "AB"},           {"-N1", "0-AB"},  // the empty operand is number 0, whose value is 0
        {"N1*-N2", "AB* 0-CD"},
    };
    for (const Case& c : cases) {
        Figure fig = NamedFigure();
        fig.Numbers[10].formula.Set(c.formula);
        AddStep(fig, "CALC", {}, 10);
        NameMeasuredObjects(fig);
        EXPECT_EQ(GetObjName(fig, {KindNumber, 10}), c.caption) << c.formula;
    }
}

// Captions that cannot be built leave the name as it was.
TEST(NameMeasuredObjects, KeepsTheNameWhenAFormulaCannotBeCaptioned) {
    const std::string fullField =
        " N1+N2+N3+N1+N2+N3+N1+N2+N3+N1+N2+N3+N1+N2+N3+N1+N2+N3+N1+N2+N3+N1+N2+";
    ASSERT_EQ(fullField.size(), 70u);
    // These cover number 31 beyond the count of 30, an index far beyond it, a trailing operator
    // with or without spaces, empty and blank formulas, and a formula filling its 70-character
    // field.
    const std::string cases[] = {"N1+N31", "N99999*N1", "N1+", "N1+   ", "", "   ", fullField};
    for (const std::string& f : cases) {
        Figure fig = NamedFigure();
        SetObjName(fig, {KindNumber, 10}, "old");
        fig.Numbers[10].formula.Set(f);
        AddStep(fig, "CALC", {}, 10);
        NameMeasuredObjects(fig);
        EXPECT_EQ(GetObjName(fig, {KindNumber, 10}), "old") << f;
    }
}

TEST(NameMeasuredObjects, CutsLongCaptionsToTheNameField) {
    Figure fig = NamedFigure();
    SetObjName(fig, {KindNumber, 1}, std::string(30, 'a'));
    SetObjName(fig, {KindNumber, 2}, std::string(30, 'b'));
    fig.Numbers[10].formula.Set("N1+N2");
    AddStep(fig, "CALC", {}, 10);
    NameMeasuredObjects(fig);
    // The full caption would be 30 + 1 + 30 = 61 characters, cut to 40, so only nine b's remain.
    EXPECT_EQ(GetObjName(fig, {KindNumber, 10}), std::string(30, 'a') + "+" + std::string(9, 'b'));
}

TEST(NameMeasuredObjects, SkipsReferencesOutsideTheTables) {
    Figure fig = NamedFigure();
    SetObjName(fig, {KindNumber, 10}, "old");
    // Input 99 is beyond the point table. Outputs 31, −4 and 40 lie outside the number table, so
    // none of these steps may write to number 10 or elsewhere.
    AddStep(fig, "NA3+", {1, 99, 3}, 10);
    AddStep(fig, "ND2P", {1, 2}, 31);
    AddStep(fig, "ND2P", {1, 2}, -4);
    AddStep(fig, "CALC", {}, 40);
    NameMeasuredObjects(fig);
    EXPECT_EQ(GetObjName(fig, {KindNumber, 10}), "old");
}

}  // namespace
}  // namespace ov
