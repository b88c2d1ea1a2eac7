// The point family of steps: every code on a small scene, code matching, damaged slots,
// general triangles checked by their defining properties, and non-finite results.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/step_fixture.h"

namespace ov::testing {
namespace {

// Scene points.
enum : int { O = 1, B4, C3, D2, E1, W1, S1, G, BadP, Z1, Z2, Tiny, TinyY, Output = 20 };
// Scene numbers.
enum : int { One = 1, MinusOne, Two, Zero, Half, Ninety, BadN, Three, MinusTwo };
// Scene lines and circles.
enum : int { XAxis = 1, Diagonal, BadL };
enum : int { Circle2 = 1, BadC };

constexpr Vec2 kStart{9, 9};  // where the output point sits before each step

class PointStepTest : public StepFixture {
  protected:
    void SetUp() override {
        StepFixture::SetUp();
        SetPoint(O, 0, 0);
        SetPoint(B4, 4, 0);
        SetPoint(C3, 0, 3);
        SetPoint(D2, 0, 2);
        SetPoint(E1, 1, 0);
        SetPoint(W1, -1, 0);
        SetPoint(S1, 0, -1);
        SetPoint(G, 2, 5);
        SetPoint(BadP, 7, 7, 0);
        SetPoint(Z1, 1, 2);
        SetPoint(Z2, 3, 4);
        SetPoint(Tiny, 0.005, 0.005);
        SetPoint(TinyY, 0.005, 0.5);
        SetNumber(One, 1);
        SetNumber(MinusOne, -1);
        SetNumber(Two, 2);
        SetNumber(Zero, 0);
        SetNumber(Half, 0.5);
        SetNumber(Ninety, 90);
        SetNumber(BadN, 3, 0);
        SetNumber(Three, 3);
        SetNumber(MinusTwo, -2);
        SetLine(XAxis, {-10, 0}, {10, 0});
        SetLine(Diagonal, {0, 0}, {1, 1});
        SetLine(BadL, {0, 1}, {1, 0}, 0);
        SetCircle(Circle2, {0, 0}, 2);
        SetCircle(BadC, {0, 0}, 2, 0);
        ResetOutput();
    }

    PointRec& ResetOutput() {
        PointRec& out = SetPoint(Output, kStart.x, kStart.y);
        out.color = 3;
        out.locusColor = 5;
        out.attr1 = 2;
        out.bindKind = 2;
        out.bindIndex = 1;
        out.param = 1.5;
        out.name.Set("Q");
        return out;
    }

    // Runs one step with the given inputs into the output point.
    const PointRec& RunCode(std::string_view code, std::span<const ObjRef> inputs) {
        const ObjRef out[] = {Pt(Output)};
        RunPointStep(Step(code, inputs, out));
        return fig.Points[Output];
    }

    void ExpectUntouched(const PointRec& p) {
        EXPECT_EQ(p.x, kStart.x);
        EXPECT_EQ(p.y, kStart.y);
        EXPECT_EQ(p.chk, kTrue);
    }
};

struct Case {
    const char* code;
    std::array<ObjRef, 4> in;
    bool valid;
    Vec2 at;
};

// A step that must leave its output undefined.
struct FailCase {
    const char* code;
    std::array<ObjRef, 4> in;
};

void ExpectCase(const Case& c, const PointRec& p) {
    if (c.valid) {
        EXPECT_EQ(p.chk, kTrue);
        EXPECT_NEAR(p.x, c.at.x, 1e-9);
        EXPECT_NEAR(p.y, c.at.y, 1e-9);
    } else {
        // A failed construction keeps the coordinates.
        EXPECT_EQ(p.chk, kFalse);
        EXPECT_EQ(p.x, kStart.x);
        EXPECT_EQ(p.y, kStart.y);
    }
    // Only x, y and chk are ever written.
    EXPECT_EQ(p.color, 3);
    EXPECT_EQ(p.locusColor, 5);
    EXPECT_EQ(p.attr1, 2);
    EXPECT_EQ(p.bindKind, 2);
    EXPECT_EQ(p.bindIndex, 1);
    EXPECT_EQ(p.param, 1.5);
    EXPECT_EQ(p.name, "Q");
}

const double kRootHalf = std::sqrt(2) / 2;

TEST_F(PointStepTest, TriangleCentresOfKnownTriangles) {
    const Case cases[] = {
        {"P1", {Pt(O), Pt(B4), Pt(D2)}, true, {2, 1}},
        {"P1", {Pt(O), Pt(B4), Pt(E1)}, false, {}},  // collinear
        {"P1", {Pt(O), Pt(O), Pt(D2)}, false, {}},   // A = B
        {"P1", {Pt(O), Pt(B4), Pt(B4)}, false, {}},  // B = C: AB and AC are parallel
        {"P4", {Pt(O), Pt(B4), Pt(E1)}, false, {}},
        {"P6", {Pt(O), Pt(O), Pt(D2)}, false, {}},
        {"P2", {Pt(O), Pt(O), Pt(O)}, true, {0, 0}},
        {"P2", {Pt(O), Pt(B4), Pt(C3)}, true, {1, 1}},
        {"P3", {Pt(O), Pt(B4), Pt(C3)}, true, {4.0 / 3, 1}},
        {"P4", {Pt(O), Pt(B4), Pt(C3)}, true, {0, 0}},  // the right angle's vertex
        {"P5", {Pt(O), Pt(B4), Pt(C3)}, true, {6, 6}},
        // Halfway between the circumcentre (2, 1.5) and the orthocentre (0, 0).
        {"P6", {Pt(O), Pt(B4), Pt(C3)}, true, {1, 0.75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetOutput();
        ExpectCase(c, RunCode(c.code, c.in));
    }
}

TEST_F(PointStepTest, DivisionRotationReflectionAndInversion) {
    const Case cases[] = {
        {"PN", {Pt(O), Pt(B4), Num(One), Num(One)}, true, {2, 0}},
        {"PN", {Pt(O), Pt(B4), Num(Two), Num(MinusOne)}, true, {8, 0}},  // 2B - A
        {"PN", {Pt(O), Pt(B4), Num(One), Num(MinusOne)}, false, {}},
        {"PN", {Pt(G), Pt(B4), Num(Three), Num(One)}, true, {3.5, 1.25}},
        {"PEXT", {Pt(O), Pt(B4), Num(Zero)}, true, {4, 0}},
        {"PEXT", {Pt(O), Pt(B4), Num(MinusOne)}, true, {0, 0}},
        {"PEXT", {Pt(O), Pt(B4), Num(Two)}, true, {12, 0}},
        {"PT1", {Pt(E1), Pt(O), Num(Ninety)}, true, {0, 1}},
        {"PT1", {Pt(G), Pt(E1), Num(Ninety)}, true, {-4, 1}},
        {"PT2", {Pt(G), Ln(XAxis)}, true, {2, -5}},
        {"PT2", {Pt(G), Ln(Diagonal)}, true, {5, 2}},
        {"PT3", {Pt(G), Pt(E1)}, true, {0, -5}},
        {"PT4", {Pt(D2), Cir(Circle2)}, true, {0, 2}},  // on the circle: itself
        {"PT4", {Pt(B4), Cir(Circle2)}, true, {1, 0}},
        {"PT4", {Pt(O), Cir(Circle2)}, false, {}},  // the centre
        {"PT4", {Pt(Tiny), Cir(Circle2)}, false, {}},
        {"PXY", {Num(Three), Num(MinusTwo)}, true, {3, -2}},
        {"PC1", {Ln(XAxis), Ln(Diagonal)}, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetOutput();
        ExpectCase(c, RunCode(c.code, c.in));
    }
}

TEST_F(PointStepTest, ComplexArithmetic) {
    // (1 + 2i) / (0.005 + 0.5i), worked out by hand.
    const double q = 0.005 * 0.005 + 0.25;
    const Case cases[] = {
        {"PO+", {Pt(Z1), Pt(Z2)}, true, {4, 6}},
        {"PO-", {Pt(Z1), Pt(Z2)}, true, {-2, -2}},
        {"PO*", {Pt(Z1), Pt(Z2)}, true, {-5, 10}},
        {"PO/", {Pt(Z1), Pt(Z2)}, true, {11.0 / 25, 2.0 / 25}},
        {"PO/", {Pt(Z1), Pt(Tiny)}, false, {}},
        {"PO/", {Pt(Z1), Pt(TinyY)}, true, {(0.005 + 1) / q, (0.01 - 0.5) / q}},
        {"PO-1", {Pt(Z2)}, true, {3.0 / 25, -4.0 / 25}},
        {"PO-1", {Pt(Tiny)}, false, {}},
        {"PO-1", {Pt(TinyY)}, true, {0.005 / q, -0.5 / q}},
        {"PO^", {Pt(W1), Num(Half)}, true, {0, 1}},
        {"PO^", {Pt(S1), Num(Half)}, true, {-kRootHalf, kRootHalf}},  // arg(-i) = 3pi/2
        {"PO^", {Pt(Z2), Num(Zero)}, true, {1, 0}},
        {"PO^", {Pt(O), Num(Two)}, true, {0, 0}},
        {"PO^", {Pt(Z1), Num(Two)}, true, {-3, 4}},  // (1 + 2i)^2
        {"PO^", {Pt(O), Num(MinusOne)}, false, {}},  // zero to a negative power
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetOutput();
        ExpectCase(c, RunCode(c.code, c.in));
    }
}

TEST_F(PointStepTest, AnyUndefinedInputMakesTheOutputUndefined) {
    const FailCase cases[] = {
        {"P1", {Pt(O), Pt(BadP), Pt(C3)}},
        {"P2", {Pt(O), Pt(B4), Pt(BadP)}},
        {"P3", {Pt(BadP), Pt(B4), Pt(C3)}},
        {"P4", {Pt(BadP), Pt(B4), Pt(C3)}},
        {"P4", {Pt(O), Pt(B4), Pt(BadP)}},
        {"P5", {Pt(O), Pt(BadP), Pt(C3)}},
        {"P6", {Pt(O), Pt(B4), Pt(BadP)}},
        {"PN", {Pt(O), Pt(B4), Num(One), Num(BadN)}},
        {"PN", {Pt(BadP), Pt(B4), Num(One), Num(One)}},
        {"PEXT", {Pt(O), Pt(B4), Num(BadN)}},
        {"PEXT", {Pt(O), Pt(BadP), Num(One)}},
        {"PT1", {Pt(G), Pt(O), Num(BadN)}},
        {"PT1", {Pt(BadP), Pt(O), Num(One)}},
        {"PT2", {Pt(G), Ln(BadL)}},
        {"PT2", {Pt(BadP), Ln(XAxis)}},
        {"PT3", {Pt(G), Pt(BadP)}},
        {"PT4", {Pt(G), Cir(BadC)}},
        {"PT4", {Pt(BadP), Cir(Circle2)}},
        {"PO+", {Pt(Z1), Pt(BadP)}},
        {"PO-", {Pt(BadP), Pt(Z2)}},
        {"PO*", {Pt(Z1), Pt(BadP)}},
        {"PO/", {Pt(BadP), Pt(Z2)}},
        {"PO^", {Pt(Z1), Num(BadN)}},
        {"PO^", {Pt(BadP), Num(Two)}},
        {"PO-1", {Pt(BadP)}},
        {"PXY", {Num(Three), Num(BadN)}},
        {"PC1", {Ln(XAxis), Ln(BadL)}},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.code);
        ResetOutput();
        ExpectCase({c.code, c.in, false, {}}, RunCode(c.code, c.in));
    }
}

TEST_F(PointStepTest, MatchesWholeCodesExactly) {
    const ObjRef in[] = {Pt(O), Pt(B4), Pt(C3)};
    // Padded to the field width: still the centroid.
    const PointRec& padded = RunCode("P3   ", in);
    EXPECT_EQ(padded.chk, kTrue);
    EXPECT_NEAR(padded.x, 4.0 / 3, 1e-12);

    // Lower case, unknown codes, other families and the bound point step change nothing.
    for (const char* code : {"p3", "P 3", "P33", "P", "PBND", "L1", "N", "CALC", "ND2P", ""}) {
        SCOPED_TRACE(code);
        ResetOutput();
        ExpectUntouched(RunCode(code, in));
    }
}

TEST_F(PointStepTest, ReadsSlotsInTheKindsOfTheCode) {
    // The kinds stored in the references are wrong on purpose: only the indices count.
    const ObjRef in[] = {{KindCircle, O}, {KindNumber, B4}, {KindLine, C3}};
    const PointRec& p = RunCode("P3", in);
    EXPECT_EQ(p.chk, kTrue);
    EXPECT_NEAR(p.x, 4.0 / 3, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);

    ResetOutput();
    const ObjRef mixed[] = {{KindPoint, Z1}, {KindPoint, Half}};  // slot 2 is a number
    const PointRec& w = RunCode("PO^", mixed);
    EXPECT_EQ(w.chk, kTrue);
    EXPECT_NEAR(std::hypot(w.x, w.y), std::sqrt(std::sqrt(5)), 1e-12);
}

TEST_F(PointStepTest, EmptyAndDamagedSlotsStayInsideTheTables) {
    // An empty slot reads entry 0, which is undefined.
    const ObjRef empty[] = {Pt(O), Pt(B4)};
    ExpectCase({"P3", {}, false, {}}, RunCode("P3", empty));

    for (i16 index : {i16{31}, i16{-1}, i16{32000}}) {
        SCOPED_TRACE(index);
        ResetOutput();
        const ObjRef in[] = {Pt(O), Pt(index), Pt(C3)};
        ExpectCase({"P3", {}, false, {}}, RunCode("P3", in));

        // An output beyond the table is not written at all.
        const std::vector<PointRec> before = fig.Points;
        const ObjRef pts[] = {Pt(O), Pt(B4), Pt(C3)};
        const ObjRef out[] = {Pt(index)};
        RunPointStep(Step("P3", pts, out));
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(fig.Points[i].x, before[i].x);
            EXPECT_EQ(fig.Points[i].chk, before[i].chk);
        }
        fig.StepCount = 0;
    }
}

struct Triangle {
    Vec2 a, b, c;
};

const Triangle kTriangles[] = {
    {{0.3, -1.2}, {5.1, 0.4}, {1.7, 4.4}},
    {{-3, -2}, {2, -1}, {-1, 6}},
    {{10, 10}, {10.5, 13}, {7, 11}},
    {{0, 0}, {10, 0}, {1, 1}},   // obtuse
    {{2, 2}, {-4, 1}, {3, -5}},  // clockwise
};

double Dist(Vec2 p, Vec2 q) {
    return std::hypot(p.x - q.x, p.y - q.y);
}
double Dot(Vec2 u, Vec2 v) {
    return u.x * v.x + u.y * v.y;
}
double Cross(Vec2 u, Vec2 v) {
    return u.x * v.y - u.y * v.x;
}
Vec2 Sub(Vec2 u, Vec2 v) {
    return {u.x - v.x, u.y - v.y};
}
Vec2 Mid(Vec2 u, Vec2 v) {
    return {(u.x + v.x) / 2, (u.y + v.y) / 2};
}
// Signed distance of q from the line through p and r.
double SideOf(Vec2 p, Vec2 r, Vec2 q) {
    return Cross(Sub(r, p), Sub(q, p)) / Dist(p, r);
}

class TriangleStepTest : public PointStepTest {
  protected:
    Vec2 Centre(const char* code, const Triangle& t) {
        SetPoint(1, t.a.x, t.a.y);
        SetPoint(2, t.b.x, t.b.y);
        SetPoint(3, t.c.x, t.c.y);
        ResetOutput();
        const ObjRef in[] = {Pt(1), Pt(2), Pt(3)};
        const PointRec& p = RunCode(code, in);
        EXPECT_EQ(p.chk, kTrue) << code;
        return PosOf(p);
    }
};

TEST_F(TriangleStepTest, CentresHaveTheirDefiningProperties) {
    for (const Triangle& t : kTriangles) {
        SCOPED_TRACE(::testing::Message() << t.a.x << "," << t.a.y);
        const Vec2 o = Centre("P1", t);
        EXPECT_NEAR(Dist(o, t.a), Dist(o, t.b), 1e-9);
        EXPECT_NEAR(Dist(o, t.a), Dist(o, t.c), 1e-9);

        // Each vertex joined to the orthocentre is perpendicular to the opposite side.
        const Vec2 h = Centre("P4", t);
        EXPECT_NEAR(Dot(Sub(h, t.a), Sub(t.c, t.b)), 0, 1e-9);
        EXPECT_NEAR(Dot(Sub(h, t.b), Sub(t.a, t.c)), 0, 1e-9);
        EXPECT_NEAR(Dot(Sub(h, t.c), Sub(t.b, t.a)), 0, 1e-9);

        // The incentre is equally far from the three sides, on the inner side of each.
        const Vec2 i = Centre("P2", t);
        const double r = SideOf(t.a, t.b, i) * (SideOf(t.a, t.b, t.c) > 0 ? 1 : -1);
        EXPECT_GT(r, 0);
        EXPECT_NEAR(std::fabs(SideOf(t.b, t.c, i)), r, 1e-9);
        EXPECT_NEAR(std::fabs(SideOf(t.c, t.a, i)), r, 1e-9);
        EXPECT_GT(SideOf(t.b, t.c, i) * SideOf(t.b, t.c, t.a), 0);

        // The excentre opposite A: equally far from the three side lines, across BC from A.
        const Vec2 e = Centre("P5", t);
        const double ra = std::fabs(SideOf(t.b, t.c, e));
        EXPECT_NEAR(std::fabs(SideOf(t.a, t.b, e)), ra, 1e-9);
        EXPECT_NEAR(std::fabs(SideOf(t.c, t.a, e)), ra, 1e-9);
        EXPECT_LT(SideOf(t.b, t.c, e) * SideOf(t.b, t.c, t.a), 0);
        EXPECT_GT(ra, r);

        // The nine-point centre is equally far from the midpoints of the sides and from the
        // midpoint between a vertex and the orthocentre.
        const Vec2 n = Centre("P6", t);
        const double rn = Dist(n, Mid(t.a, t.b));
        EXPECT_NEAR(Dist(n, Mid(t.b, t.c)), rn, 1e-9);
        EXPECT_NEAR(Dist(n, Mid(t.c, t.a)), rn, 1e-9);
        EXPECT_NEAR(Dist(n, Mid(t.a, h)), rn, 1e-9);
        EXPECT_NEAR(rn, Dist(o, t.a) / 2, 1e-9);

        // The centroid divides each median 2 : 1.
        const Vec2 g = Centre("P3", t);
        const Vec2 m = Mid(t.b, t.c);
        EXPECT_NEAR(Dist(t.a, g), 2 * Dist(g, m), 1e-9);
        EXPECT_NEAR(Cross(Sub(g, t.a), Sub(m, t.a)), 0, 1e-9);
    }
}

TEST_F(PointStepTest, TransformsKeepTheirInvariants) {
    const Vec2 pts[] = {{2.5, -1}, {-3, 4.2}, {0.7, 0.1}, {8, 8}};
    const Vec2 centre{1, -1};
    const double r = 2.5;
    SetCircle(Circle2, centre, r);
    SetPoint(E1, centre.x, centre.y);
    SetLine(XAxis, {-2, 3}, {5, -1});
    SetNumber(Ninety, 37);
    const LineRec& line = fig.Lines[XAxis];
    for (Vec2 q : pts) {
        SCOPED_TRACE(::testing::Message() << q.x << "," << q.y);
        SetPoint(G, q.x, q.y);
        const Vec2 oq = Sub(q, centre);

        // Inversion: on the ray from the centre, |OP| |OP'| = r^2.
        ResetOutput();
        const ObjRef inv[] = {Pt(G), Cir(Circle2)};
        const Vec2 p = PosOf(RunCode("PT4", inv));
        const Vec2 op = Sub(p, centre);
        EXPECT_NEAR(std::hypot(oq.x, oq.y) * std::hypot(op.x, op.y), r * r, 1e-9);
        EXPECT_NEAR(Cross(oq, op), 0, 1e-9);
        EXPECT_GT(Dot(oq, op), 0);

        // Rotation by 37 degrees about the centre: same distance, turned counter-clockwise.
        ResetOutput();
        const ObjRef rot[] = {Pt(G), Pt(E1), Num(Ninety)};
        const Vec2 rq = Sub(PosOf(RunCode("PT1", rot)), centre);
        EXPECT_NEAR(std::hypot(rq.x, rq.y), std::hypot(oq.x, oq.y), 1e-9);
        EXPECT_NEAR(std::atan2(Cross(oq, rq), Dot(oq, rq)), 37 * std::numbers::pi / 180, 1e-9);

        // Reflection in a line: the line is the perpendicular bisector of the pair.
        ResetOutput();
        const ObjRef refl[] = {Pt(G), Ln(XAxis)};
        const Vec2 f = PosOf(RunCode("PT2", refl));
        const Vec2 mid = Mid(q, f);
        EXPECT_NEAR(SideOf(line.p1, line.p2, mid), 0, 1e-9);
        EXPECT_NEAR(Dot(Sub(f, q), Sub(line.p2, line.p1)), 0, 1e-9);
    }
}

TEST_F(PointStepTest, AnglesUseTheShortPiLiteral) {
    SetNumber(Ninety, 180);
    const ObjRef in[] = {Pt(E1), Pt(O), Num(Ninety)};
    const PointRec& p = RunCode("PT1", in);
    // sin(3.14159265358979) is pi minus the literal, about 3.238e-15; with the full double pi
    // the result would be 1.2e-16.
    EXPECT_NEAR(p.y, 3.2385e-15, 5e-16);
    EXPECT_NE(p.y, std::sin(std::numbers::pi));
    EXPECT_NEAR(p.x, -1, 1e-15);
}

TEST_F(PointStepTest, ResultsThatAreNotNumbersMakeTheOutputUndefined) {
    const double inf = std::numeric_limits<double>::infinity();
    SetPoint(Z1, 1e200, 1e200);
    SetPoint(Z2, 1e300, 0);
    SetNumber(Three, 1e308);
    SetNumber(MinusTwo, inf);
    SetNumber(Ninety, std::numeric_limits<double>::quiet_NaN());
    const FailCase cases[] = {
        {"PO*", {Pt(Z1), Pt(Z1)}},                         // overflow
        {"PO^", {Pt(Z2), Num(Two)}},                       // inf times sin 0
        {"PO^", {Pt(O), Num(MinusOne)}},                   // zero to a negative power
        {"PXY", {Num(One), Num(MinusTwo)}},                // an infinite number
        {"PN", {Pt(E1), Pt(B4), Num(Three), Num(Three)}},  // inf / inf
        {"PT1", {Pt(G), Pt(O), Num(Ninety)}},              // a NaN angle
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.code);
        ResetOutput();
        ExpectCase({c.code, c.in, false, {}}, RunCode(c.code, c.in));
    }

    // Large but finite results stay valid.
    ResetOutput();
    const ObjRef sum[] = {Pt(Z1), Pt(Z2)};
    const PointRec& p = RunCode("PO+", sum);
    EXPECT_EQ(p.chk, kTrue);
    EXPECT_EQ(p.x, 1e200 + 1e300);
}

}  // namespace
}  // namespace ov::testing
