// The example figures in examples/ as descriptions, and the program that writes them.
// It is a disabled test so that it never touches the source tree on its own; regenerate with
//   core_tests --gtest_also_run_disabled_tests --gtest_filter='ExampleFiles.DISABLED_Write'
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/construction_writer.h"
#include "platform/alerts.h"
#include "render/captions.h"
#include "render/full_redraw.h"

namespace ov::testing {
namespace {

constexpr int kRed = 12;
constexpr int kBlue = 9;
constexpr int kGreen = 10;
constexpr int kMagenta = 13;
constexpr int kBlack = 7;

// Mark types: a square outline for the points a teacher moves, a small circle for the rest.
constexpr int kMovableMark = 3;
constexpr int kDerivedMark = 2;

FilePoint Free(const char* name, double x, double y) {
    FilePoint p;
    p.x = x;
    p.y = y;
    p.color = kRed;
    p.attr1 = kMovableMark;
    p.attr2 = -1;
    p.name = name;
    return p;
}

FilePoint Derived(const char* name, int color = kBlue) {
    FilePoint p;
    p.color = color;
    p.attr1 = kDerivedMark;
    p.name = name;
    return p;
}

// A movable point on line or circle index, placed by param.
FilePoint Bound(const char* name, int bindKind, int index, double param) {
    FilePoint p = Derived(name, kRed);
    p.attr1 = kMovableMark;
    p.attr2 = -1;
    p.bindKind = bindKind;
    p.bindIndex = index;
    p.param = param;
    return p;
}

FileLine Segment(const char* name) {
    FileLine l;
    l.lineKind = 1;
    l.color = kBlack;
    l.name = name;
    return l;
}

FileLine Tangent(const char* name) {
    FileLine l;
    l.color = kGreen;
    l.name = name;
    return l;
}

FileCircle Circle(const char* name, int color) {
    FileCircle c;
    c.color = color;
    c.name = name;
    return c;
}

// A hidden constant, such as the weights of a midpoint.
FileNumber Constant(const char* name, double value) {
    FileNumber n;
    n.value = value;
    n.name = name;
    n.attr = 7;
    return n;
}

FileNumber Measured(const char* name, const char* formula = "") {
    FileNumber n;
    n.name = name;
    n.formula = formula;
    return n;
}

// Points 1 to 3 as the free vertices A, B, C, and lines 1 to 3 with the steps for the sides.
ConstructionFile Triangle(Vec2 a, Vec2 b, Vec2 c) {
    ConstructionFile f;
    f.points = {Free("A", a.x, a.y), Free("B", b.x, b.y), Free("C", c.x, c.y)};
    f.lines = {Segment("c"), Segment("a"), Segment("b")};
    f.steps = {
        {"L1", {Pt(1), Pt(2)}, {Ln(1)}},
        {"L1", {Pt(2), Pt(3)}, {Ln(2)}},
        {"L1", {Pt(3), Pt(1)}, {Ln(3)}},
    };
    return f;
}

void Append(std::vector<FileStep>& steps, std::vector<FileStep> more) {
    steps.insert(steps.end(), more.begin(), more.end());
}

ConstructionFile EulerLine() {
    ConstructionFile f;
    f.points = {Free("A", -5, -3),   Free("B", 6, -3.5),   Free("C", 1, 5),
                Derived("O", kBlue), Derived("G", kGreen), Derived("H", kMagenta)};
    f.lines = {Segment("c"), Segment("a"), Segment("b"), Segment("e")};
    f.lines[3].lineKind = 0;
    f.lines[3].color = kRed;
    f.steps = {
        {"L1", {Pt(1), Pt(2)}, {Ln(1)}},        {"L1", {Pt(2), Pt(3)}, {Ln(2)}},
        {"L1", {Pt(3), Pt(1)}, {Ln(3)}},        {"P1", {Pt(1), Pt(2), Pt(3)}, {Pt(4)}},
        {"P3", {Pt(1), Pt(2), Pt(3)}, {Pt(5)}}, {"P4", {Pt(1), Pt(2), Pt(3)}, {Pt(6)}},
        {"L1", {Pt(4), Pt(6)}, {Ln(4)}},
    };
    return f;
}

ConstructionFile NinePointCircle() {
    ConstructionFile f = Triangle({-6, -4}, {7, -4}, {-2, 6});
    f.numbers = {Constant("m", 1), Constant("n", 1)};
    for (FilePoint p : {Derived("L"), Derived("M"), Derived("N"), Derived("F", kGreen)})
        f.points.push_back(p);
    f.circles = {Circle("k", kGreen), Circle("K", kBlue)};
    Append(f.steps, {
                        {"PN", {Pt(2), Pt(3), Num(1), Num(2)}, {Pt(4)}},
                        {"PN", {Pt(3), Pt(1), Num(1), Num(2)}, {Pt(5)}},
                        {"PN", {Pt(1), Pt(2), Num(1), Num(2)}, {Pt(6)}},
                        {"P6", {Pt(1), Pt(2), Pt(3)}, {Pt(7)}},
                        {"C7", {Pt(1), Pt(2), Pt(3)}, {Cir(1)}},
                        {"C3", {Pt(1), Pt(2), Pt(3)}, {Cir(2)}},
                    });
    return f;
}

ConstructionFile TangentsFromPoint() {
    ConstructionFile f;
    f.numbers = {Measured("r")};
    // X lies an arc of 4 counter-clockwise from the rightmost point of the circle.
    FilePoint x = Bound("X", 3, 1, 4);
    f.points = {Free("O", -4, 0.5), Free("Q", -1, 3), Free("P", 8, -1), x};
    f.lines = {Tangent("s"), Tangent("t"), Segment("OX")};
    f.circles = {Circle("K", kBlue)};
    f.steps = {
        {"C2", {Pt(1), Pt(2)}, {Cir(1)}},        {"PBND", {}, {Pt(4)}},
        {"L5", {Pt(3), Cir(1)}, {Ln(1), Ln(2)}}, {"NRC", {Cir(1)}, {Num(1)}},
        {"L1", {Pt(1), Pt(4)}, {Ln(3)}},
    };
    return f;
}

ConstructionFile MeasureFormula() {
    ConstructionFile f = Triangle({-5, -3}, {6, -2}, {0, 5});
    f.numbers = {Measured("a"),
                 Measured("b"),
                 Measured("c"),
                 Measured("A"),
                 Measured("S"),
                 Measured("周の長さ", "N1+N2+N3"),
                 Measured("内接円の半径", "N8*N5/N6"),
                 Constant("2", 2)};
    Append(f.steps, {
                        {"ND2P", {Pt(2), Pt(3)}, {Num(1)}},
                        {"ND2P", {Pt(3), Pt(1)}, {Num(2)}},
                        {"ND2P", {Pt(1), Pt(2)}, {Num(3)}},
                        {"NA3P", {Pt(2), Pt(1), Pt(3)}, {Num(4)}},
                        {"NAR3", {Pt(1), Pt(2), Pt(3)}, {Num(5)}},
                        {"CALC", {}, {Num(6)}},
                        {"CALC", {}, {Num(7)}},
                    });
    return f;
}

ConstructionFile PointOnSegment() {
    ConstructionFile f;
    f.numbers = {Measured("PQ")};
    FilePoint p = Bound("P", 2, 1, 4);  // 4 from A towards B
    f.points = {Free("A", -7, -2), Free("B", 6, 1), p, Free("Q", 1, 6)};
    FileLine pq = Segment("PQ");
    pq.color = kGreen;
    f.lines = {Segment("AB"), pq};
    // The carrier as saved: the bound point is placed on it before any step runs.
    f.lines[0].p1 = {f.points[0].x, f.points[0].y};
    f.lines[0].p2 = {f.points[1].x, f.points[1].y};
    f.steps = {
        {"L1", {Pt(1), Pt(2)}, {Ln(1)}},
        {"PBND", {}, {Pt(3)}},
        {"ND2P", {Pt(3), Pt(4)}, {Num(1)}},
        {"L1", {Pt(3), Pt(4)}, {Ln(2)}},
    };
    return f;
}

// P runs on the circle K about O; the perpendicular bisector of AP, traced in green, envelopes
// an ellipse with foci O and A, and its meeting X with OP, traced in red, runs along it.
ConstructionFile EllipseEnvelope() {
    ConstructionFile f;
    FilePoint x = Derived("X", kRed);
    x.locusColor = kRed;
    f.points = {Free("O", -2, 0), Free("Q", 6, 0), Free("A", 2.5, 1), Bound("P", 3, 1, 1), x};
    FileLine bisector = Tangent("m");
    bisector.locusColor = kGreen;
    f.lines = {Segment("AP"), bisector, Segment("OP")};
    f.lines[0].color = kMagenta;
    f.circles = {Circle("K", kBlue)};
    f.steps = {
        {"C2", {Pt(1), Pt(2)}, {Cir(1)}}, {"PBND", {}, {Pt(4)}},
        {"L1", {Pt(3), Pt(4)}, {Ln(1)}},  {"L4", {Ln(1)}, {Ln(2)}},
        {"L1", {Pt(1), Pt(4)}, {Ln(3)}},  {"PC1", {Ln(2), Ln(3)}, {Pt(5)}},
    };
    return f;
}

double Round(double v) {
    double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0 : r;  // no "-0"
}

Vec2 Round(Vec2 v) {
    return {Round(v.x), Round(v.y)};
}

// Stores what the program computes for the figure, as a saved figure would hold it.
ConstructionFile Settled(ConstructionFile f, const char* name) {
    Figure fig = BuildFigure(f);
    NameMeasuredObjects(fig);
    RecordingAlerts alerts;
    RecomputeForRedraw(fig, alerts);
    EXPECT_TRUE(alerts.events.empty()) << name;
    for (std::size_t i = 0; i < f.numbers.size(); ++i) {
        const NumberRec& n = fig.Numbers[i + 1];
        f.numbers[i].value = Round(n.value);
        f.numbers[i].name = std::string(n.name.View());
    }
    for (std::size_t i = 0; i < f.points.size(); ++i) {
        const PointRec& p = fig.Points[i + 1];
        f.points[i].x = Round(p.x);
        f.points[i].y = Round(p.y);
        f.points[i].param = Round(p.param);
    }
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        const LineRec& l = fig.Lines[i + 1];
        f.lines[i].p1 = Round(l.p1);
        f.lines[i].p2 = Round(l.p2);
        f.lines[i].dir = Round(l.dir);
        f.lines[i].name = std::string(l.name.View());
    }
    for (std::size_t i = 0; i < f.circles.size(); ++i) {
        const CircleRec& c = fig.Circles[i + 1];
        f.circles[i].center = Round(c.center);
        f.circles[i].radius = Round(c.radius);
    }
    return f;
}

TEST(ExampleFiles, DISABLED_Write) {
    const std::vector<std::pair<const char*, ConstructionFile>> files{
        {"euler_line.ovw", EulerLine()},
        {"nine_point_circle.ovw", NinePointCircle()},
        {"tangents_from_point.ovw", TangentsFromPoint()},
        {"measure_formula.ovw", MeasureFormula()},
        {"point_on_segment.ovw", PointOnSegment()},
        {"ellipse_envelope.ovw", EllipseEnvelope()},
    };
    std::filesystem::create_directories(ORVANTA_EXAMPLES);
    for (const auto& [name, desc] : files) {
        const std::string bytes = Write(Settled(desc, name));
        std::ofstream(std::filesystem::path(ORVANTA_EXAMPLES) / name, std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size()));
    }
}

}  // namespace
}  // namespace ov::testing
