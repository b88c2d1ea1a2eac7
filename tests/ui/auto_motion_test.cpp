// Where a point moving by itself goes: once around its circle, out to the far end of its
// segment and back, along a path, or nowhere with the reason.
#include "ui/auto_motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figure_builder.h"

namespace ov {
namespace {

using testing::FigureBuilder;

// Shared tolerance for every coordinate comparison below, far tighter than any step a motion
// takes.
constexpr double kTol = 1e-9;

// Each test builds its own Motion, so figures never leak between cases; the area set to 16 by 12
// gives the x = 16 and x = -16 limits that the ray and full-line cases below expect.
struct Motion {
    Figure fig = testing::EmptyFigure();
    Settings settings;
    FigureBuilder b{fig};
    Motion() {
        settings.MaxOfX = 16;
        settings.MaxOfY = 12;
    }
    // Writes only x and y and leaves the binding's parameter alone; the line cases below start
    // from different places with the same parameter 0, so the motion begins at the stored
    // position.
    void Place(ObjRef p, Vec2 at) {
        fig.Points[p.index].x = at.x;
        fig.Points[p.index].y = at.y;
    }
};

// Eight positions for eight steps, not counting the start; (4, 2) lies at angle 0 on the circle
// about (1, 2) with radius 3, and step k sits at 2π(k+1)/8, so the last one, k = 7, lands back on
// (4, 2).
TEST(AutoMotion, APointOnACircleGoesOnceAroundAndEndsWhereItStarted) {
    Motion m;
    const ObjRef c = m.b.Circle({1, 2}, 3);
    const ObjRef p = m.b.BoundPoint(c, 0);
    m.Place(p, {4, 2});
    std::vector<Vec2> at;
    ASSERT_EQ(MotionPositions(m.fig, m.settings, p.index, 8, {}, at), MotionRefusal::None);
    ASSERT_EQ(at.size(), 8u);
    for (std::size_t k = 0; k < at.size(); ++k) {
        const double a = 2 * M_PI * (k + 1) / 8;  // counterclockwise from the start
        EXPECT_NEAR(at[k].x, 1 + 3 * std::cos(a), kTol) << k;
        EXPECT_NEAR(at[k].y, 2 + 3 * std::sin(a), kTol) << k;
    }
}

// Out to the end farther from the point, back again; a ray or line as far as the area shows.
TEST(AutoMotion, APointOnAStraightCarrierGoesToTheFarEndOfItsVisiblePartAndBack) {
    struct Case {
        i16 kind;
        Vec2 start;
        Vec2 far;
    };
    // The line runs from (-4, 0) to (6, 0). From 2 the ends are 6 and 4 away, so -4 is farther;
    // from -3 it is 6. The ray from P1 points toward +x and shows to 16; the full line from 5
    // reaches -16 (21 away) rather than 16 (11 away).
    const Case cases[] = {
        {LineSegment, {2, 0}, {-4, 0}},
        {LineSegment, {-3, 0}, {6, 0}},
        {LineRayFromP1, {0, 0}, {16, 0}},
        {LineFull, {5, 0}, {-16, 0}},
    };
    for (const Case& c : cases) {
        Motion m;
        const ObjRef l = m.b.Line({-4, 0}, {6, 0}, c.kind);
        const ObjRef p = m.b.BoundPoint(l, 0);
        m.Place(p, c.start);
        std::vector<Vec2> at;
        // Four steps make the pattern checked below: halfway out, the far end, halfway back
        // (unchecked), and the start again.
        ASSERT_EQ(MotionPositions(m.fig, m.settings, p.index, 4, {}, at), MotionRefusal::None);
        ASSERT_EQ(at.size(), 4u);
        EXPECT_NEAR(at[0].x, (c.start.x + c.far.x) / 2, kTol) << c.kind;
        EXPECT_NEAR(at[1].x, c.far.x, kTol) << c.kind;
        EXPECT_NEAR(at[3].x, c.start.x, kTol) << c.kind;
        EXPECT_NEAR(at[1].y, 0, kTol) << c.kind;
    }
}

// The path is 4 long and five positions split it into four pieces of 1, with the first and last
// positions placed exactly on the path's ends.
TEST(AutoMotion, APathIsWalkedEvenlyByLengthFromFirstToLast) {
    Motion m;
    const ObjRef p = m.b.FreePoint(0, 0);
    const Vec2 path[] = {{0, 0}, {3, 0}, {3, 1}};  // 3 then 1 long
    std::vector<Vec2> at;
    ASSERT_EQ(MotionPositions(m.fig, m.settings, p.index, 5, path, at), MotionRefusal::None);
    const Vec2 expected[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}};
    ASSERT_EQ(at.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(at[k].x, expected[k].x, kTol) << k;
        EXPECT_NEAR(at[k].y, expected[k].y, kTol) << k;
    }
}

// A free point without a path, a point bound to a point, and a point on a circle built with a last
// argument of 0 are each refused; indices 0, 4 and 31 name no point in this figure.
TEST(AutoMotion, PointsThatCannotMoveByThemselvesAreRefusedWithTheReason) {
    Motion m;
    const ObjRef free = m.b.FreePoint(1, 1);
    const ObjRef onPoint = m.b.BoundPoint(free, 0);
    const ObjRef undefined = m.b.BoundPoint(m.b.Circle({0, 0}, 1, 0), 0);
    std::vector<Vec2> at{{9, 9}};
    // The output vector starts non-empty, so the check after this shows that a refusal clears it.
    EXPECT_EQ(MotionPositions(m.fig, m.settings, free.index, 10, {}, at), MotionRefusal::NeedsPath);
    EXPECT_TRUE(at.empty());
    EXPECT_EQ(MotionPositions(m.fig, m.settings, onPoint.index, 10, {}, at),
              MotionRefusal::CannotMove);
    EXPECT_EQ(MotionPositions(m.fig, m.settings, undefined.index, 10, {}, at),
              MotionRefusal::CannotMove);
    for (i16 i : {0, 4, 31})
        EXPECT_EQ(MotionPositions(m.fig, m.settings, i, 10, {}, at), MotionRefusal::NoSuchPoint);
}

}  // namespace
}  // namespace ov
