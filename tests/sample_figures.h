// Figures built in code for the tests and the benchmarks: the Euler line of a triangle, and a
// figure that fills every table with a mix of all the step families.
#pragma once

#include <string>

#include "figure_builder.h"

namespace ov::testing {

// Free movable points A, B, C; the sides AB, BC, CA as segments; circumcentre O, centroid G,
// orthocentre H and the Euler line OH.
inline void BuildEulerLine(Figure& fig) {
    ResetFigure(fig, kDefaultCapacity);
    FigureBuilder b(fig);
    const ObjRef a = b.FreePoint(-4, -3), bb = b.FreePoint(5, -2), c = b.FreePoint(1, 5);
    b.Step("L1", {a, bb}, {b.OutLine(1)});
    b.Step("L1", {bb, c}, {b.OutLine(1)});
    b.Step("L1", {c, a}, {b.OutLine(1)});
    const ObjRef o = b.Out(KindPoint);
    b.Step("P1", {a, bb, c}, {o});
    b.Step("P3", {a, bb, c}, {b.Out(KindPoint)});
    const ObjRef h = b.Out(KindPoint);
    b.Step("P4", {a, bb, c}, {h});
    b.Step("L1", {o, h}, {b.OutLine(0)});
}

// The most the tables hold: 2 * 30 steps and 30 objects of each kind. Four free movable
// points, two bound ones (on a line and on a circle), triangle centres, intersections of
// every pair of kinds, tangents, circles, measurements and two formulas. The objects no step
// produces are stored ones, so that the counts reach the capacity.
inline void BuildLargestFigure(Figure& fig) {
    ResetFigure(fig, kDefaultCapacity);
    FigureBuilder b(fig);
    const ObjRef a = b.FreePoint(-4, -3), bb = b.FreePoint(5, -2), c = b.FreePoint(1, 5);
    const ObjRef d = b.FreePoint(11, 8);
    const ObjRef two = b.Number(2), three = b.Number(3), one = b.Number(1), deg = b.Number(30);

    const ObjRef ab = b.OutLine(1), bc = b.OutLine(1), ca = b.OutLine(1);
    b.Step("L1", {a, bb}, {ab});
    b.Step("L1", {bb, c}, {bc});
    b.Step("L1", {c, a}, {ca});
    const ObjRef o = b.Out(KindPoint), in = b.Out(KindPoint), g = b.Out(KindPoint);
    const ObjRef h = b.Out(KindPoint), n = b.Out(KindPoint), ex = b.Out(KindPoint);
    b.Step("P1", {a, bb, c}, {o});
    b.Step("P2", {a, bb, c}, {in});
    b.Step("P3", {a, bb, c}, {g});
    b.Step("P4", {a, bb, c}, {h});
    b.Step("P6", {a, bb, c}, {n});
    b.Step("P5", {a, bb, c}, {ex});
    const ObjRef circum = b.Out(KindCircle), incircle = b.Out(KindCircle);
    const ObjRef nine = b.Out(KindCircle), excircle = b.Out(KindCircle);
    b.Step("C3", {a, bb, c}, {circum});
    b.Step("C5", {a, bb, c}, {incircle});
    b.Step("C7", {a, bb, c}, {nine});
    b.Step("C6", {a, bb, c}, {excircle});
    const ObjRef euler = b.OutLine(0);
    b.Step("L1", {o, h}, {euler});

    // Movable points bound to a line and to a circle.
    const ObjRef onSide = b.BoundPoint(euler, 3);
    const ObjRef onCircle = b.BoundPoint(circum, 2);

    // Lines from lines, points and circles.
    const ObjRef altitude = b.OutLine(0), parallel = b.OutLine(0), bisector = b.OutLine(0);
    b.Step("L3", {bc, a}, {altitude, b.Out(KindPoint)});
    b.Step("L2", {ab, c}, {parallel});
    b.Step("L4", {ca}, {bisector});
    const ObjRef t1 = b.OutLine(0), t2 = b.OutLine(0), polar = b.OutLine(0);
    b.Step("L5", {d, circum}, {t1, t2});
    b.Step("L8", {d, circum}, {polar});
    const ObjRef aroundD = b.Out(KindCircle);
    b.Step("C2", {d, a}, {aroundD});
    b.Step("L6", {circum, aroundD}, {b.OutLine(0), b.OutLine(0)});
    b.Step("L7", {incircle, excircle}, {b.OutLine(0), b.OutLine(0)});
    b.Step("LH1", {bb, a, c}, {b.OutLine(0)});
    b.Step("LH2", {bb, a, c, three, one}, {b.OutLine(0)});
    const ObjRef throughBound = b.OutLine(0);
    b.Step("L1", {onSide, onCircle}, {throughBound});

    // Intersections of two lines, a line and a circle, two circles.
    b.Step("PC1", {parallel, altitude}, {b.Out(KindPoint)});
    b.Step("PC2", {euler, circum}, {b.Out(KindPoint), b.Out(KindPoint)});
    b.Step("PC2", {polar, circum}, {b.Out(KindPoint), b.Out(KindPoint)});
    b.Step("PC3", {circum, aroundD}, {b.Out(KindPoint), b.Out(KindPoint)});

    // The other point constructions.
    b.Step("PT1", {bb, a, deg}, {b.Out(KindPoint)});
    b.Step("PT2", {d, euler}, {b.Out(KindPoint)});
    b.Step("PT3", {d, o}, {b.Out(KindPoint)});
    b.Step("PT4", {d, circum}, {b.Out(KindPoint)});
    b.Step("PN", {a, bb, one, two}, {b.Out(KindPoint)});
    b.Step("PEXT", {a, bb, one}, {b.Out(KindPoint)});
    b.Step("PO+", {a, bb}, {b.Out(KindPoint)});
    b.Step("PO*", {a, c}, {b.Out(KindPoint)});
    b.Step("PXY", {two, three}, {b.Out(KindPoint)});
    b.Step("PO-1", {d}, {b.Out(KindPoint)});

    // More circles.
    b.Step("C1", {g, two}, {b.Out(KindCircle)});
    b.Step("C4", {ab}, {b.Out(KindCircle)});
    const ObjRef aroundBound = b.Out(KindCircle);
    b.Step("C2", {onCircle, onSide}, {aroundBound});

    // Measurements and formulas over them.
    const ObjRef side = b.Out(KindNumber), gap = b.Out(KindNumber);
    b.Step("ND2P", {a, bb}, {side});
    b.Step("ND2L", {parallel, ab}, {gap});
    b.Step("NDPL", {d, euler}, {b.Out(KindNumber)});
    b.Step("NDPC", {d, circum}, {b.Out(KindNumber)});
    b.Step("NDLC", {polar, incircle}, {b.Out(KindNumber)});
    b.Step("ND2C", {circum, aroundBound}, {b.Out(KindNumber)});
    const ObjRef angle = b.Out(KindNumber), area = b.Out(KindNumber);
    b.Step("NA3P", {bb, a, c}, {angle});
    b.Step("NAR3", {a, bb, c}, {area});
    b.Step("NA2L", {ab, bc}, {b.Out(KindNumber)});
    const ObjRef radius = b.Out(KindNumber);
    b.Step("NRC", {circum}, {radius});
    b.Step("NLC", {incircle}, {b.Out(KindNumber)});
    b.Step("NSIN", {angle}, {b.Out(KindNumber)});
    b.Step("NCOS", {angle}, {b.Out(KindNumber)});
    b.Step("NTAN", {angle}, {b.Out(KindNumber)});
    // Operands name numbers by index: side + gap * 3 and area / radius - 2 ^ 1.
    const ObjRef f1 = b.Formula("N5+N6*N2");
    const ObjRef f2 = b.Formula("N12/N14-N1^N3");
    b.Step("CALC", {side, gap}, {f1});
    b.Step("CALC", {area, radius}, {f2});

    // Stored objects up to the capacity.
    for (int i = fig.Counts[KindNumber]; i < fig.MaxOfObj; ++i)
        b.Number(i);
    for (int i = fig.Counts[KindLine]; i < fig.MaxOfObj; ++i)
        b.Line({-10.0 + i, -9}, {-9.0 + i, 9});
    for (int i = fig.Counts[KindCircle]; i < fig.MaxOfObj; ++i)
        b.Circle({i - 15.0, 12}, 1 + i / 10.0);
}

// The largest figure the tables hold, drawn as a file would draw it: every object in a colour
// with a locus colour, points with visible marks.
inline void DressLargestFigure(Figure& fig) {
    for (int i = 1; i <= fig.Counts[KindPoint]; ++i) {
        fig.Points[i].color = fig.Points[i].attr2 != 0 ? 12 : 9;
        fig.Points[i].locusColor = 13;
        fig.Points[i].attr1 = fig.Points[i].attr2 != 0 ? 3 : 2;
    }
    for (int i = 1; i <= fig.Counts[KindLine]; ++i) {
        fig.Lines[i].color = 7;
        fig.Lines[i].locusColor = 10;
    }
    for (int i = 1; i <= fig.Counts[KindCircle]; ++i) {
        fig.Circles[i].color = 1;
        fig.Circles[i].locusColor = 11;
    }
    for (int i = 1; i <= fig.Counts[KindNumber]; ++i) {
        std::string name = std::to_string(i);
        name.insert(name.begin(), 'n');
        SetObjName(fig, {KindNumber, static_cast<i16>(i)}, name);
    }
}

}  // namespace ov::testing
