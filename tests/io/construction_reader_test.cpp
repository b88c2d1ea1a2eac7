// Reading construction files: both variants, the field rules, the trailer, refusals and
// damaged input.
#include "io/construction_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "figure_builder.h"
#include "io/construction_writer.h"
#include "io/cp932.h"

namespace ov {
namespace {

using testing::AddUnreadableFiles;
using testing::Cir;
using testing::ConstructionFile;
using testing::EmptyFigure;
using testing::Ln;
using testing::Num;
using testing::Pt;
using testing::Slurp;
using testing::TempFile;
using testing::Write;
using Status = ReadResult::Status;

// The byte-order mark that opens a UTF-8 file. It is prefixed to decoded text to build UTF-8
// inputs, and its size is used to strip it again so the same bytes can be read without the mark.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Joins the folder given by ORVANTA_TEST_DATA with a file name, to reach the checked-in triangle
// files.
std::string DataFile(const char* name) {
    return std::string(ORVANTA_TEST_DATA) + "/" + name;
}

// Reads from memory under the fixed name "tri.ovw", which is why every expected error message
// below starts with "tri.ovw: ".
ReadResult Read(Figure& fig, std::string_view bytes, RecordingAlerts& alerts) {
    return ReadConstructionBytes(fig, bytes, alerts, "tri.ovw");
}

// bytes with the one occurrence of from replaced by to.
std::string Replaced(std::string bytes, std::string_view from, std::string_view to) {
    // The second find, started one past the first hit, makes the check fail when the pattern
    // occurs twice. The replace only runs when a hit exists, so a missing pattern returns the
    // bytes unchanged and the EXPECT reports it.
    std::size_t p = bytes.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    EXPECT_EQ(bytes.find(from, p + 1), std::string::npos) << from;
    if (p != std::string::npos) bytes.replace(p, from.size(), to);
    return bytes;
}

// Every field the files store, plus the step classifications.
void ExpectSameFigure(const Figure& a, const Figure& b) {
    // Both loops index up to MaxOfObj, so equal capacities are asserted first; an unequal pair
    // would read past the smaller figure's tables.
    ASSERT_EQ(a.MaxOfObj, b.MaxOfObj);
    EXPECT_EQ(a.StepCount, b.StepCount);
    EXPECT_EQ(a.Counts, b.Counts);
    // Step tables hold twice the object capacity, and index 0 is compared too. With capacity 30
    // that is steps 0 to 60, the same bound the REV cases check.
    for (int s = 0; s <= 2 * a.MaxOfObj; ++s) {
        EXPECT_EQ(a.StepCode[s].View(), b.StepCode[s].View()) << "step " << s;
        EXPECT_EQ(a.StepOps[s], b.StepOps[s]) << "step " << s;
        EXPECT_EQ(a.StepRev[s], b.StepRev[s]) << "step " << s;
        // The slot loop also starts at 0, so unused slot 0 must match as well.
        for (int k = 0; k <= kSlots; ++k) {
            EXPECT_EQ(a.StepInputs[s][k], b.StepInputs[s][k]) << "step " << s;
            EXPECT_EQ(a.StepOutputs[s][k], b.StepOutputs[s][k]) << "step " << s;
        }
    }
    // Index 0 of each object table is compared as well, though the files number objects from 1.
    for (int i = 0; i <= a.MaxOfObj; ++i) {
        const NumberRec &n = a.Numbers[i], &m = b.Numbers[i];
        EXPECT_EQ(n.value, m.value);
        EXPECT_EQ(n.chk, m.chk);
        EXPECT_EQ(n.name.View(), m.name.View());
        EXPECT_EQ(n.formula.View(), m.formula.View());
        EXPECT_EQ(n.attr, m.attr) << "number " << i;
        const PointRec &p = a.Points[i], &q = b.Points[i];
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
        EXPECT_EQ(p.color, q.color);
        EXPECT_EQ(p.locusColor, q.locusColor);
        EXPECT_EQ(p.chk, q.chk);
        EXPECT_EQ(p.attr1, q.attr1);
        EXPECT_EQ(p.attr2, q.attr2);
        EXPECT_EQ(p.bindKind, q.bindKind);
        EXPECT_EQ(p.bindIndex, q.bindIndex);
        EXPECT_EQ(p.param, q.param);
        EXPECT_EQ(p.name.View(), q.name.View()) << "point " << i;
        const LineRec &l = a.Lines[i], &k = b.Lines[i];
        EXPECT_EQ(l.p1.x, k.p1.x);
        EXPECT_EQ(l.p1.y, k.p1.y);
        EXPECT_EQ(l.p2.x, k.p2.x);
        EXPECT_EQ(l.p2.y, k.p2.y);
        EXPECT_EQ(l.chk, k.chk);
        EXPECT_EQ(l.lineKind, k.lineKind);
        EXPECT_EQ(l.dir.x, k.dir.x);
        EXPECT_EQ(l.dir.y, k.dir.y);
        EXPECT_EQ(l.color, k.color);
        EXPECT_EQ(l.locusColor, k.locusColor);
        EXPECT_EQ(l.name.View(), k.name.View()) << "line " << i;
        const CircleRec &c = a.Circles[i], &d = b.Circles[i];
        EXPECT_EQ(c.center.x, d.center.x);
        EXPECT_EQ(c.center.y, d.center.y);
        EXPECT_EQ(c.radius, d.radius);
        EXPECT_EQ(c.chk, d.chk);
        EXPECT_EQ(c.color, d.color);
        EXPECT_EQ(c.locusColor, d.locusColor);
        EXPECT_EQ(c.name.View(), d.name.View()) << "circle " << i;
    }
}

// The triangle of tests/data: A(-3,-2), B(4,-2), C(.5,1.5), P bound to segment AB, the
// segment, the distance AB = 7, the area 7 * 3.5 / 2 = 12.25, a formula and the circle
// through A, B, C (centre (.5,-2), radius 3.5, since the angle at C is right).
ConstructionFile Triangle() {
    // Each step is a code, its input references and its output references.
    ConstructionFile s;
    s.steps = {{"L1", {Pt(1), Pt(2)}, {Ln(1)}},
               {"ND2P", {Pt(1), Pt(2)}, {Num(1)}},
               {"NAR3", {Pt(1), Pt(2), Pt(3)}, {Num(2)}},
               {"CALC", {}, {Num(3)}},
               {"C3", {Pt(1), Pt(2), Pt(3)}, {Cir(1)}}};
    // Only the third number has attr 7. The older variant does not keep that field, so it reads
    // back as 0 there.
    s.numbers = {{.value = 7, .name = "AB"},
                 {.value = 12.25, .name = "面積"},
                 {.value = 14, .name = "①の2倍", .formula = "N1*2", .attr = 7}};
    // text, when set, is the raw stored field; the reader splits it at the first '@' into name and
    // formula, so "AB@" gives name "AB" and an empty formula.
    s.numbers[0].text = "AB@";
    s.numbers[1].text = "面積@";
    // attr2 = -1 on every point is part of what the checked-in files hold byte for byte.
    s.points = {{.x = -3, .y = -2, .attr2 = -1, .name = "A"},
                {.x = 4, .y = -2, .attr2 = -1, .name = "B"},
                {.x = .5, .y = 1.5, .locusColor = 12, .attr1 = 1, .attr2 = -1, .name = "C"},
                {.x = -.75,
                 .y = -2,
                 .color = 12,
                 .attr2 = -1,
                 .bindKind = 2,
                 .bindIndex = 1,
                 .param = 2.25,
                 .name = "点P"}};
    // dir (1,0) is the unit direction from (-3,-2) to (4,-2). P's param 2.25 along it from A gives
    // x = -3 + 2.25 = -.75, the x written above.
    s.lines = {{.p1 = {-3, -2}, .p2 = {4, -2}, .lineKind = 1, .dir = {1, 0}, .name = "辺AB"}};
    s.circles = {{.center = {.5, -2}, .radius = 3.5, .name = "外接円"}};
    // Written as a trailer line naming step 5, which the reader marks with StepRev[5] = -1.
    s.rev = {5};
    return s;
}

// ConstructionFile defaults to the newer variant, so only the second write needs the flag cleared.
TEST(ConstructionWriter, WritesTheCheckedInFilesByteForByte) {
    ConstructionFile s = Triangle();
    EXPECT_EQ(Write(s), Slurp(DataFile("triangle_newer.ovw")));
    s.newerVariant = false;
    EXPECT_EQ(Write(s), Slurp(DataFile("triangle_older.ovw")));
}

// The cases pin the notation: no leading zero before the point, an exponent with sign and at least
// two digits, negative zero as "0", and enough digits for 0.1 + 0.2 to read back as the same
// double.
TEST(ConstructionWriter, FormatsNumbersAsTheFilesDo) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {3, "3"},
        {-7, "-7"},
        {.5, ".5"},
        {-.25, "-.25"},
        {12.25, "12.25"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {-0.0, "0"},
        {1e300, "1E+300"},
        {0.1 + 0.2, ".30000000000000004"},
    };
    for (auto [v, text] : cases)
        EXPECT_EQ(testing::FormatNumber(v), text);
}

// A newer file parses at the first attempt, so no beep sounds.
TEST(ReadConstruction, ReadsTheNewerVariantInOneAttempt) {
    Figure fig = EmptyFigure();
    RecordingAlerts alerts;
    ReadResult r = ReadConstruction(fig, DataFile("triangle_newer.ovw"), alerts);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.newerVariant);
    EXPECT_EQ(alerts.Beeps(), 0);

    // Indices are 1-based: StepCode[2] is the second step, ND2P, and StepInputs[3][3] is the third
    // input of the third step, NAR3.
    EXPECT_EQ(fig.StepCount, 5);
    EXPECT_EQ(fig.StepCode[2].View(), "ND2P");
    EXPECT_EQ(fig.StepOps[1], StepOp::L1);
    EXPECT_EQ(fig.StepOps[4], StepOp::CALC);
    EXPECT_EQ(fig.StepInputs[3][3], Pt(3));
    EXPECT_TRUE(fig.StepInputs[3][4].Empty());
    EXPECT_EQ(fig.StepOutputs[5][1], Cir(1));
    // Counts holds numbers, points, lines and circles in slots 0 to 3 (3, 4, 1, 1 for the
    // triangle), then seven further counts.
    EXPECT_EQ((std::array<i16, 11>{3, 4, 1, 1, 0, 0, 0, 0, 0, 0, 0}), fig.Counts);

    EXPECT_EQ(fig.Numbers[2].value, 12.25);
    EXPECT_EQ(fig.Numbers[2].name.View(), "面積");
    EXPECT_EQ(fig.Numbers[2].formula.View(), "");
    EXPECT_EQ(fig.Numbers[3].name.View(), "①の2倍");
    EXPECT_EQ(fig.Numbers[3].formula.View(), "N1*2");
    EXPECT_EQ(fig.Numbers[3].attr, 7);

    const PointRec& c = fig.Points[3];
    EXPECT_EQ(c.x, .5);
    EXPECT_EQ(c.y, 1.5);
    EXPECT_EQ(c.locusColor, 12);
    EXPECT_EQ(c.attr1, 1);
    EXPECT_EQ(c.attr2, -1);
    const PointRec& p = fig.Points[4];
    EXPECT_EQ(p.x, -.75);
    EXPECT_EQ(p.bindKind, 2);
    EXPECT_EQ(p.bindIndex, 1);
    EXPECT_EQ(p.param, 2.25);
    EXPECT_EQ(p.name.View(), "点P");
    // Points beyond the count keep their reset names.
    EXPECT_EQ(fig.Points[5].name.View(), "E");

    EXPECT_EQ(fig.Lines[1].lineKind, 1);
    EXPECT_EQ(fig.Lines[1].p2.x, 4);
    EXPECT_EQ(fig.Lines[1].dir.x, 1);
    EXPECT_EQ(fig.Lines[1].name.View(), "辺AB");
    EXPECT_EQ(fig.Circles[1].center.x, .5);
    EXPECT_EQ(fig.Circles[1].radius, 3.5);
    EXPECT_EQ(fig.Circles[1].name.View(), "外接円");
    // A marked step holds -1 and an unmarked one 0.
    EXPECT_EQ(fig.StepRev[5], -1);
    EXPECT_EQ(fig.StepRev[4], 0);
}

// Both reads share one alert recorder. The newer read adds nothing, so the single beep comes from
// the older file's failed first attempt as a newer one.
TEST(ReadConstruction, FallsBackToTheOlderVariantAfterOneBeep) {
    Figure newer = EmptyFigure(), older = EmptyFigure();
    RecordingAlerts alerts;
    ASSERT_TRUE(ReadConstruction(newer, DataFile("triangle_newer.ovw"), alerts).Ok());
    ReadResult r = ReadConstruction(older, DataFile("triangle_older.ovw"), alerts);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_FALSE(r.newerVariant);
    EXPECT_EQ(alerts.Beeps(), 1);  // the failed first attempt
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(older.Numbers[i].attr, 0);
    // The older variant loses the third number's attr 7; clearing it on the newer figure leaves
    // every other field to compare equal.
    newer.Numbers[3].attr = 0;
    ExpectSameFigure(newer, older);
}

TEST(ReadConstruction, IgnoresHowTheFieldsAreSplitOverLines) {
    // The same fields as the newer file, grouped on other lines and ended by LF alone.
    Figure crlf = EmptyFigure(), lf = EmptyFigure();
    RecordingAlerts alerts;
    ASSERT_TRUE(ReadConstruction(crlf, DataFile("triangle_newer.ovw"), alerts).Ok());
    ReadResult r = ReadConstruction(lf, DataFile("triangle_lf.ovw"), alerts);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.newerVariant);
    ExpectSameFigure(crlf, lf);
    EXPECT_EQ(alerts.Beeps(), 0);
}

// An empty ConstructionFile has no rev entries, so the written file ends after the last table with
// no trailer.
TEST(ReadConstruction, LoadsAnEmptyFigureWithoutTrailer) {
    Figure fig = EmptyFigure();
    RecordingAlerts alerts;
    ReadResult r = Read(fig, Write(ConstructionFile{}), alerts);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(fig.StepCount, 0);
    ExpectSameFigure(fig, EmptyFigure());
    EXPECT_EQ(alerts.Beeps(), 0);
}

// Each case is stored as a raw number text and read back in both variants. "AB@x@y" shows that
// text after a second '@' is dropped, and text with no '@' is all name.
TEST(ReadConstruction, SplitsNumberTextsAtTheFirstAt) {
    struct Case {
        const char* text;
        const char* name;
        const char* formula;
    };
    const Case cases[] = {
        {"AB@", "AB", ""},
        {"AB@N1+N2", "AB", "N1+N2"},
        {"AB", "AB", ""},
        {"AB@x@y", "AB", "x"},
        {"@N1*2", "", "N1*2"},
        {"", "", ""},
        {"長さ@N1/2", "長さ", "N1/2"},
    };
    for (bool newer : {true, false}) {
        ConstructionFile s;
        s.newerVariant = newer;
        for (const Case& c : cases)
            s.numbers.push_back({.text = c.text});
        // BuildFigure turns the file description into a Figure; numbers are 1-based, hence i + 1.
        Figure fig = testing::BuildFigure(s);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(fig.Numbers[i + 1].name.View(), cases[i].name) << cases[i].text;
            EXPECT_EQ(fig.Numbers[i + 1].formula.View(), cases[i].formula) << cases[i].text;
        }
    }
}

// Limits in this test: number names 40 bytes, formulas 70 bytes, point names ten characters, where
// "点" counts as one, and step codes five characters. A code cut to "ABCDE" classifies as Unknown,
// while "NA3P " still classifies as NA3P.
TEST(ReadConstruction, CutsLongTextsToTheirFields) {
    ConstructionFile s;
    const std::string name50 = std::string(45, 'n') + "角度です。";
    const std::string formula80(80, '1');
    s.numbers = {{.name = name50, .formula = formula80}};
    s.points = {{.name = "点ABCDEFGHIJKL"}};
    s.steps = {{"ABCDEFG", {}, {}}, {"NA3P ", {}, {}}};
    Figure fig = testing::BuildFigure(s);
    EXPECT_EQ(fig.Numbers[1].name.View(), std::string(40, 'n'));
    EXPECT_EQ(fig.Numbers[1].formula.View(), std::string(70, '1'));
    EXPECT_EQ(fig.Points[1].name.View(), "点ABCDEFGHI");  // ten characters, not bytes
    EXPECT_EQ(fig.StepCode[1].View(), "ABCDE");
    EXPECT_EQ(fig.StepOps[1], StepOp::Unknown);
    EXPECT_EQ(fig.StepOps[2], StepOp::NA3P);
}

TEST(ReadConstruction, ReadsEveryNumberNotation) {
    // Written in place of the point's x, a double field, and of its color, a 16-bit one.
    const std::pair<const char*, double> doubles[] = {
        {".5", .5},      {"-.25", -.25}, {"0.5", .5},    {"-0.25", -.25},
        {"12", 12},      {"1.", 1},      {"1E+3", 1000}, {"2.5e-2", .025},
        {"-1E3", -1000}, {" 7 ", 7},     {"-0", 0},      {"1.5E-07", 1.5e-7},
    };
    // 12345 and 1234 appear only once in the written file, so Replaced can aim at the point's x
    // followed by a comma and at the color standing alone on its line.
    const std::string base = Write({.points = {{.x = 12345, .color = 1234}}});
    for (auto [text, value] : doubles) {
        Figure fig = EmptyFigure();
        RecordingAlerts alerts;
        ReadResult r = Read(fig, Replaced(base, "12345,", std::string(text) + ","), alerts);
        ASSERT_TRUE(r.Ok()) << text << ": " << r.error;
        EXPECT_EQ(fig.Points[1].x, value) << text;
    }
    // Whole-number fields round halves to the even neighbour before the range check.
    const std::pair<const char*, int> shorts[] = {
        {"2.5", 2}, {"3.5", 4},         {"-2.5", -2},         {"2.4999", 2},
        {"-.5", 0}, {"32767.4", 32767}, {"-32768.5", -32768}, {"1E+2", 100},
    };
    for (auto [text, value] : shorts) {
        Figure fig = EmptyFigure();
        RecordingAlerts alerts;
        ReadResult r =
            Read(fig, Replaced(base, "\r\n1234\r\n", "\r\n" + std::string(text) + "\r\n"), alerts);
        ASSERT_TRUE(r.Ok()) << text << ": " << r.error;
        EXPECT_EQ(fig.Points[1].color, value) << text;
    }
}

TEST(ReadConstruction, TrimsUnquotedTextsAndKeepsQuotedOnes) {
    const std::string base = Write({.points = {{.name = "P"}, {.name = "Q"}}});
    // The unquoted replacement loses its outer spaces but keeps the inner one; the quoted one
    // keeps its leading spaces and its comma.
    std::string bytes = Replaced(base, "\"P\"", "  abc d  ");
    bytes = Replaced(bytes, "\"Q\"", "\"  q, r\"");
    Figure fig = EmptyFigure();
    RecordingAlerts alerts;
    ASSERT_TRUE(Read(fig, bytes, alerts).Ok());
    EXPECT_EQ(fig.Points[1].name.View(), "abc d");
    EXPECT_EQ(fig.Points[2].name.View(), "  q, r");  // a comma inside quotes is text
}

TEST(ReadConstruction, MarksStepsNamedByRevLines) {
    struct Case {
        const char* line;
        int marked;  // -2: nothing
    };
    // The key is matched regardless of case and of spaces around it and the '='. The value rounds
    // half to even (2.5 gives 2, 3.5 gives 4), and 6.6 gives 7. A missing or non-numeric value
    // marks step 0. Values outside 0 to 60, a key not standing alone and a line that does not
    // start with it mark nothing. Text after a second '=' is ignored, and a leading '+' is taken
    // here though number fields refuse it.
    const Case cases[] = {
        {"REV=3", 3},      {"rev=4", 4},      {"  Rev  = 5 ", 5}, {"REV=2.5", 2},
        {"REV=3.5", 4},    {"REV=6.6", 7},    {"REV", 0},         {"REV=", 0},
        {"REV=x", 0},      {"REV=60", 60},    {"REV=61", -2},     {"REV=-1", -2},
        {"REV=99999", -2}, {"REV7", -2},      {"REVX=3", -2},     {"XREV=3", -2},
        {"R EV=3", -2},    {"REV=3=9", 3},    {"REV=+3", 3},      {"\x81\x20REV=3", -2},
        {"", -2},          {"REV=1e400", -2},
    };
    for (const Case& c : cases) {
        ConstructionFile s;
        s.trailer = {c.line};
        Figure fig = testing::BuildFigure(s);
        // Every step 0 to 60 is checked, so a case must mark exactly one step or none.
        for (int step = 0; step <= 60; ++step)
            EXPECT_EQ(fig.StepRev[step], step == c.marked ? -1 : 0) << c.line << " " << step;
    }
    // Steps from s.rev are written by the writer and REV=2 comes from the extra trailer, all with
    // LF line ends. The non-REV line "anything" between them is skipped and all four steps are
    // marked.
    ConstructionFile s;
    s.rev = {1, 7, 60};
    s.trailer = {"anything", "REV=2"};
    s.lineEnd = "\n";
    Figure fig = testing::BuildFigure(s);
    for (int step : {1, 2, 7, 60})
        EXPECT_EQ(fig.StepRev[step], -1) << step;
    EXPECT_EQ(fig.StepRev[3], 0);
}

TEST(ReadConstruction, AcceptsWhatTheTablesHold) {
    ConstructionFile s;
    // Sixty steps fill the step table of a capacity-30 figure; index 30 and index 0 are both
    // accepted as references.
    for (int i = 1; i <= 60; ++i)
        s.steps.push_back({"L1", {Pt(30), Num(0)}, {Cir(30)}});
    s.points.resize(30);
    s.points[0] = {.bindKind = 3, .bindIndex = 30};
    s.points[1] = {.bindKind = 0, .bindIndex = 99};  // free: the index means nothing
    s.points[2] = {.bindKind = 7, .bindIndex = -5};  // no carrier kind: not checked
    s.numbers.resize(30);
    // Fill Counts[4] to Counts[10]. Only the first four counts are checked against the capacity,
    // so the full 16-bit range passes here.
    s.extraCounts = {32767, -32768, 0, 1, 2, 3, -1};
    Figure fig = testing::BuildFigure(s);
    EXPECT_EQ(fig.StepCount, 60);
    EXPECT_EQ(fig.Counts[1], 30);
    EXPECT_EQ(fig.Counts[4], 32767);
    EXPECT_EQ(fig.Counts[5], -32768);
    EXPECT_EQ(fig.Points[1].bindIndex, 30);
}

// Each case spoils a valid figure; the reader must refuse it with a reason naming the
// field, leave the figure as it was and beep once per attempt.
TEST(ReadConstruction, RefusesWhatWouldLeaveTheTables) {
    struct Case {
        const char* reason;
        std::function<void(ConstructionFile&)> spoil;
    };
    // A value that does not fit 16 bits, such as the count 40000, is refused for its width before
    // any capacity check.
    const Case cases[] = {
        {"step count 61 exceeds the 60 steps a figure can hold", [](auto& s) { s.stepCount = 61; }},
        {"step count -1 is negative", [](auto& s) { s.stepCount = -1; }},
        {"count of points 31 exceeds the 30 a table can hold", [](auto& s) { s.counts[1] = 31; }},
        {"count of circles 32767 exceeds", [](auto& s) { s.counts[3] = 32767; }},
        {"count of numbers -1 is negative", [](auto& s) { s.counts[0] = -1; }},
        {"count 2: \"40000\" does not fit a 16-bit field", [](auto& s) { s.counts[2] = 40000; }},
        {"count 9: \"-32769\" does not fit", [](auto& s) { s.extraCounts[5] = -32769; }},
        {"step 2 input 2 kind: 4 is not an object kind",
         [](auto& s) {
             // Kind 4 lies past the four object kinds 0 to 3.
             s.steps[1].inputs[1] = {4, 1};
         }},
        {"step 1 input 1 kind: -1 is not an object kind",
         [](auto& s) {
             s.steps[0].inputs[0] = {-1, 1};
         }},
        {"step 5 output 1 index: 31 is outside 0 to 30",
         [](auto& s) { s.steps[4].outputs[0] = Cir(31); }},
        {"step 3 input 3 index: -2 is outside 0 to 30",
         [](auto& s) { s.steps[2].inputs[2] = Pt(-2); }},
        {"point 4 bindIndex: 0 is outside 1 to 30", [](auto& s) { s.points[3].bindIndex = 0; }},
        {"point 4 bindIndex: 31 is outside 1 to 30", [](auto& s) { s.points[3].bindIndex = 31; }},
        {"point 1 bindIndex: -3 is outside 1 to 30",
         [](auto& s) { s.points[0].bindKind = 1, s.points[0].bindIndex = -3; }},
        {"point 2 bindIndex: 300 is outside 1 to 30",
         [](auto& s) { s.points[1].bindKind = 3, s.points[1].bindIndex = 300; }},
        {"point 3 color: \"32768\" does not fit a 16-bit field",
         [](auto& s) { s.points[2].color = 32768; }},
        {"line 1 chk: \"-40000\" does not fit", [](auto& s) { s.lines[0].chk = -40000; }},
        {"number 3 attr: \"65536\" does not fit", [](auto& s) { s.numbers[2].attr = 65536; }},
    };
    for (const Case& c : cases) {
        ConstructionFile s = Triangle();
        c.spoil(s);
        Figure fig = EmptyFigure();
        RecordingAlerts alerts;
        ReadResult r = Read(fig, Write(s), alerts);
        EXPECT_EQ(r.status, Status::Failed) << c.reason;
        // rfind from position 0 returns 0 only when the message starts with the file name.
        EXPECT_EQ(r.error.rfind("tri.ovw: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_EQ(alerts.Beeps(), 2) << c.reason;
        ExpectSameFigure(fig, EmptyFigure());
    }
}

// Damaged fields, written over a valid file's text.
TEST(ReadConstruction, RefusesDamagedFields) {
    struct Case {
        const char* from;
        std::string to;
        const char* reason;
    };
    // Each case rewrites point 3's x, circle 1's radius or point 3's name in the written triangle.
    // Quotes around a number, a leading '+', nan and inf are refused as not numbers, while a
    // well-formed value too large for a double is reported as out of range. The embedded zero byte
    // shows as '?' in the quoted field text.
    const Case cases[] = {
        {"\r\n.5,1.5\r\n", "\r\nabc,1.5\r\n", "point 3 x: \"abc\" is not a number"},
        {"\r\n.5,1.5\r\n", "\r\n,1.5\r\n", "point 3 x: \"\" is not a number"},
        {"\r\n.5,1.5\r\n", "\r\n\".5\",1.5\r\n", "point 3 x: \".5\" is not a number"},
        {"\r\n.5,1.5\r\n", "\r\n1.2.3,1.5\r\n", "is not a number"},
        {"\r\n.5,1.5\r\n", "\r\n+.5,1.5\r\n", "is not a number"},
        {"\r\n.5,1.5\r\n", "\r\n1e,1.5\r\n", "is not a number"},
        {"\r\n.5,1.5\r\n", "\r\nnan,1.5\r\n", "point 3 x: \"nan\" is not a number"},
        {"\r\n.5,1.5\r\n", "\r\ninf,1.5\r\n", "is not a number"},
        {"\r\n.5,1.5\r\n", "\r\n1e999,1.5\r\n", "point 3 x: \"1e999\" is out of range"},
        {"\r\n.5,1.5\r\n", "\r\n-1E+400,1.5\r\n", "is out of range"},
        {"\r\n3.5\r\n", "\r\n3.5x\r\n", "circle 1 radius: \"3.5x\" is not a number"},
        {"\"C\"", "\"C", "point 3 name: text without its closing quote"},
        {"\"C\"", "\"C\"x", "point 3 name: unexpected characters after the closing quote"},
        {"\"C\"", "\"\x81\x20\"", "point 3 name: the text is not valid Shift-JIS (CP932)"},
        {"\"C\"", "\"\x82\"", "not valid Shift-JIS"},
        {"\r\n3.5\r\n", std::string("\r\n3\0.5\r\n", 7), "\"3?.5\" is not a number"},
    };
    const std::string base = Write(Triangle());
    for (const Case& c : cases) {
        Figure fig = EmptyFigure();
        RecordingAlerts alerts;
        ReadResult r = Read(fig, Replaced(base, c.from, c.to), alerts);
        EXPECT_EQ(r.status, Status::Failed) << c.reason;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_EQ(alerts.Beeps(), 2);
        ExpectSameFigure(fig, EmptyFigure());
    }
}

// Many editors save UTF-8 with the byte-order mark: such a file reads as its CP932 twin does,
// texts included, and holds only what a CP932 file could.
TEST(ReadConstruction, ReadsAFileWithTheUtf8MarkAsItsCp932Twin) {
    const std::string cp932 = Write(Triangle());
    // The CP932 bytes are decoded and prefixed with the mark, giving the same figure as a UTF-8
    // file.
    const std::string utf8 = std::string(kUtf8Mark) + *DecodeCp932(cp932);
    Figure a = EmptyFigure(), b = EmptyFigure();
    RecordingAlerts alerts;
    ASSERT_TRUE(Read(a, cp932, alerts).Ok());
    const ReadResult r = Read(b, utf8, alerts);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.newerVariant);
    EXPECT_EQ(alerts.Beeps(), 0);
    ExpectSameFigure(a, b);
    EXPECT_EQ(b.Points[4].name.View(), "点P");
    EXPECT_EQ(b.Numbers[3].name.View(), "①の2倍");

    // A character CP932 writes with another one's code reads as the twin gives it back: the
    // wave dash as the full-width tilde.
    const std::string dash = Replaced(utf8, "\"点P\"", "\"P\u301cQ\"");
    ASSERT_TRUE(Read(b, dash, alerts).Ok());
    EXPECT_EQ(b.Points[4].name.View(), "P\uff5eQ");

    // Without the mark the same bytes are CP932, as before.
    Figure c = EmptyFigure();
    // Read without the mark, the UTF-8 bytes are taken as CP932, so the read either fails or
    // yields another name for P.
    const ReadResult plain = Read(c, utf8.substr(kUtf8Mark.size()), alerts);
    EXPECT_FALSE(plain.Ok() && c.Points[4].name.View() == "点P");
}

// The reason, the place and the line that the window words its message from.
TEST(ReadConstruction, NamesTheReasonThePlaceAndTheLine) {
    using R = ReadReason;
    using S = ReadSection;
    using F = ReadField;
    struct Case {
        std::string bytes;
        R reason;
        ReadPlace place;
        std::string fieldText;
        int value, low, high;
        int line;
    };
    const std::string base = Write(Triangle());
    // Point 3 starts on line 92: header 1, codes 5, inputs 25, outputs 25, counts 11,
    // numbers 2 x 3, points 1 and 2 nine each.
    const auto point3 = [&base](std::string_view to) {
        return Replaced(base, "\r\n.5,1.5\r\n", "\r\n" + std::string(to) + ",1.5\r\n");
    };
    const auto name3 = [&base](std::string_view to) { return Replaced(base, "\"C\"", to); };
    // The same figure as a UTF-8 file with the byte-order mark; the mark takes no line.
    const std::string utf8Base = std::string(kUtf8Mark) + *DecodeCp932(base);
    const auto utf8Name3 = [&utf8Base](std::string_view to) {
        return Replaced(utf8Base, "\"C\"", to);
    };
    const auto utf8Point3 = [&utf8Base](std::string_view to) {
        return Replaced(utf8Base, "\r\n.5,1.5\r\n", "\r\n" + std::string(to) + ",1.5\r\n");
    };
    // The same file with other line ends: LF only, and a lone CR.
    const auto ended = [](std::string_view bytes, char end) {
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes.substr(i, 2) == "\r\n")
                out += end, ++i;
            else
                out += bytes[i];
        return out;
    };
    const Case cases[] = {
        {"garbage\r\n", R::NotANumber, {S::StepCount}, "garbage", 0, 0, 0, 1},
        {"", R::EndsEarly, {S::StepCount}, "", 0, 0, 0, 0},
        {"61\r\n", R::CountOverCapacity, {S::StepCount}, "", 61, 0, 60, 1},
        {"-2\r\n", R::NegativeCount, {S::StepCount}, "", -2, 0, 60, 1},
        {point3("abc"), R::NotANumber, {S::Point, 3, 0, F::X}, "abc", 0, 0, 0, 92},
        {point3(""), R::NotANumber, {S::Point, 3, 0, F::X}, "", 0, 0, 0, 92},
        {point3("\x93\x5f"), R::NotANumber, {S::Point, 3, 0, F::X}, "点", 0, 0, 0, 92},
        {point3(std::string(30, '7') + "x"),
         R::NotANumber,
         {S::Point, 3, 0, F::X},
         std::string(24, '7') + "…",
         0,
         0,
         0,
         92},
        {point3("1e999"), R::NumberOutOfRange, {S::Point, 3, 0, F::X}, "1e999", 0, 0, 0, 92},
        {point3("\x01\x7f"), R::NotANumber, {S::Point, 3, 0, F::X}, "??", 0, 0, 0, 92},
        {name3("\"C"), R::UnclosedQuote, {S::Point, 3, 0, F::Name}, "", 0, 0, 0, 100},
        {name3("\"C\"x"), R::TextAfterQuote, {S::Point, 3, 0, F::Name}, "", 0, 0, 0, 100},
        {name3("\"\x82\""), R::NotCp932, {S::Point, 3, 0, F::Name}, "?", 0, 0, 0, 100},
        {Replaced(base, "\r\n2,1\r\n2.25", "\r\n2,-1.5e9\r\n2.25"),
         R::NotInt16,
         {S::Point, 4, 0, F::BindIndex},
         "-1.5e9",
         0,
         -32768,
         32767,
         107},
        {utf8Name3("\"\xff\""), R::NotUtf8, {S::Point, 3, 0, F::Name}, "?", 0, 0, 0, 100},
        {utf8Name3("\"C😀\""), R::NoCp932Form, {S::Point, 3, 0, F::Name}, "C😀", 0, 0, 0, 100},
        {utf8Point3("abc"), R::NotANumber, {S::Point, 3, 0, F::X}, "abc", 0, 0, 0, 92},
        {ended(point3("abc"), '\n'), R::NotANumber, {S::Point, 3, 0, F::X}, "abc", 0, 0, 0, 92},
        {ended(point3("abc"), '\r'), R::NotANumber, {S::Point, 3, 0, F::X}, "abc", 0, 0, 0, 92},
    };
    for (const Case& c : cases) {
        Figure fig = EmptyFigure();
        RecordingAlerts alerts;
        const ReadResult r = Read(fig, c.bytes, alerts);
        SCOPED_TRACE(r.error);
        EXPECT_EQ(r.status, Status::Failed);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.fileName, "tri.ovw");
        EXPECT_EQ(PlaceName(r.place), PlaceName(c.place));
        EXPECT_EQ(r.fieldText, c.fieldText);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.low, c.low);
        EXPECT_EQ(r.high, c.high);
        EXPECT_EQ(r.line, c.line);
    }
}

TEST(ReadConstruction, NamesTheRangeOfRefusedKindsIndicesAndCounts) {
    using R = ReadReason;
    using S = ReadSection;
    struct Case {
        std::function<void(ConstructionFile&)> spoil;
        R reason;
        ReadPlace place;
        int value, low, high;
    };
    // The refused value comes with its allowed range: counts 0 to the capacity 30, kinds 0 to 3,
    // step references 0 to 30 and bindIndex 1 to 30.
    const Case cases[] = {
        {[](auto& s) { s.counts[1] = 31; }, R::CountOverCapacity, {S::Count, 1}, 31, 0, 30},
        {[](auto& s) { s.counts[0] = -1; }, R::NegativeCount, {S::Count, 0}, -1, 0, 30},
        {[](auto& s) {
             s.steps[1].inputs[1] = {4, 1};
         },
         R::NotAKind,
         {S::StepInput, 2, 2, ReadField::Kind},
         4,
         0,
         3},
        {[](auto& s) { s.steps[4].outputs[0] = Cir(31); },
         R::IndexOutsideTable,
         {S::StepOutput, 5, 1, ReadField::Index},
         31,
         0,
         30},
        {[](auto& s) { s.points[3].bindIndex = 0; },
         R::IndexOutsideTable,
         {S::Point, 4, 0, ReadField::BindIndex},
         0,
         1,
         30},
    };
    for (const Case& c : cases) {
        ConstructionFile s = Triangle();
        c.spoil(s);
        Figure fig = EmptyFigure();
        RecordingAlerts alerts;
        const ReadResult r = Read(fig, Write(s), alerts);
        SCOPED_TRACE(r.error);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(PlaceName(r.place), PlaceName(c.place));
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.low, c.low);
        EXPECT_EQ(r.high, c.high);
        // Every spoiled field lies after the first line, which holds the step count.
        EXPECT_GT(r.line, 1);
    }
}

TEST(ReadConstruction, RefusesAFileThatEndsEarlyInBothVariants) {
    for (bool newer : {true, false}) {
        ConstructionFile s = Triangle();
        s.newerVariant = newer;
        // Without rev the file has no trailer, so cutting the last 8 bytes lands inside the
        // circle's name, the last field.
        s.rev.clear();
        std::string bytes = Write(s);
        bytes.resize(bytes.size() - 8);  // into the name of the circle
        // Both cuts fail in each variant: one in mid-field and one at the end of the last whole
        // line.
        for (std::string cut : {bytes, bytes.substr(0, bytes.rfind('\n') + 1)}) {
            Figure fig = EmptyFigure();
            RecordingAlerts alerts;
            ReadResult r = Read(fig, cut, alerts);
            EXPECT_EQ(r.status, Status::Failed);
            EXPECT_EQ(alerts.Beeps(), 2);
            ExpectSameFigure(fig, EmptyFigure());
        }
        Figure fig = EmptyFigure();
        RecordingAlerts alerts;
        std::string cut = bytes.substr(0, bytes.rfind('\n') + 1);
        EXPECT_EQ(Read(fig, cut, alerts).error,
                  "tri.ovw: the file ends before the figure is complete");
    }
}

// Both variants give the same message, that of the attempt which got further, not that of the last
// one.
TEST(ReadConstruction, ReportsTheAttemptThatGotFurther) {
    // The bad index comes after the numbers: in a newer file the first attempt reaches it,
    // in an older file the second; the other attempt stumbles earlier over the numbers.
    for (bool newer : {true, false}) {
        ConstructionFile s = Triangle();
        s.newerVariant = newer;
        s.points[3].bindIndex = 31;
        Figure fig = EmptyFigure();
        RecordingAlerts alerts;
        ReadResult r = Read(fig, Write(s), alerts);
        EXPECT_EQ(r.error, "tri.ovw: point 4 bindIndex: 31 is outside 1 to 30") << newer;
    }
}

TEST(ReadConstruction, ReportsAMissingFileAfterABeep) {
    Figure fig = EmptyFigure();
    RecordingAlerts alerts;
    // TempFile only supplies a folder here; nothing.ovw is never created in it.
    TempFile dir("", "x.ovw");
    ReadResult r = ReadConstruction(fig, dir.Folder() + "/nothing.ovw", alerts);
    EXPECT_EQ(r.status, Status::NotFound);
    EXPECT_EQ(r.error, "nothing.ovw: file not found");
    EXPECT_EQ(alerts.Beeps(), 1);
    ExpectSameFigure(fig, EmptyFigure());

    // A missing folder, a folder and an empty file are failed loads, not retried.
    for (std::string path : {dir.Folder() + "/none/x.ovw", dir.Folder(), dir.Path()}) {
        RecordingAlerts more;
        EXPECT_EQ(ReadConstruction(fig, path, more).status, Status::Failed) << path;
        EXPECT_EQ(more.Beeps(), path == dir.Path() ? 2 : 1) << path;
    }
    ExpectSameFigure(fig, EmptyFigure());

    // A pipe would block the read until some writer came along.
    const std::string pipe = dir.Folder() + "/pipe.ovw";
    // mkfifo makes a named pipe, which the reader refuses as not a regular file; std::remove
    // deletes it again afterwards.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    RecordingAlerts piped;
    const ReadResult r2 = ReadConstruction(fig, pipe, piped);
    EXPECT_EQ(r2.status, Status::Failed);
    EXPECT_EQ(r2.error, "pipe.ovw: not a regular file");
    std::remove(pipe.c_str());
}

TEST(ReadConstruction, NamesWhyAFileCouldNotBeRead) {
    TempFile dir("", "empty.ovw");
    const std::string folder = dir.Folder();
    AddUnreadableFiles(folder);
    // fileName is always the last path component: for the folder itself it is the folder's own
    // name. The cases expect pipe.ovw and huge.ovw in the folder after AddUnreadableFiles.
    const struct {
        std::string path;
        ReadReason reason;
        std::string fileName;
    } cases[] = {
        {folder + "/nothing.ovw", ReadReason::NotFound, "nothing.ovw"},
        {folder + "/none/x.ovw", ReadReason::FolderNotFound, "x.ovw"},
        {folder, ReadReason::IsFolder, std::filesystem::path(folder).filename().string()},
        {folder + "/pipe.ovw", ReadReason::NotRegularFile, "pipe.ovw"},
        {folder + "/huge.ovw", ReadReason::TooLarge, "huge.ovw"},
        {dir.Path(), ReadReason::EndsEarly, "empty.ovw"},
    };
    for (const auto& c : cases) {
        Figure fig = EmptyFigure();
        RecordingAlerts alerts;
        const ReadResult r = ReadConstruction(fig, c.path, alerts);
        EXPECT_EQ(r.reason, c.reason) << r.error;
        EXPECT_EQ(r.fileName, c.fileName) << r.error;
    }
}

TEST(LoadConstructionInto, TakesTheFigureOnlyWhenTheWholeFileWasRead) {
    Figure fig = EmptyFigure();
    RecordingAlerts alerts;
    ASSERT_TRUE(LoadConstructionInto(fig, DataFile("triangle_newer.ovw"), alerts).Ok());
    // A copy of the good load, to prove the failed load below leaves it untouched.
    const Figure loaded = fig;
    EXPECT_EQ(fig.Counts[1], 4);

    ConstructionFile bad = Triangle();
    // 99999 does not fit a 16-bit field, so the whole read is refused.
    bad.circles[0].color = 99999;
    TempFile badFile(bad, "bad.ovw");
    ReadResult r = LoadConstructionInto(fig, badFile.Path(), alerts);
    EXPECT_EQ(r.status, Status::Failed);
    EXPECT_EQ(r.error, "bad.ovw: circle 1 color: \"99999\" does not fit a 16-bit field");
    ExpectSameFigure(fig, loaded);

    // Another file replaces the figure completely: nothing of the triangle stays behind.
    ConstructionFile one;
    one.points = {{.x = 1, .y = 2, .name = "Q"}};
    TempFile oneFile(one, "one.ovw");
    ASSERT_TRUE(LoadConstructionInto(fig, oneFile.Path(), alerts).Ok());
    // The loaded figure must equal one built from the one-point file alone, so no table entry from
    // the triangle survives.
    Figure expected = testing::BuildFigure(one);
    ExpectSameFigure(fig, expected);

    // A missing file leaves the freshly reset figure, as a load of nothing.
    EXPECT_EQ(LoadConstructionInto(fig, oneFile.Folder() + "/gone.ovw", alerts).status,
              Status::NotFound);
    ExpectSameFigure(fig, EmptyFigure());
}

TEST(LoadConstructionInto, KeepsTheCapacityOrStartsWithThirty) {
    RecordingAlerts alerts;
    // EmptyFigure(5) gives tables of capacity 5, and the load keeps that capacity, so six points
    // are refused.
    Figure small = EmptyFigure(5);
    ConstructionFile s;
    s.points.resize(6);
    TempFile file(s);
    EXPECT_EQ(LoadConstructionInto(small, file.Path(), alerts).error,
              "figure.ovw: count of points 6 exceeds the 5 a table can hold");
    EXPECT_EQ(small.MaxOfObj, 5);

    // A default-constructed Figure takes capacity 30 on load, enough for six points.
    Figure never;  // not reset yet
    ASSERT_TRUE(LoadConstructionInto(never, file.Path(), alerts).Ok());
    EXPECT_EQ(never.MaxOfObj, 30);
    EXPECT_EQ(never.Counts[1], 6);
}

// Whatever the reader accepts must lie inside the tables.
void ExpectWithinTables(const Figure& fig) {
    const int n = fig.MaxOfObj;
    ASSERT_GE(fig.StepCount, 0);
    ASSERT_LE(fig.StepCount, 2 * n);
    for (int k = 0; k < 4; ++k) {
        ASSERT_GE(fig.Counts[k], 0);
        ASSERT_LE(fig.Counts[k], n);
    }
    for (int s = 1; s <= fig.StepCount; ++s)
        for (int k = 1; k <= kSlots; ++k)
            for (ObjRef r : {fig.StepInputs[s][k], fig.StepOutputs[s][k]}) {
                ASSERT_TRUE(r.kind >= 0 && r.kind <= 3);
                ASSERT_TRUE(r.index >= 0 && r.index <= n);
            }
    for (int i = 1; i <= fig.Counts[1]; ++i) {
        const PointRec& p = fig.Points[i];
        if (p.bindKind >= 1 && p.bindKind <= 3) {
            ASSERT_TRUE(p.bindIndex >= 1 && p.bindIndex <= n);
        }
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.param));
    }
}

// In-memory reads never yield NotFound. Success beeps at most once, after falling back to the
// older variant, and a failure beeps twice with a message.
void ReadAnything(std::string_view bytes, int capacity = kDefaultCapacity) {
    Figure fig = EmptyFigure(capacity);
    RecordingAlerts alerts;
    ReadResult r = Read(fig, bytes, alerts);
    if (r.Ok()) {
        ExpectWithinTables(fig);
        EXPECT_LE(alerts.Beeps(), 1);
    } else {
        EXPECT_EQ(r.status, Status::Failed);
        EXPECT_EQ(alerts.Beeps(), 2);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(ReadConstructionRobustness, SurvivesEveryTruncation) {
    for (bool newer : {true, false}) {
        ConstructionFile s = Triangle();
        s.newerVariant = newer;
        const std::string bytes = Write(s);
        // Every prefix is read, from the empty string to the whole file.
        for (std::size_t n = 0; n <= bytes.size(); ++n)
            ReadAnything(bytes.substr(0, n));
    }
}

TEST(ReadConstructionRobustness, SurvivesFlippedBytes) {
    const std::string bytes = Write(Triangle());
    const char flips[] = {'\0', '\xff', '"', ',', '\n', '\r', '-', '9', '.', 'E', '\x81', ' '};
    // Each byte is replaced by each of the twelve characters and read at the default capacity and
    // at capacity 3, where the triangle's four points overflow the point table.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        for (char c : flips) {
            std::string b = bytes;
            b[i] = c;
            ReadAnything(b);
            ReadAnything(b, 3);
        }
}

TEST(ReadConstructionRobustness, SurvivesHostileFiles) {
    const std::string valid = Write(Triangle());
    const std::string megabyte(1 << 20, 'x');
    std::string garbage(4096, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
    // Covered: empty and zero-filled input, floods of commas and line ends, unclosed and huge
    // texts, numbers of 100000 digits, a megabyte trailer line, a step count of 30000, and a count
    // followed by an empty text.
    const std::string cases[] = {
        "",
        garbage,
        std::string(5000, '\0'),
        std::string(100000, ','),
        std::string(100000, '\n'),
        "\"" + megabyte,                                   // a text that never closes
        Replaced(valid, "\"A\"", megabyte),                // a name of a megabyte, unquoted
        Replaced(valid, "\"A\"", "\"" + megabyte + "\""),  // and quoted
        Replaced(valid, "\r\n.5,1.5\r\n", "\r\n" + std::string(100000, '9') + ",1.5\r\n"),
        Replaced(valid, "\r\n.5,1.5\r\n", "\r\n." + std::string(100000, '0') + "1,1.5\r\n"),
        valid + megabyte + "\r\nREV=2\r\n",  // a trailer line of a megabyte
        "30000\r\n",
        "-32768,\"\"",
    };
    for (const std::string& c : cases)
        ReadAnything(c);

    Figure fig = EmptyFigure();
    RecordingAlerts alerts;
    // The megabyte junk line in the trailer is skipped, and REV=2 after it still marks step 2.
    ASSERT_TRUE(Read(fig, valid + megabyte + "\r\nREV=2\r\n", alerts).Ok());
    EXPECT_EQ(fig.StepRev[2], -1);
    // An unquoted megabyte name is accepted and cut to the ten characters a point name holds.
    ASSERT_TRUE(Read(fig, Replaced(valid, "\"A\"", megabyte), alerts).Ok());
    EXPECT_EQ(fig.Points[1].name.View(), "xxxxxxxxxx");
}

}  // namespace
}  // namespace ov
