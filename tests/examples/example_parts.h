// What the example figures are made of: colours, mark types and the usual records, so that
// each figure reads as a short description.
#pragma once

#include <vector>

#include "figure_builder.h"

namespace ov::testing::examples {

// Colours that read on the window's grey and, printed, on white: the dark green and the purple
// rather than the light green and the magenta.
constexpr int kRed = 12;
constexpr int kBlue = 9;
constexpr int kGreen = 2;
constexpr int kMagenta = 5;
constexpr int kBlack = 7;
constexpr int kGrey = 8;

// Mark types: a square outline for the points a teacher moves, a small circle for the rest.
constexpr int kMovableMark = 3;
constexpr int kDerivedMark = 2;

inline PointRec Free(const char* name, double x, double y) {
    PointRec p = PointAt({x, y});
    p.color = kRed;
    p.attr1 = kMovableMark;
    p.attr2 = -1;
    p.name.Set(name);
    return p;
}

inline PointRec Derived(const char* name, int color = kBlue) {
    PointRec p = PointAt({0, 0});
    p.color = static_cast<i16>(color);
    p.attr1 = kDerivedMark;
    p.name.Set(name);
    return p;
}

// A movable point on line or circle index, placed by param.
inline PointRec Bound(const char* name, int bindKind, int index, double param) {
    PointRec p = Derived(name, kRed);
    p.attr1 = kMovableMark;
    p.attr2 = -1;
    p.bindKind = static_cast<i16>(bindKind);
    p.bindIndex = static_cast<i16>(index);
    p.param = param;
    return p;
}

// A whole line in the given colour.
inline LineRec Line(const char* name, int color) {
    LineRec l;
    l.chk = kTrue;
    l.lineKind = LineFull;
    l.color = static_cast<i16>(color);
    l.name.Set(name);
    return l;
}

inline LineRec Segment(const char* name, int color = kBlack) {
    LineRec l = Line(name, color);
    l.lineKind = LineSegment;
    return l;
}

// A ray from the line's first point.
inline LineRec Ray(const char* name, int color) {
    LineRec l = Line(name, color);
    l.lineKind = LineRayFromP1;
    return l;
}

inline LineRec Tangent(const char* name) {
    return Line(name, kGreen);
}

inline CircleRec Circle(const char* name, int color) {
    CircleRec c;
    c.chk = kTrue;
    c.color = static_cast<i16>(color);
    c.name.Set(name);
    return c;
}

// A number kept out of the value panel.
inline NumberRec Hidden(NumberRec n) {
    n.attr = kNumberHidden;
    return n;
}

// A hidden constant, such as the weights of a midpoint.
inline NumberRec Measured(const char* name, const char* formula = "") {
    NumberRec n;
    n.chk = kTrue;
    n.name.Set(name);
    n.formula.Set(formula);
    return n;
}

inline NumberRec Constant(const char* name, double value) {
    NumberRec n = Measured(name);
    n.value = value;
    return Hidden(n);
}

// Points 1 to 3 as the free vertices A, B, C, and lines 1 to 3 with the steps for the sides.
inline Figure Triangle(Vec2 a, Vec2 b, Vec2 c) {
    Figure fig = EmptyFigure();
    FigureBuilder build(fig);
    build.Points({Free("A", a.x, a.y), Free("B", b.x, b.y), Free("C", c.x, c.y)});
    build.Lines({Segment("c"), Segment("a"), Segment("b")});
    build.Steps({
        {"L1", {Pt(1), Pt(2)}, {Ln(1)}},
        {"L1", {Pt(2), Pt(3)}, {Ln(2)}},
        {"L1", {Pt(3), Pt(1)}, {Ln(3)}},
    });
    return fig;
}

// One file of the gallery: its name in examples/ and its description.
struct ExampleFigure {
    const char* file;
    Figure figure;
};

// The figures, by theme; each list lives in a file of its own.
std::vector<ExampleFigure> FirstFigures();
std::vector<ExampleFigure> GeometryFigures();
std::vector<ExampleFigure> MeasureFigures();

}  // namespace ov::testing::examples
