// The theorem each geometry figure of the gallery shows holds as the file loads and after its
// points are dragged, as a teacher would drag them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "geometry/distance_checks.h"
#include "ui/headless_app.h"

namespace ov::testing {
namespace {

using test::OffCircle;
using test::OffLine;

constexpr double kTol = 1e-9;

Vec2 At(const PointRec& p) {
    return {p.x, p.y};
}

// The circle touches the line: its centre lies a radius away from it.
void ExpectTouches(const CircleRec& c, const LineRec& l) {
    ASSERT_NE(c.chk, 0);
    ASSERT_NE(l.chk, 0);
    EXPECT_NEAR(OffLine(l, c.center), c.radius, kTol);
}

void ExpectOn(const PointRec& p, const CircleRec& c) {
    ASSERT_NE(p.chk, 0);
    EXPECT_NEAR(OffCircle(c, At(p)), 0, kTol);
}

void ExpectOn(const PointRec& p, const LineRec& l) {
    ASSERT_NE(p.chk, 0);
    ASSERT_NE(l.chk, 0);
    EXPECT_NEAR(OffLine(l, At(p)), 0, kTol);
}

// Indices below are those of the figures' descriptions in geometry_figures.cpp.

// Incircle (1) and excircle (2) touch the side lines 1 to 3; the contact points 6 to 8 lie on
// the incircle; the nine-point circle (3) touches the incircle at 9 and the excircle at 11.
void IncircleAndExcircleTouch(const Figure& fig) {
    for (int side = 1; side <= 3; ++side) {
        ExpectTouches(fig.Circles[1], fig.Lines[side]);
        ExpectTouches(fig.Circles[2], fig.Lines[side]);
    }
    for (int contact = 6; contact <= 8; ++contact)
        ExpectOn(fig.Points[contact], fig.Circles[1]);
    for (int circle : {1, 3})
        ExpectOn(fig.Points[9], fig.Circles[circle]);
    for (int circle : {2, 3})
        ExpectOn(fig.Points[11], fig.Circles[circle]);
}

// The feet 5, 6 and 7 of the perpendiculars from P lie on the Simson line 7.
void SimsonFeetCollinear(const Figure& fig) {
    ExpectOn(fig.Points[4], fig.Circles[1]);
    for (int foot = 5; foot <= 7; ++foot)
        ExpectOn(fig.Points[foot], fig.Lines[7]);
}

// A pair of common tangents exists exactly while the circles lie so that it can: the external
// one (lines 1, 2) unless one circle holds the other, the internal one (3, 4) while they lie
// apart. Every tangent that exists touches both circles; the measured gap is that of the
// centres less the radii.
void TangentsTouchBothCircles(const Figure& fig) {
    const CircleRec& k1 = fig.Circles[1];
    const CircleRec& k2 = fig.Circles[2];
    const double centres = std::hypot(k2.center.x - k1.center.x, k2.center.y - k1.center.y);
    const bool apart = centres > k1.radius + k2.radius;
    const bool neitherHolds = centres > std::fabs(k1.radius - k2.radius);
    for (int t = 1; t <= 4; ++t) {
        SCOPED_TRACE("tangent " + std::to_string(t));
        const bool exists = t <= 2 ? neitherHolds : apart;
        EXPECT_EQ(fig.Lines[t].chk != 0, exists);
        if (!exists) continue;
        ExpectTouches(k1, fig.Lines[t]);
        ExpectTouches(k2, fig.Lines[t]);
    }
    EXPECT_NEAR(fig.Numbers[4].value, apart ? centres - k1.radius - k2.radius : 0, kTol);
}

// The inverse P' (3) lies on the polar (1) and OP * OP' is r squared; while P lies outside,
// the points S and T (4, 5) where the polar meets the circle are where the tangents touch.
void InverseOnPolar(const Figure& fig) {
    const CircleRec& k = fig.Circles[1];
    ExpectOn(fig.Points[3], fig.Lines[1]);
    EXPECT_NEAR(fig.Numbers[4].value, k.radius * k.radius, kTol);
    const bool outside =
        std::hypot(fig.Points[2].x - k.center.x, fig.Points[2].y - k.center.y) > k.radius;
    EXPECT_EQ(fig.Points[4].chk != 0, outside);
    if (!outside) return;
    // Tangent 1 touches on the left of the way from P to the centre, as S lies when P is
    // where the file puts it; the pairing may swap while P is dragged.
    const double straight =
        OffLine(fig.Lines[2], At(fig.Points[4])) + OffLine(fig.Lines[3], At(fig.Points[5]));
    const double crossed =
        OffLine(fig.Lines[2], At(fig.Points[5])) + OffLine(fig.Lines[3], At(fig.Points[4]));
    EXPECT_NEAR(std::min(straight, crossed), 0, kTol);
    ExpectOn(fig.Points[4], k);
    ExpectOn(fig.Points[5], k);
}

// The angles between consecutive rays (5 to 7) are a third of angle AVB (4), the angle to
// the bisector (8) a half.
void TrisectorAnglesEqual(const Figure& fig) {
    const double whole = fig.Numbers[4].value;
    EXPECT_GT(whole, 1);
    for (int part = 5; part <= 7; ++part)
        EXPECT_NEAR(fig.Numbers[part].value, whole / 3, kTol);
    EXPECT_NEAR(fig.Numbers[8].value, whole / 2, kTol);
}

void ThalesAngleRight(const Figure& fig) {
    ExpectOn(fig.Points[3], fig.Circles[1]);
    EXPECT_NEAR(fig.Numbers[1].value, 90, kTol);
    EXPECT_NEAR(fig.Numbers[4].value, 3.14159265358979, kTol);
}

struct Drag {
    int point;
    Vec2 to;
};

struct FigureCase {
    const char* file;
    std::vector<Drag> drags;
    std::function<void(const Figure&)> holds;
};

TEST(GeometryFigures, KeyPropertyHoldsAsLoadedAndWhileDragged) {
    const std::vector<FigureCase> cases = {
        {"incircle_excircles.ovw",
         {{1, {-13, 1}}, {3, {4, 6}}, {2, {-1, -6}}},
         IncircleAndExcircleTouch},
        // P round the circumcircle, then a vertex off it.
        {"simson_line.ovw",
         {{4, {6, 0}}, {4, {0, 6}}, {4, {-6, 1}}, {4, {-1, -6}}, {2, {-6, -1}}, {4, {3, 4}}},
         SimsonFeetCollinear},
        // O' across circle O, into it, and out on the other side.
        {"common_tangents.ovw",
         {{2, {-2, 3}}, {2, {-5.5, 1}}, {2, {-8, -5}}, {1, {2, 4}}},
         TangentsTouchBothCircles},
        // P inside the circle and out on the other side.
        {"pole_polar.ovw", {{2, {-2, 3}}, {2, {-10, 4}}, {1, {0, 0}}}, InverseOnPolar},
        // An obtuse angle, then B across to the other side of VA.
        {"angle_nsectors.ovw", {{3, {-8, -1}}, {3, {6, -9}}, {2, {0, 2}}}, TrisectorAnglesEqual},
        // P round the circle, then the diameter turned.
        {"thales_circle.ovw",
         {{3, {-3, -8}}, {3, {8, 2}}, {3, {-5, 3}}, {2, {3, 5}}},
         ThalesAngleRight},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.file);
        HeadlessApp h;
        h.app.StartUp(640, 400);
        const std::string path = (std::filesystem::path(ORVANTA_EXAMPLES) / c.file).string();
        ASSERT_EQ(h.app.LoadFile(path).status, ReadResult::Status::Ok);
        {
            SCOPED_TRACE("as loaded");
            c.holds(h.app.figure);
        }
        for (const Drag& d : c.drags) {
            SCOPED_TRACE("point " + std::to_string(d.point) + " dragged to (" +
                         std::to_string(d.to.x) + ", " + std::to_string(d.to.y) + ")");
            h.app.DragPointTo(i16(d.point), d.to);
            c.holds(h.app.figure);
        }
        EXPECT_TRUE(h.alerts.events.empty());
    }
}

}  // namespace
}  // namespace ov::testing
