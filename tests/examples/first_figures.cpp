// The first figures of the gallery: triangle centres, tangents, a point on a segment, a
// measured triangle and a traced envelope.
#include "examples/example_parts.h"

namespace ov::testing::examples {
namespace {

ConstructionFile EulerLine() {
    ConstructionFile f;
    f.points = {Free("A", -6, -3),   Free("B", 7, -3),     Free("C", -3, 5),
                Derived("O", kBlue), Derived("G", kGreen), Derived("H", kMagenta)};
    f.lines = {Segment("c"), Segment("a"), Segment("b"), Line("e", kRed)};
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
    f.lines = {Segment("AB"), Segment("PQ", kGreen)};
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
    f.lines = {Segment("AP", kMagenta), bisector, Segment("OP")};
    f.circles = {Circle("K", kBlue)};
    f.steps = {
        {"C2", {Pt(1), Pt(2)}, {Cir(1)}}, {"PBND", {}, {Pt(4)}},
        {"L1", {Pt(3), Pt(4)}, {Ln(1)}},  {"L4", {Ln(1)}, {Ln(2)}},
        {"L1", {Pt(1), Pt(4)}, {Ln(3)}},  {"PC1", {Ln(2), Ln(3)}, {Pt(5)}},
    };
    return f;
}

}  // namespace

std::vector<ExampleFigure> FirstFigures() {
    return {
        {"euler_line.ovw", EulerLine()},
        {"nine_point_circle.ovw", NinePointCircle()},
        {"tangents_from_point.ovw", TangentsFromPoint()},
        {"measure_formula.ovw", MeasureFormula()},
        {"point_on_segment.ovw", PointOnSegment()},
        {"ellipse_envelope.ovw", EllipseEnvelope()},
    };
}

}  // namespace ov::testing::examples
