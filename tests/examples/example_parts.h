// What the example figures are made of: colours, mark types and the usual records, so that
// each figure reads as a short description.
#pragma once

#include <vector>

#include "io/construction_writer.h"

namespace ov::testing::examples {

constexpr int kRed = 12;
constexpr int kBlue = 9;
constexpr int kGreen = 10;
constexpr int kMagenta = 13;
constexpr int kBlack = 7;
constexpr int kGrey = 8;

// Mark types: a square outline for the points a teacher moves, a small circle for the rest.
constexpr int kMovableMark = 3;
constexpr int kDerivedMark = 2;

inline FilePoint Free(const char* name, double x, double y) {
    FilePoint p;
    p.x = x;
    p.y = y;
    p.color = kRed;
    p.attr1 = kMovableMark;
    p.attr2 = -1;
    p.name = name;
    return p;
}

inline FilePoint Derived(const char* name, int color = kBlue) {
    FilePoint p;
    p.color = color;
    p.attr1 = kDerivedMark;
    p.name = name;
    return p;
}

// A movable point on line or circle index, placed by param.
inline FilePoint Bound(const char* name, int bindKind, int index, double param) {
    FilePoint p = Derived(name, kRed);
    p.attr1 = kMovableMark;
    p.attr2 = -1;
    p.bindKind = bindKind;
    p.bindIndex = index;
    p.param = param;
    return p;
}

// A whole line in the given colour.
inline FileLine Line(const char* name, int color) {
    FileLine l;
    l.lineKind = LineFull;
    l.color = color;
    l.name = name;
    return l;
}

inline FileLine Segment(const char* name, int color = kBlack) {
    FileLine l = Line(name, color);
    l.lineKind = LineSegment;
    return l;
}

// A ray from the line's first point.
inline FileLine Ray(const char* name, int color) {
    FileLine l = Line(name, color);
    l.lineKind = LineRayFromP1;
    return l;
}

inline FileLine Tangent(const char* name) {
    return Line(name, kGreen);
}

inline FileCircle Circle(const char* name, int color) {
    FileCircle c;
    c.color = color;
    c.name = name;
    return c;
}

// A number kept out of the value panel.
inline FileNumber Hidden(FileNumber n) {
    n.attr = kNumberHidden;
    return n;
}

// A hidden constant, such as the weights of a midpoint.
inline FileNumber Constant(const char* name, double value) {
    FileNumber n;
    n.value = value;
    n.name = name;
    return Hidden(n);
}

inline FileNumber Measured(const char* name, const char* formula = "") {
    FileNumber n;
    n.name = name;
    n.formula = formula;
    return n;
}

// Points 1 to 3 as the free vertices A, B, C, and lines 1 to 3 with the steps for the sides.
inline ConstructionFile Triangle(Vec2 a, Vec2 b, Vec2 c) {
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

inline void Append(std::vector<FileStep>& steps, std::vector<FileStep> more) {
    steps.insert(steps.end(), more.begin(), more.end());
}

// One file of the gallery: its name in examples/ and its description.
struct ExampleFigure {
    const char* file;
    ConstructionFile figure;
};

// The figures, by theme; each list lives in a file of its own.
std::vector<ExampleFigure> FirstFigures();
std::vector<ExampleFigure> GeometryFigures();
std::vector<ExampleFigure> MeasureFigures();

}  // namespace ov::testing::examples
