// Gallery figures of measurements, formulas, complex numbers and traced loci.
#include <string>

#include "examples/example_parts.h"
#include "model/fixed_text.h"

namespace ov::testing::examples {
namespace {

constexpr int kNavy = 1;
constexpr int kDarkGreen = 2;
constexpr int kTeal = 3;
constexpr int kMaroon = 4;
constexpr int kOlive = 6;
// Colour 0 is the background: the object is computed but never drawn.
constexpr int kUnseen = 0;

// Trail marks, drawn only while a point is dragged: two rings, a small ring, a ring with a cross
// and a ring with a bar (a single pixel, mark 10, is too small to see in a picture).
constexpr int kTrailRings = 20;
constexpr int kTrailRing = 21;
constexpr int kTrailCross = 22;
constexpr int kTrailBar = 23;

PointRec Unseen(const char* name) {
    PointRec p = Derived(name);
    p.color = kUnseen;
    return p;
}

PointRec Trail(const char* name, int mark, int color) {
    PointRec p = Derived(name, color);
    p.attr1 = mark;
    p.locusColor = color;
    return p;
}

// A formula's caption is built from the names of its operands, so a formula that starts with
// a hidden factor 1 whose name fills the whole caption width shows that name as its title.
// Ideographic spaces pad it, since trailing blanks would be dropped.
NumberRec Title(std::string text) {
    while (CharCount(text) < kNumberNameWidth)
        text += "\u3000";
    return Constant(text.c_str(), 1);
}

// P runs on the circle K about O; the midpoint M of AP, traced in red, runs on a circle about
// the midpoint N of AO with half the radius, since NM is the midline of triangle AOP.
Figure MidpointLocus() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Numbers({Constant("1", 1), Constant("1", 1), Measured("r"), Measured("NM"),
               Measured("r/NM", "N3/N4")});
    PointRec m = Derived("M", kRed);
    m.locusColor = kRed;
    const double radius = 5;
    b.Points({Free("O", -5, 0), Free("Q", -2, -4), Free("A", 9, 1), Bound("P", 3, 1, radius * 2.0),
              m, Derived("N", kGreen)});
    b.Lines({Segment("AP"), Segment("AO"), Segment("OP", kBlue), Tangent("l")});
    b.Circles({Circle("K", kBlue)});
    b.Steps({
        {"C2", {Pt(1), Pt(2)}, {Cir(1)}},
        {"PBND", {}, {Pt(4)}},
        {"L1", {Pt(3), Pt(4)}, {Ln(1)}},
        {"L1", {Pt(3), Pt(1)}, {Ln(2)}},
        {"L1", {Pt(1), Pt(4)}, {Ln(3)}},
        {"PN", {Pt(3), Pt(4), Num(1), Num(2)}, {Pt(5)}},
        {"PN", {Pt(3), Pt(1), Num(1), Num(2)}, {Pt(6)}},
        {"L2", {Ln(3), Pt(5)}, {Ln(4)}},
        {"NRC", {Cir(1)}, {Num(3)}},
        {"ND2P", {Pt(6), Pt(5)}, {Num(4)}},
        {"CALC", {}, {Num(5)}},
    });
    return fig;
}

// P runs on the directrix DE. The perpendicular to DE at P meets the perpendicular bisector of
// FP at X, which is as far from F as from DE: traced in red it draws the parabola, and the
// bisector, traced in green, is its tangent at X and envelopes it. The vertex V halves the
// distance from F to DE, and the tangent t at V is parallel to DE.
Figure ParabolaLocus() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Numbers({Constant("1", 1), Constant("1", 1), Measured("XF"), Measured("XD"), Measured("VF"),
               Measured("Vt")});
    PointRec x = Derived("X", kRed);
    x.locusColor = kRed;
    b.Points({Free("D", -9, -4), Free("E", 9, -4), Free("F", 0, 0), Bound("P", 2, 1, 13),
              Unseen("H"), x, Derived("G", kGrey), Derived("V", kBlue)});
    LineRec bisector = Tangent("m");
    bisector.locusColor = kGreen;
    b.Lines({Line("DE", kBlack), Line("n", kUnseen), Segment("FP", kGrey), bisector,
             Segment("PX", kMagenta), Segment("XF", kMagenta), Line("軸", kGrey),
             Line("t", kBlue)});
    b.Steps({
        {"L1", {Pt(1), Pt(2)}, {Ln(1)}},
        {"PBND", {}, {Pt(4)}},
        {"L3", {Ln(1), Pt(4)}, {Ln(2), Pt(5)}},
        {"L1", {Pt(3), Pt(4)}, {Ln(3)}},
        {"L4", {Ln(3)}, {Ln(4)}},
        {"PC1", {Ln(2), Ln(4)}, {Pt(6)}},
        {"L1", {Pt(4), Pt(6)}, {Ln(5)}},
        {"L1", {Pt(6), Pt(3)}, {Ln(6)}},
        {"L3", {Ln(1), Pt(3)}, {Ln(7), Pt(7)}},
        {"PN", {Pt(3), Pt(7), Num(1), Num(2)}, {Pt(8)}},
        {"L2", {Ln(1), Pt(8)}, {Ln(8)}},
        {"ND2P", {Pt(6), Pt(3)}, {Num(3)}},
        {"NDPL", {Pt(6), Ln(1)}, {Num(4)}},
        {"ND2P", {Pt(8), Pt(3)}, {Num(5)}},
        {"ND2L", {Ln(1), Ln(8)}, {Num(6)}},
    });
    return fig;
}

// The sides, the measured area (plain and signed) and Heron's formula from the semi-perimeter;
// s - a, s - b and s - c stay out of the panel.
Figure HeronFormula() {
    Figure fig = Triangle({-5, -1}, {9, -2}, {1, 7});
    FigureBuilder b(fig);
    b.Numbers({Measured("a"), Measured("b"), Measured("c"), Measured("S"), Measured("S+"),
               Measured("s", "N1/N11+N2/N11+N3/N11"),
               Hidden(Measured("s-a", "N2/N11+N3/N11-N1/N11")),
               Hidden(Measured("s-b", "N3/N11+N1/N11-N2/N11")),
               Hidden(Measured("s-c", "N1/N11+N2/N11-N3/N11")),
               Measured("ヘロンの公式", "N13*N6^N12*N7^N12*N8^N12*N9^N12"), Constant("2", 2),
               Constant("1/2", 0.5), Title("ヘロンの公式√(s(s-a)(s-b)(s-c)) a=BC,b=CA,c=AB")});
    b.Steps({
        {"ND2P", {Pt(2), Pt(3)}, {Num(1)}},
        {"ND2P", {Pt(3), Pt(1)}, {Num(2)}},
        {"ND2P", {Pt(1), Pt(2)}, {Num(3)}},
        {"NAR3", {Pt(1), Pt(2), Pt(3)}, {Num(4)}},
        {"NAR+", {Pt(1), Pt(2), Pt(3)}, {Num(5)}},
        {"CALC", {}, {Num(6)}},
        {"CALC", {}, {Num(7)}},
        {"CALC", {}, {Num(8)}},
        {"CALC", {}, {Num(9)}},
        {"CALC", {}, {Num(10)}},
    });
    return fig;
}

// The angle C, its cosine, sine and tangent; c squared from the law of cosines beside the
// measured one, and the area from two sides and the sine of the angle between them beside
// the signed area.
Figure LawOfCosines() {
    Figure fig = Triangle({-2, -2}, {11, -3}, {3, 7});
    FigureBuilder b(fig);
    b.Numbers({Measured("a"), Measured("b"), Measured("c"), Measured("C"), Measured("cos C"),
               Measured("sin C"), Measured("tan C"), Measured("sin C/cos C", "N6/N5"),
               Measured("余弦定理", "N1^N13+N2^N13-N13*N1*N2*N5"), Measured("c^2", "N3^N13"),
               Measured("面積", "N1*N2*N6/N13"), Measured("S+"), Constant("2", 2)});
    b.Steps({
        {"ND2P", {Pt(2), Pt(3)}, {Num(1)}},
        {"ND2P", {Pt(3), Pt(1)}, {Num(2)}},
        {"ND2P", {Pt(1), Pt(2)}, {Num(3)}},
        {"NA3+", {Pt(1), Pt(3), Pt(2)}, {Num(4)}},
        {"NCOS", {Num(4)}, {Num(5)}},
        {"NSIN", {Num(4)}, {Num(6)}},
        {"NTAN", {Num(4)}, {Num(7)}},
        {"CALC", {}, {Num(8)}},
        {"CALC", {}, {Num(9)}},
        {"CALC", {}, {Num(10)}},
        {"CALC", {}, {Num(11)}},
        {"NAR+", {Pt(1), Pt(2), Pt(3)}, {Num(12)}},
    });
    return fig;
}

// Points as complex numbers: the origin, 1 and i from coordinates, z and w to drag, and what
// the arithmetic makes of them. The product's modulus and argument are measured beside the
// product of the moduli and the sum of the arguments.
Figure ComplexNumbers() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    b.Numbers({Constant("0", 0), Constant("1", 1), Constant("2", 2), Measured("|z|"),
               Measured("|w|"), Measured("|zw|"), Measured("|z||w|", "N4*N5"), Measured("arg z"),
               Measured("arg w"), Measured("arg zw"), Measured("arg z+arg w", "N8+N9")});
    b.Points({Derived("O", kBlack), Derived("1", kBlack), Derived("i", kBlack), Free("z", 3, 1),
              Free("w", 1, 2.5), Derived("z+w", kDarkGreen), Derived("z-w", kTeal),
              Derived("zw", kMagenta), Derived("z/w", kOlive), Derived("z^2", kMaroon),
              Derived("1/z", kNavy)});
    b.Lines({Line("実軸", kGrey), Line("虚軸", kGrey), Segment("Oz", kRed), Segment("Ow", kBlue),
             Segment("Ozw", kMagenta), Segment("z,z+w", kDarkGreen), Segment("w,z+w", kDarkGreen)});
    b.Circles({Circle("単位円", kGrey)});
    b.Steps({
        {"PXY", {Num(1), Num(1)}, {Pt(1)}},
        {"PXY", {Num(2), Num(1)}, {Pt(2)}},
        {"PXY", {Num(1), Num(2)}, {Pt(3)}},
        {"L1", {Pt(1), Pt(2)}, {Ln(1)}},
        {"L1", {Pt(1), Pt(3)}, {Ln(2)}},
        {"C2", {Pt(1), Pt(2)}, {Cir(1)}},
        {"PO+", {Pt(4), Pt(5)}, {Pt(6)}},
        {"PO-", {Pt(4), Pt(5)}, {Pt(7)}},
        {"PO*", {Pt(4), Pt(5)}, {Pt(8)}},
        {"PO/", {Pt(4), Pt(5)}, {Pt(9)}},
        {"PO^", {Pt(4), Num(3)}, {Pt(10)}},
        {"PO-1", {Pt(4)}, {Pt(11)}},
        {"L1", {Pt(1), Pt(4)}, {Ln(3)}},
        {"L1", {Pt(1), Pt(5)}, {Ln(4)}},
        {"L1", {Pt(1), Pt(8)}, {Ln(5)}},
        {"L1", {Pt(4), Pt(6)}, {Ln(6)}},
        {"L1", {Pt(5), Pt(6)}, {Ln(7)}},
        {"ND2P", {Pt(1), Pt(4)}, {Num(4)}},
        {"ND2P", {Pt(1), Pt(5)}, {Num(5)}},
        {"ND2P", {Pt(1), Pt(8)}, {Num(6)}},
        {"CALC", {}, {Num(7)}},
        {"NA3*", {Pt(2), Pt(1), Pt(4)}, {Num(8)}},
        {"NA3*", {Pt(2), Pt(1), Pt(5)}, {Num(9)}},
        {"NA3*", {Pt(2), Pt(1), Pt(8)}, {Num(10)}},
        {"CALC", {}, {Num(11)}},
    });
    return fig;
}

// P and its images under a quarter turn about O, the reflection in the line ST, the half turn
// about O and the reduction to half size from O. Each image is shown as a point and has a
// trail twin, so that whatever P draws while it is dragged, its images draw too. The rings
// stay while the locus switch is on; with it off, erasing the old pictures wipes them.
Figure TrailPoints() {
    Figure fig = EmptyFigure();
    FigureBuilder b(fig);
    NumberRec angle = Constant("回転の角", 90);
    angle.attr = 0;
    b.Numbers({angle, Constant("1", 1), Constant("0", 0), Constant("-1/2", -0.5)});
    b.Points({Free("P", -6, 4), Free("O", 0, 0), Free("S", -2.5, -9), Free("T", -2.5, 9),
              Trail("Pの跡", kTrailRing, kRed), Derived("回転像", kBlue),
              Trail("回転の跡", kTrailCross, kBlue), Derived("線対称像", kDarkGreen),
              Trail("線対称の跡", kTrailBar, kDarkGreen), Derived("点対称像", kMagenta),
              Trail("点対称の跡", kTrailRings, kMagenta), Derived("縮小像", kMaroon),
              Trail("縮小の跡", kTrailRing, kMaroon)});
    b.Lines({Line("ST", kGreen)});
    b.Steps({
        {"L1", {Pt(3), Pt(4)}, {Ln(1)}},
        // P's own trail: the division of OP in the ratio 1 : 0 is P itself.
        {"PN", {Pt(2), Pt(1), Num(2), Num(3)}, {Pt(5)}},
        {"PT1", {Pt(1), Pt(2), Num(1)}, {Pt(6)}},
        {"PT1", {Pt(1), Pt(2), Num(1)}, {Pt(7)}},
        {"PT2", {Pt(1), Ln(1)}, {Pt(8)}},
        {"PT2", {Pt(1), Ln(1)}, {Pt(9)}},
        {"PT3", {Pt(1), Pt(2)}, {Pt(10)}},
        {"PT3", {Pt(1), Pt(2)}, {Pt(11)}},
        {"PEXT", {Pt(2), Pt(1), Num(4)}, {Pt(12)}},
        {"PEXT", {Pt(2), Pt(1), Num(4)}, {Pt(13)}},
    });
    return fig;
}

}  // namespace

std::vector<ExampleFigure> MeasureFigures() {
    return {
        {"midpoint_locus.ovw", MidpointLocus()},   {"parabola_locus.ovw", ParabolaLocus()},
        {"heron_formula.ovw", HeronFormula()},     {"law_of_cosines.ovw", LawOfCosines()},
        {"complex_numbers.ovw", ComplexNumbers()}, {"trail_points.ovw", TrailPoints()},
    };
}

}  // namespace ov::testing::examples
