// The first figures of the gallery: triangle centres, tangents, a point on a segment, a
// measured triangle and a traced envelope.
#include "examples/example_parts.h"

namespace ov::testing::examples {
namespace {

Figure EulerLine() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Points({Free("A", -6, -3), Free("B", 7, -3), Free("C", -3, 5), Derived("O", kBlue),
              Derived("G", kGreen), Derived("H", kMagenta)});
    b.Lines({Segment("c"), Segment("a"), Segment("b"), Line("e", kRed)});
    b.Steps({
        {"L1", {Pt(1), Pt(2)}, {Ln(1)}},
        {"L1", {Pt(2), Pt(3)}, {Ln(2)}},
        {"L1", {Pt(3), Pt(1)}, {Ln(3)}},
        {"P1", {Pt(1), Pt(2), Pt(3)}, {Pt(4)}},
        {"P3", {Pt(1), Pt(2), Pt(3)}, {Pt(5)}},
        {"P4", {Pt(1), Pt(2), Pt(3)}, {Pt(6)}},
        {"L1", {Pt(4), Pt(6)}, {Ln(4)}},
    });
    return fig;
}

Figure NinePointCircle() {
    Figure fig = Triangle({-6, -4}, {7, -4}, {-2, 6});
    FigureBuilder b(fig);
    b.Numbers({Constant("m", 1), Constant("n", 1)});
    // All nine points: the midpoints L, M, N of the sides, the feet P, Q, R of the altitudes
    // and the midpoints S, T, U of the segments from the vertices to the orthocentre H.
    b.Points({Derived("L"), Derived("M"), Derived("N"), Derived("F", kGreen), Derived("P", kBlack),
              Derived("Q", kBlack), Derived("R", kBlack), Derived("H", kMagenta),
              Derived("S", kRed), Derived("T", kRed), Derived("U", kRed)});
    b.Lines({Segment("AP", kGrey), Segment("BQ", kGrey), Segment("CR", kGrey)});
    b.Circles({Circle("k", kGreen), Circle("K", kBlue)});
    b.Steps({
        {"PN", {Pt(2), Pt(3), Num(1), Num(2)}, {Pt(4)}},
        {"PN", {Pt(3), Pt(1), Num(1), Num(2)}, {Pt(5)}},
        {"PN", {Pt(1), Pt(2), Num(1), Num(2)}, {Pt(6)}},
        {"P6", {Pt(1), Pt(2), Pt(3)}, {Pt(7)}},
        {"C7", {Pt(1), Pt(2), Pt(3)}, {Cir(1)}},
        {"C3", {Pt(1), Pt(2), Pt(3)}, {Cir(2)}},
        {"L3", {Ln(2), Pt(1)}, {Ln(4), Pt(8)}},
        {"L3", {Ln(3), Pt(2)}, {Ln(5), Pt(9)}},
        {"L3", {Ln(1), Pt(3)}, {Ln(6), Pt(10)}},
        {"P4", {Pt(1), Pt(2), Pt(3)}, {Pt(11)}},
        {"PN", {Pt(1), Pt(11), Num(1), Num(2)}, {Pt(12)}},
        {"PN", {Pt(2), Pt(11), Num(1), Num(2)}, {Pt(13)}},
        {"PN", {Pt(3), Pt(11), Num(1), Num(2)}, {Pt(14)}},
    });
    return fig;
}

Figure TangentsFromPoint() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Numbers({Measured("r")});
    // X lies an arc of 4 counter-clockwise from the rightmost point of the circle.
    PointRec x = Bound("X", 3, 1, 4);
    b.Points({Free("O", -4, 0.5), Free("Q", -1, 3), Free("P", 8, -1), x});
    b.Lines({Tangent("s"), Tangent("t"), Segment("OX")});
    b.Circles({Circle("K", kBlue)});
    b.Steps({
        {"C2", {Pt(1), Pt(2)}, {Cir(1)}},
        {"PBND", {}, {Pt(4)}},
        {"L5", {Pt(3), Cir(1)}, {Ln(1), Ln(2)}},
        {"NRC", {Cir(1)}, {Num(1)}},
        {"L1", {Pt(1), Pt(4)}, {Ln(3)}},
    });
    return fig;
}

Figure MeasureFormula() {
    Figure fig = Triangle({-5, -3}, {6, -2}, {0, 5});
    FigureBuilder b(fig);
    b.Numbers({Measured("a"), Measured("b"), Measured("c"), Measured("A"), Measured("S"),
               Measured("周の長さ", "N1+N2+N3"), Measured("内接円の半径", "N8*N5/N6"),
               Constant("2", 2)});
    b.Steps({
        {"ND2P", {Pt(2), Pt(3)}, {Num(1)}},
        {"ND2P", {Pt(3), Pt(1)}, {Num(2)}},
        {"ND2P", {Pt(1), Pt(2)}, {Num(3)}},
        {"NA3P", {Pt(2), Pt(1), Pt(3)}, {Num(4)}},
        {"NAR3", {Pt(1), Pt(2), Pt(3)}, {Num(5)}},
        {"CALC", {}, {Num(6)}},
        {"CALC", {}, {Num(7)}},
    });
    return fig;
}

Figure PointOnSegment() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Numbers({Measured("PQ")});
    PointRec p = Bound("P", 2, 1, 4);  // 4 from A towards B
    b.Points({Free("A", -7, -2), Free("B", 6, 1), p, Free("Q", 1, 6)});
    b.Lines({Segment("AB"), Segment("PQ", kGreen)});
    // The carrier as saved: the bound point is placed on it before any step runs.
    fig.Lines[1].p1 = PosOf(fig.Points[1]);
    fig.Lines[1].p2 = PosOf(fig.Points[2]);
    b.Steps({
        {"L1", {Pt(1), Pt(2)}, {Ln(1)}},
        {"PBND", {}, {Pt(3)}},
        {"ND2P", {Pt(3), Pt(4)}, {Num(1)}},
        {"L1", {Pt(3), Pt(4)}, {Ln(2)}},
    });
    return fig;
}

// P runs on the circle K about O; the perpendicular bisector of AP, traced in green, envelopes
// an ellipse with foci O and A, and its meeting X with OP, traced in red, runs along it.
Figure EllipseEnvelope() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    PointRec x = Derived("X", kRed);
    x.locusColor = kRed;
    b.Points({Free("O", -2, 0), Free("Q", 6, 0), Free("A", 2.5, 1), Bound("P", 3, 1, 1), x});
    LineRec bisector = Tangent("m");
    bisector.locusColor = kGreen;
    b.Lines({Segment("AP", kMagenta), bisector, Segment("OP")});
    b.Circles({Circle("K", kBlue)});
    b.Steps({
        {"C2", {Pt(1), Pt(2)}, {Cir(1)}},
        {"PBND", {}, {Pt(4)}},
        {"L1", {Pt(3), Pt(4)}, {Ln(1)}},
        {"L4", {Ln(1)}, {Ln(2)}},
        {"L1", {Pt(1), Pt(4)}, {Ln(3)}},
        {"PC1", {Ln(2), Ln(3)}, {Pt(5)}},
    });
    return fig;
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
