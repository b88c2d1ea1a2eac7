// Gallery figures of circles, tangents and angle constructions.
#include "examples/example_parts.h"

namespace ov::testing::examples {
namespace {

// The triangle of Triangle() with its sides drawn as whole lines, so that circles touching
// their extensions and feet beyond the vertices stay on them.
Figure TriangleOfLines(Vec2 a, Vec2 b, Vec2 c) {
    Figure fig = Triangle(a, b, c);
    for (int side = 1; side <= fig.Counts[KindLine]; ++side)
        fig.Lines[side].lineKind = LineFull;
    return fig;
}

// A number the figure is given, shown in the panel.
NumberRec Given(const char* name, double value) {
    NumberRec n = Measured(name);
    n.value = value;
    return n;
}

// The perpendicular from a point to a side, drawn from the point to its foot.
LineRec Perpendicular(const char* name) {
    return Segment(name, kGrey);
}

// The incircle touches the three sides at the feet of the perpendiculars from I; the
// excircle opposite A touches BC and the extensions of AB and AC. The nine-point circle
// touches both (Feuerbach), at the points where it meets them.
Figure IncircleExcircles() {
    Figure fig = TriangleOfLines({-11, -2}, {-3, -4}, {1, 5});
    FigureBuilder b(fig);
    b.Points({Derived("内心I"), Derived("傍心J", kGreen), Derived("D", kBlack),
              Derived("E", kBlack), Derived("F", kBlack), Derived("X", kRed), Derived("X", kRed),
              Derived("Y", kRed), Derived("Y", kRed)});
    b.Lines({Perpendicular("ID"), Perpendicular("IE"), Perpendicular("IF")});
    b.Circles({Circle("内接円", kBlue), Circle("傍接円", kGreen), Circle("九点円", kMagenta)});
    b.Steps({
        {"P2", {Pt(1), Pt(2), Pt(3)}, {Pt(4)}},
        {"P5", {Pt(1), Pt(2), Pt(3)}, {Pt(5)}},
        {"C5", {Pt(1), Pt(2), Pt(3)}, {Cir(1)}},
        {"C6", {Pt(1), Pt(2), Pt(3)}, {Cir(2)}},
        {"L3", {Ln(2), Pt(4)}, {Ln(4), Pt(6)}},
        {"L3", {Ln(3), Pt(4)}, {Ln(5), Pt(7)}},
        {"L3", {Ln(1), Pt(4)}, {Ln(6), Pt(8)}},
        {"C7", {Pt(1), Pt(2), Pt(3)}, {Cir(3)}},
        {"PC3", {Cir(1), Cir(3)}, {Pt(9), Pt(10)}},
        {"PC3", {Cir(2), Cir(3)}, {Pt(11), Pt(12)}},
    });
    return fig;
}

// P runs on the circumcircle; the feet of its perpendiculars on the three side lines stay on
// one line, whose traces envelope a deltoid.
Figure SimsonLine() {
    Figure fig = TriangleOfLines({-1.7, 4.7}, {-4.3, -2.5}, {4.3, -2.5});
    FigureBuilder b(fig);
    // 250 degrees round the circumcircle of radius 5 from its rightmost point.
    b.Points({Bound("P", 3, 1, 21.74), Derived("D", kBlack), Derived("E", kBlack),
              Derived("F", kBlack)});
    LineRec simson = Line("シムソン線", kMagenta);
    simson.locusColor = kGreen;
    b.Lines({Perpendicular("PD"), Perpendicular("PE"), Perpendicular("PF"), simson});
    b.Circles({Circle("外接円", kBlue)});
    b.Steps({
        {"C3", {Pt(1), Pt(2), Pt(3)}, {Cir(1)}},
        {"PBND", {}, {Pt(4)}},
        {"L3", {Ln(2), Pt(4)}, {Ln(4), Pt(5)}},
        {"L3", {Ln(3), Pt(4)}, {Ln(5), Pt(6)}},
        {"L3", {Ln(1), Pt(4)}, {Ln(6), Pt(7)}},
        {"L1", {Pt(5), Pt(6)}, {Ln(7)}},
    });
    return fig;
}

// Circles of the given radii r and r' about O and O'. Dragging a centre moves its circle:
// four common tangents while the circles lie apart, the internal pair goes when they meet,
// and the external pair when one holds the other.
Figure CommonTangents() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Numbers({Given("r", 3), Given("r'", 2), Measured("OO'"), Measured("d")});
    b.Points({Free("O", -6, 1.5), Free("O'", 5, 2.5)});
    b.Lines({Tangent("外1"), Tangent("外2"), Line("内1", kMagenta), Line("内2", kMagenta)});
    b.Circles({Circle("O", kBlue), Circle("O'", kBlue)});
    b.Steps({
        {"C1", {Pt(1), Num(1)}, {Cir(1)}},
        {"C1", {Pt(2), Num(2)}, {Cir(2)}},
        {"L6", {Cir(1), Cir(2)}, {Ln(1), Ln(2)}},
        {"L7", {Cir(1), Cir(2)}, {Ln(3), Ln(4)}},
        {"ND2P", {Pt(1), Pt(2)}, {Num(3)}},
        {"ND2C", {Cir(1), Cir(2)}, {Num(4)}},
    });
    return fig;
}

// The polar of P passes through the inverse P' and through the points of contact S and T of
// the tangents from P; OP times OP' is r squared.
Figure PolePolar() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Numbers({Given("r", 4), Measured("OP"), Measured("OP'"), Measured("OP*OP'", "N2*N3"),
               Measured("NDPC"), Measured("NDLC")});
    b.Points({Free("O", -3, 2), Free("P", 6, -4), Derived("P'", kMagenta), Derived("S", kBlack),
              Derived("T", kBlack)});
    b.Lines({Line("極線", kRed), Tangent("s"), Tangent("t"), Ray("OP", kGrey)});
    b.Circles({Circle("O", kBlue)});
    b.Steps({
        {"C1", {Pt(1), Num(1)}, {Cir(1)}},
        {"L8", {Pt(2), Cir(1)}, {Ln(1)}},
        {"PT4", {Pt(2), Cir(1)}, {Pt(3)}},
        {"PC2", {Ln(1), Cir(1)}, {Pt(4), Pt(5)}},
        {"L5", {Pt(2), Cir(1)}, {Ln(2), Ln(3)}},
        {"L1", {Pt(1), Pt(2)}, {Ln(4)}},
        {"ND2P", {Pt(1), Pt(2)}, {Num(2)}},
        {"ND2P", {Pt(1), Pt(3)}, {Num(3)}},
        {"CALC", {}, {Num(4)}},
        {"NDPC", {Pt(2), Cir(1)}, {Num(5)}},
        {"NDLC", {Ln(1), Cir(1)}, {Num(6)}},
    });
    return fig;
}

// The bisector halves angle AVB and the two trisectors cut it into three equal angles.
Figure AngleNSectors() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Numbers({Constant("n", 3), Constant("m1", 1), Constant("m2", 2), Measured("∠AVB"),
               Measured("VA-三等分1"), Measured("三等分1-2"), Measured("三等分2-VB"),
               Measured("VA-二等分")});
    b.Points({Free("A", 11, -2), Free("V", -2, -4), Free("B", -5, 8)});
    b.Lines({Ray("VA", kBlack), Ray("VB", kBlack), Ray("二等分", kBlue), Ray("三等分1", kRed),
             Ray("三等分2", kRed)});
    b.Steps({
        {"L1", {Pt(2), Pt(1)}, {Ln(1)}},
        {"L1", {Pt(2), Pt(3)}, {Ln(2)}},
        {"LH1", {Pt(1), Pt(2), Pt(3)}, {Ln(3)}},
        {"LH2", {Pt(1), Pt(2), Pt(3), Num(1), Num(2)}, {Ln(4)}},
        {"LH2", {Pt(1), Pt(2), Pt(3), Num(1), Num(3)}, {Ln(5)}},
        {"NA3M", {Pt(1), Pt(2), Pt(3)}, {Num(4)}},
        {"NA2L", {Ln(1), Ln(4)}, {Num(5)}},
        {"NA2L", {Ln(4), Ln(5)}, {Num(6)}},
        {"NA2L", {Ln(5), Ln(2)}, {Num(7)}},
        {"NA2L", {Ln(1), Ln(3)}, {Num(8)}},
    });
    return fig;
}

// P runs on the circle with diameter AB; the angle APB stays a right angle.
Figure ThalesCircle() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Numbers({Measured("∠APB"), Measured("AB"), Measured("円周"), Measured("円周/AB", "N3/N2")});
    // 60 degrees round the circle of radius 6 from its rightmost point.
    b.Points({Free("A", -6, -1), Free("B", 6, -1), Bound("P", 3, 1, 6.28)});
    b.Lines({Segment("AB"), Segment("PA", kRed), Segment("PB", kRed)});
    b.Circles({Circle("K", kBlue)});
    b.Steps({
        {"L1", {Pt(1), Pt(2)}, {Ln(1)}},
        {"C4", {Ln(1)}, {Cir(1)}},
        {"PBND", {}, {Pt(3)}},
        {"L1", {Pt(3), Pt(1)}, {Ln(2)}},
        {"L1", {Pt(3), Pt(2)}, {Ln(3)}},
        {"NA3P", {Pt(1), Pt(3), Pt(2)}, {Num(1)}},
        {"ND2P", {Pt(1), Pt(2)}, {Num(2)}},
        {"NLC", {Cir(1)}, {Num(3)}},
        {"CALC", {}, {Num(4)}},
    });
    return fig;
}

}  // namespace

std::vector<ExampleFigure> GeometryFigures() {
    return {
        {"incircle_excircles.ovw", IncircleExcircles()}, {"simson_line.ovw", SimsonLine()},
        {"common_tangents.ovw", CommonTangents()},       {"pole_polar.ovw", PolePolar()},
        {"angle_nsectors.ovw", AngleNSectors()},         {"thales_circle.ovw", ThalesCircle()},
    };
}

}  // namespace ov::testing::examples
