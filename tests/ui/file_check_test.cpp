// What orvanta-cli check finds: one small broken file per finding, each against the line of
// the file it names.
#include "ui/file_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "figure_builder.h"
#include "io/construction_writer.h"

namespace ov {
namespace {

using testing::Cir;
using testing::ConstructionFile;
using testing::Ln;
using testing::Num;
using testing::Pt;
using testing::TempFile;

// A triangle A, B, C with P on the segment AB (param 3), the circle about C through A, where
// it meets AB (S, T; REV on that step), the distance AB and a formula over it.
ConstructionFile Base() {
    // Base is the one fixture every test spoils. The helpers below count its lines from it, so any
    // step, point, line, circle or REV entry added here shifts every later helper.
    ConstructionFile f;
    f.steps = {{"L1", {Pt(1), Pt(2)}, {Ln(1)}},    {"PBND", {}, {Pt(4)}},
               {"C2", {Pt(3), Pt(1)}, {Cir(1)}},   {"PC2", {Ln(1), Cir(1)}, {Pt(5), Pt(6)}},
               {"ND2P", {Pt(1), Pt(2)}, {Num(1)}}, {"CALC", {}, {Num(2)}}};
    // The second number's formula reads the first number, so it depends on step 5 having made N1.
    f.numbers = {{.name = "AB"}, {.name = "2AB", .formula = "N1+N1"}};
    auto vertex = [](const char* name, double x, double y) {
        return testing::FilePoint{
            .x = x, .y = y, .color = 12, .attr1 = 3, .attr2 = -1, .name = name};
    };
    // P's place agrees with its binding: A (-4,-2) plus param 3 along the direction (1,0) gives
    // (-1,-2). S and T keep default coordinates, since step 4 computes them.
    f.points = {vertex("A", -4, -2),
                vertex("B", 5, -2),
                vertex("C", 1, 4),
                {.x = -1,
                 .y = -2,
                 .color = 12,
                 .attr1 = 3,
                 .attr2 = -1,
                 .bindKind = KindLine,
                 .bindIndex = 1,
                 .param = 3,
                 .name = "P"},
                {.color = 9, .attr1 = 2, .name = "S"},
                {.color = 9, .attr1 = 2, .name = "T"}};
    // Stored as step 1 computes it, as a line carrying a bound point must be.
    f.lines = {
        {.p1 = {-4, -2}, .p2 = {5, -2}, .lineKind = LineSegment, .dir = {1, 0}, .name = "AB"}};
    f.circles = {{.color = 9, .name = "K"}};
    // The single REV entry names step 4, the PC2 step that has two solutions to exchange.
    f.rev = {4};
    return f;
}

// Lines of Base's file, one field or slot a line (tests/io/construction_writer.h): the step
// count, 6 codes, 30 input slots, 30 output slots, 11 counts, numbers of 2 lines, points of
// 9, lines of 8, circles of 6, then the REV lines.
int CodeLine(int step) {
    return 1 + step;
}
int InputLine(int step, int slot) {
    // Each of the 6 steps has 5 input slots, starting after the 7 lines of count and codes. For
    // example, step 5 slot 2 is 7+20+2 = 29.
    return 7 + 5 * (step - 1) + slot;
}
int OutputLine(int step, int slot) {
    // The 30 output slots follow the 30 input slots, so step 3 slot 1 is 18+30 = 48.
    return InputLine(step, slot) + 30;
}
int NumberLine(int i) {
    // The 11 count lines end at 78 and each number takes 2 lines. This returns the first line of
    // number i: 79 for the first, 81 for the second.
    return 78 + 2 * (i - 1) + 1;
}
int PointLine(int j, int row) {  // row 1..9 of the record
    // NumberLine(3) is one past the two numbers, so points start at 83. Point 4 row 8 is 82+27+8 =
    // 117.
    return NumberLine(3) - 1 + 9 * (j - 1) + row;
}
int LineRecordLine(int i, int row) {
    // PointLine(7, 0) is the last line of point 6, which holds only because Base has exactly 6
    // points. Line records then start at 137.
    return PointLine(7, 0) + 8 * (i - 1) + row;
}
int CircleLine(int i, int row) {
    return LineRecordLine(2, 0) + 6 * (i - 1) + row;
}
int RevLine(int k) {
    return CircleLine(2, 0) + k;
}

std::string Listed(const CheckReport& r) {
    // Gives the read error followed by one "line: text" entry per finding, only for failure
    // messages and traces.
    std::string s = r.read.error;
    for (const CheckFinding& f : r.findings)
        s += "\n  " + std::to_string(f.line) + ": " + f.text;
    return s;
}

// Line n of the bytes, without its line end.
std::string LineText(const std::string& bytes, int n) {
    // Lines are split at CRLF, the line end the writer's output carries. For n = 1 the loop does
    // not run and the text starts at offset 0.
    std::size_t from = 0;
    for (int i = 1; i < n && from != std::string::npos; ++i)
        from = bytes.find("\r\n", from) + 2;
    return bytes.substr(from, bytes.find("\r\n", from) - from);
}

// Every case below spoils this figure in one place. A clean base makes each finding attributable
// to that one spoil.
TEST(FileCheck, TheBaseFigureIsClean) {
    TempFile file(Base());
    const CheckReport r = CheckConstructionFile(file.Path());
    EXPECT_TRUE(r.Clean()) << Listed(r);

    // The line helpers match the file the writer makes.
    const std::string bytes = testing::Write(Base());
    // These spot checks tie the arithmetic helpers to the real writer output. If the format
    // changes, they fail here, before the fault cases report findings at the wrong lines.
    EXPECT_EQ(LineText(bytes, CodeLine(5)), "\"ND2P\"");
    EXPECT_EQ(LineText(bytes, InputLine(5, 2)), "1,2");
    EXPECT_EQ(LineText(bytes, OutputLine(3, 1)), "3,1");
    EXPECT_EQ(LineText(bytes, NumberLine(2)), "0,-1,\"2AB@N1+N1\"");
    EXPECT_EQ(LineText(bytes, PointLine(4, 8)), "3");
    EXPECT_EQ(LineText(bytes, PointLine(4, 9)), "\"P\"");
    EXPECT_EQ(LineText(bytes, LineRecordLine(1, 8)), "\"AB\"");
    EXPECT_EQ(LineText(bytes, CircleLine(1, 6)), "\"K\"");
    EXPECT_EQ(LineText(bytes, RevLine(1)), "REV=4");
}

TEST(FileCheck, FindsEachSilentFaultAtItsLine) {
    struct Case {
        const char* what;
        std::function<void(ConstructionFile&)> spoil;
        // A line of 0 marks findings about the load as a whole, such as message boxes and beeps,
        // which belong to no single line.
        int line;  // 0: a finding about the whole load
        std::string text;
    };
    const Case cases[] = {
        {"unknown code", [](auto& f) { f.steps[4].code = "ND2X"; }, CodeLine(5),
         "step 5: unknown step code \"ND2X\"; the step does nothing"},
        {"code in the wrong case", [](auto& f) { f.steps[4].code = "nd2p"; }, CodeLine(5),
         "(codes are case-sensitive: \"ND2P\"?)"},
        {"input beyond the points", [](auto& f) { f.steps[4].inputs[1] = Pt(9); }, InputLine(5, 2),
         "step 5 (\"ND2P\") input 2 names point 9, which no step makes and the file does not "
         "hold (it has 6 points)"},
        {"input only a later step makes",
         [](auto& f) {
             // Step 3 now reads point 7 before step 4 makes it. Point 7 replaces point 6 as step
             // 4's second output, so nothing earlier provides it.
             f.steps[2].inputs[1] = Pt(7);
             f.steps[3].outputs[1] = Pt(7);
         },
         InputLine(3, 2), "names point 7, which only the later step 4 makes"},
        {"input stored undefined", [](auto& f) { f.points[2].chk = 0; }, InputLine(3, 1),
         "step 3 (\"C2\") input 1 names point 3 \"C\", which no step makes and the file stores "
         "as undefined (chk 0)"},
        {"input of the wrong kind", [](auto& f) { f.steps[4].inputs[1] = Ln(1); }, InputLine(5, 2),
         "input 2 names line 1 \"AB\", but the step reads a point there"},
        {"input left empty", [](auto& f) { f.steps[4].inputs.resize(1); }, InputLine(5, 2),
         "input 2 is empty, but the step reads a point there"},
        {"output of the wrong kind", [](auto& f) { f.steps[2].outputs[0] = Ln(2); },
         OutputLine(3, 1), "output 1 names line 2, but the step makes a circle there"},
        {"formula operand nothing provides", [](auto& f) { f.numbers[1].formula = "N1+N9"; },
         NumberLine(2), "formula operand \"N9\" names number 9, which no step makes"},
        {"formula with a number written out", [](auto& f) { f.numbers[1].formula = "N1*2"; },
         NumberLine(2), "formula operand \"2\" names no number and counts as 0"},
        {"carrier stored as 0,0",
         [](auto& f) { f.lines[0] = {.lineKind = LineSegment, .name = "AB"}; }, PointLine(4, 8),
         "point 4 \"P\" loses its place: the load puts it on line 1 \"AB\" as the file stores "
         "it, before step 1 computes the line, so its param 3 becomes 0"},
        {"param beyond the segment", [](auto& f) { f.points[3].param = 12; }, PointLine(4, 8),
         "point 4 \"P\": param 12 lies beyond the end of line 1 \"AB\"; the load moves the "
         "point to that end (param 9) with a beep"},
        {"carrier nothing provides", [](auto& f) { f.points[3].bindIndex = 5; }, PointLine(4, 7),
         "is bound to line 5, which no step makes and the file does not hold"},
        {"colour outside the palette", [](auto& f) { f.points[2].color = 16; }, PointLine(3, 2),
         "point 3 \"C\": color 16 is outside the palette (0 to 15); drawing it shows a message "
         "box \"16\""},
        {"locus colour outside the palette", [](auto& f) { f.circles[0].locusColor = -1; },
         CircleLine(1, 5), "circle 1 \"K\": locus color -1 is outside the palette"},
        {"name cut", [](auto& f) { f.points[2].name = "Vertex_C_long"; }, PointLine(3, 9),
         "point 3 name \"Vertex_C_long\" is cut to its 10 characters: \"Vertex_C_l\""},
        {"Japanese name cut", [](auto& f) { f.circles[0].name = "三角形ABCの外接円K"; },
         CircleLine(1, 6), "is cut to its 10 characters: \"三角形ABCの外接円\""},
        {"formula cut",
         [](auto& f) {
             // "N1" plus 23 copies of "+N1" is 2+69 = 71 characters, one past the 70 kept.
             f.numbers[1].formula = "N1";
             for (int i = 0; i < 23; ++i)
                 f.numbers[1].formula += "+N1";
         },
         NumberLine(2), "is cut to its 70 characters"},
        {"REV for a step without two solutions",
         [](auto& f) {
             // The added second REV line names step 1 (L1), so RevLine(2) = 152 is expected.
             f.rev = {4, 1};
         },
         RevLine(2), "REV line for step 1 (\"L1\"), which has no two solutions to exchange"},
        {"REV for no step", [](auto& f) { f.rev = {9}; }, RevLine(1),
         "REV line names step 9, but the steps are 1 to 6"},
        {"message box of the redraw", [](auto& f) { f.points[2].chk = 0; }, 0,
         "the load shows the message box \"Error : SetOVchk 0\""},
        {"beeps of the load", [](auto& f) { f.points[3].param = -1; }, 0, "the load beeps"},
        {"older format", [](auto& f) { f.newerVariant = false; }, 0,
         "the numbers have no attr line (the older format)"},
    };
    // Each case starts from a fresh Base, so spoils never accumulate.
    for (const Case& c : cases) {
        ConstructionFile desc = Base();
        c.spoil(desc);
        TempFile file(desc);
        const CheckReport r = CheckConstructionFile(file.Path());
        SCOPED_TRACE(std::string(c.what) + Listed(r));
        // The file must still load, because these faults are the silent kind. The report must be
        // unclean all the same.
        EXPECT_TRUE(r.read.Ok());
        EXPECT_FALSE(r.Clean());
        // A case matches when one finding has both the expected line and the expected text as a
        // substring. The texts may therefore be fragments, and other findings may appear
        // alongside.
        bool found = false;
        for (const CheckFinding& f : r.findings)
            found = found || (f.line == c.line && f.text.find(c.text) != std::string::npos);
        EXPECT_TRUE(found) << "line " << c.line << ": " << c.text;
    }
}

// Colour 16 yields two findings, one at its record line and one load-wide for its message box,
// which makes four findings from three spoils.
TEST(FileCheck, ListsFindingsByLineAndTheLoadLast) {
    ConstructionFile desc = Base();
    desc.rev = {1};
    desc.points[2].color = 16;
    desc.steps[4].code = "XX";
    TempFile file(desc);
    const CheckReport r = CheckConstructionFile(file.Path());
    ASSERT_EQ(r.findings.size(), 4u) << Listed(r);
    EXPECT_EQ(r.findings[0].line, CodeLine(5));
    EXPECT_EQ(r.findings[1].line, PointLine(3, 2));
    EXPECT_EQ(r.findings[2].line, RevLine(1));
    EXPECT_EQ(r.findings[3].line, 0);  // the message box "16"
}

TEST(FileCheck, ARefusedFileHasItsReasonAtItsLine) {
    TempFile file(std::string_view("1\r\n\"P1\"\r\nx,1\r\n"));
    const CheckReport r = CheckConstructionFile(file.Path());
    EXPECT_FALSE(r.read.Ok());
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0].line, 3);
    EXPECT_EQ(r.findings[0].text, "step 1 input 1 kind: \"x\" is not a number");

    // A path to a file that is not in the temporary folder is reported as a single finding, not as
    // an empty report.
    const CheckReport missing = CheckConstructionFile(file.Folder() + "/none.ovw");
    ASSERT_EQ(missing.findings.size(), 1u);
    EXPECT_EQ(missing.findings[0].text, "file not found");
}

}  // namespace
}  // namespace ov
