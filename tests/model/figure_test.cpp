// The figure tables after a reset, the reference accessors and the fixed-width texts.
#include "model/figure.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

TEST(ResetFigure, GivesEmptyTablesWithDefaults) {
    Figure fig;
    // Tables are indexed from 1, so a capacity of 30 gives 31 point entries. The step code table
    // gets 61 entries and the point locus table 201.
    ResetFigure(fig, 30);
    EXPECT_EQ(fig.StepCount, 0);
    for (i16 c : fig.Counts)
        EXPECT_EQ(c, 0);
    EXPECT_EQ(fig.StepCode.size(), 61u);
    EXPECT_EQ(fig.Points.size(), 31u);
    EXPECT_EQ(fig.PointLoci.size(), 201u);

    // Default point names count up from 'A' by character code, so 27 gives '[', 28 a backslash and
    // 30 '^'. Lines and circles are named by their index, and numbers get no name.
    EXPECT_EQ(GetObjName(fig, {KindPoint, 1}), "A");
    EXPECT_EQ(GetObjName(fig, {KindPoint, 26}), "Z");
    EXPECT_EQ(GetObjName(fig, {KindPoint, 27}), "[");
    EXPECT_EQ(GetObjName(fig, {KindPoint, 28}), "\\");
    EXPECT_EQ(GetObjName(fig, {KindPoint, 30}), "^");
    EXPECT_EQ(GetObjName(fig, {KindLine, 12}), "12");
    EXPECT_EQ(GetObjName(fig, {KindCircle, 12}), "12");
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(GetObjName(fig, {KindNumber, static_cast<i16>(i)}), "");
        // Every record from 1 to the capacity, in all four tables, starts with colour 7. Every
        // kind from 0 to 3 starts with chk 0.
        EXPECT_EQ(fig.Points[i].color, 7);
        EXPECT_EQ(fig.Lines[i].color, 7);
        EXPECT_EQ(fig.Circles[i].color, 7);
        EXPECT_EQ(fig.PrevPoints[i].color, 7);
        for (i16 kind = 0; kind <= 3; ++kind)
            EXPECT_EQ(GetObjChk(fig, {kind, static_cast<i16>(i)}), 0);
    }
    // Entry 0 is never cleared to the defaults.
    EXPECT_EQ(fig.Points[0].color, 0);
    EXPECT_EQ(fig.Lines[0].color, 0);
    EXPECT_EQ(GetObjName(fig, {KindPoint, 0}), "");
}

TEST(ResetFigure, DefaultPointNamesBeyondTheAlphabet) {
    // Index 52 still maps to a single character. From 53 on, the name is the index written in
    // decimal.
    EXPECT_EQ(DefaultPointName(52), "t");
    EXPECT_EQ(DefaultPointName(53), "53");
}

TEST(ResetFigure, ClearsWhatAnEarlierFigureLeft) {
    Figure fig;
    ResetFigure(fig, 30);
    fig.Points[3].locusColor = 4;
    fig.Points[3].attr2 = -1;
    fig.StepRev[5] = -1;
    fig.LocusCount[1] = 9;
    // A second reset must clear the locus colour, the attribute, the step reversal and the locus
    // count left by an earlier figure, so reusing one Figure leaks nothing.
    ResetFigure(fig, 30);
    EXPECT_EQ(fig.Points[3].locusColor, 0);
    EXPECT_EQ(fig.Points[3].attr2, 0);
    EXPECT_EQ(fig.StepRev[5], 0);
    EXPECT_EQ(fig.LocusCount[1], 0);
}

TEST(ClearRecord, KeepsTraceAndBindingFields) {
    PointRec p;
    p.locusColor = 3;
    p.attr1 = 10;
    p.attr2 = -1;
    p.bindIndex = 4;
    p.bindKind = 2;
    p.chk = -1;
    // ClearRecord resets the colour to 7 and bindKind and chk to 0. It leaves locusColor, attr1,
    // attr2 and bindIndex as they were.
    ClearRecord(p);
    EXPECT_EQ(p.locusColor, 3);
    EXPECT_EQ(p.attr1, 10);
    EXPECT_EQ(p.attr2, -1);
    EXPECT_EQ(p.bindIndex, 4);
    EXPECT_EQ(p.bindKind, 0);
    EXPECT_EQ(p.chk, 0);
    EXPECT_EQ(p.color, 7);

    LineRec l;
    l.locusColor = 5;
    l.lineKind = 1;
    // On a line it likewise keeps locusColor but clears lineKind.
    ClearRecord(l);
    EXPECT_EQ(l.locusColor, 5);
    EXPECT_EQ(l.lineKind, 0);
}

TEST(ObjName, StoresWithoutLeadingBlanksAndCutsToWidth) {
    Figure fig;
    ResetFigure(fig, 30);
    // SetObjName drops leading blanks and returns the text it stored.
    EXPECT_EQ(SetObjName(fig, {KindPoint, 2}, "   PQ"), "PQ");
    EXPECT_EQ(GetObjName(fig, {KindPoint, 2}), "PQ");
    SetObjName(fig, {KindPoint, 3}, "ABCDEFGHIJKL");
    // Point names keep 10 characters and number names 40. The line case shows that blanks left at
    // the end after cutting are not stored.
    EXPECT_EQ(GetObjName(fig, {KindPoint, 3}), "ABCDEFGHIJ");
    SetObjName(fig, {KindLine, 3}, "ABCDEFGHI  XYZ");
    EXPECT_EQ(GetObjName(fig, {KindLine, 3}), "ABCDEFGHI");
    // Widths count characters, not bytes.
    SetObjName(fig, {KindPoint, 4}, "点点点点点点点点点点点点");
    // Twelve multi-byte characters come back as ten whole characters, not cut at a byte count in
    // the middle of one.
    EXPECT_EQ(GetObjName(fig, {KindPoint, 4}), "点点点点点点点点点点");
    std::string longName(45, 'n');
    SetObjName(fig, {KindNumber, 1}, longName);
    EXPECT_EQ(GetObjName(fig, {KindNumber, 1}), std::string(40, 'n'));
}

TEST(ObjRef, UnknownKindIsIgnored) {
    Figure fig;
    ResetFigure(fig, 30);
    // Kind 5 lies outside 0 to 3, so setting its chk or name changes no table.
    SetObjChk(fig, {5, 1}, -1);
    EXPECT_EQ(GetObjChk(fig, {5, 1}), 0);
    for (i16 kind = 0; kind <= 3; ++kind)
        EXPECT_EQ(GetObjChk(fig, {kind, 1}), 0);
    SetObjName(fig, {5, 1}, "X");
    EXPECT_EQ(GetObjName(fig, {KindPoint, 1}), "A");
    // Reading a kind-5 name returns the fallback text with its trailing blanks dropped.
    EXPECT_EQ(GetObjName(fig, {5, 1}, "text   "), "text");
    SetObjChk(fig, {KindLine, 2}, -3);
    EXPECT_EQ(GetObjChk(fig, {KindLine, 2}), -3);
}

TEST(FixedText, PaddedKeepsTheFieldWidth) {
    FixedText<5> code("P1");
    EXPECT_EQ(code.Padded(), "P1   ");
    // Widths count characters: the two characters padded to width 4 gain two blanks, and "∠ABC"
    // counts as 4.
    EXPECT_EQ(PadRight("角度", 4), "角度  ");
    EXPECT_EQ(CharCount("∠ABC"), 4u);
}

TEST(FixedText, TextThatIsNotUtf8StaysInsideTheField) {
    // Forty 0x80 bytes are not UTF-8. A 2-character field still stores at most 8 bytes of them.
    FixedText<2> t(std::string(40, '\x80'));
    EXPECT_LE(t.View().size(), 8u);
}

TEST(ResetFigure, SmallCapacityStillHoldsTheCurrentOutputs) {
    Figure fig;
    ResetFigure(fig, 1);
    // Even a capacity of 1 leaves at least 6 current-output slots.
    EXPECT_GE(fig.CurrentOutputs.size(), 6u);
}

// Codes match exactly, apart from trailing blanks. A leading blank or lower case gives Unknown,
// "PO-1" and "PO-" are separate codes, and every StepTable entry classifies back to its own op.
TEST(StepTable, ClassifiesExactCodesOnly) {
    EXPECT_EQ(ClassifyStepCode("P1"), StepOp::P1);
    EXPECT_EQ(ClassifyStepCode("P1   "), StepOp::P1);
    EXPECT_EQ(ClassifyStepCode(" P1"), StepOp::Unknown);
    EXPECT_EQ(ClassifyStepCode("p1"), StepOp::Unknown);
    EXPECT_EQ(ClassifyStepCode("PO-1"), StepOp::PORecip);
    EXPECT_EQ(ClassifyStepCode("PO-"), StepOp::POSub);
    EXPECT_EQ(ClassifyStepCode("CALC"), StepOp::CALC);
    EXPECT_EQ(ClassifyStepCode(""), StepOp::Unknown);
    for (const StepInfo& info : StepTable())
        EXPECT_EQ(ClassifyStepCode(info.code), info.op);
}

}  // namespace
}  // namespace ov
