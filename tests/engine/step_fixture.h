// One step under test on a figure built by index, and plane geometry worked out independently of
// the engine.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/point_steps.h"
#include "figure_builder.h"
#include "platform/alerts.h"

namespace ov::testing {

constexpr double kTol = 1e-9;

// A figure of the usual capacity that the builder fills by index.
class StepFixture : public ::testing::Test, public FigureBuilder {
  protected:
    // The builder only keeps the reference; the figure is made right after it.
    StepFixture() : FigureBuilder(fig) {}

    // Runs step k of the point family with the current step and outputs set as the
    // dispatcher sets them.
    void RunPointStep(int k) {
        fig.CurrentStep = static_cast<i16>(k);
        for (int slot = 1; slot <= kSlots; ++slot)
            fig.CurrentOutputs[slot] = fig.StepOutputs[k][slot].index;
        ExecutePointStep(fig, k);
    }

    // Runs `check` once for every input, with that input undefined for the time of the call.
    template <class Check>
    void WithEachInputUndefined(std::string_view code, std::initializer_list<ObjRef> inputs,
                                Check check) {
        for (ObjRef dead : inputs) {
            SCOPED_TRACE(::testing::Message()
                         << code << " input " << dead.kind << ":" << dead.index);
            const i16 saved = GetObjChk(fig, dead);
            SetObjChk(fig, dead, 0);
            check();
            SetObjChk(fig, dead, saved);
        }
    }

    Figure fig = EmptyFigure();
    RecordingAlerts alerts;
};

// A valid line record with the given geometry, as an earlier run may have left it.
inline LineRec FilledLine(Vec2 p1, Vec2 p2, Vec2 dir, i16 lineKind = LineFull) {
    LineRec l = LineThrough(p1, p2, lineKind);
    l.dir = dir;
    return l;
}

inline double Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline double Len(Vec2 v) {
    return std::hypot(v.x, v.y);
}

// Distance of x from the line through a and b, and the side it lies on (positive: left of
// the way from a to b).
inline double SignedDistanceToLine(Vec2 x, Vec2 a, Vec2 b) {
    return Cross(Sub(b, a), Sub(x, a)) / Len(Sub(b, a));
}
inline double DistanceToLine(Vec2 x, Vec2 a, Vec2 b) {
    return std::fabs(SignedDistanceToLine(x, a, b));
}
// Foot of the perpendicular from x on the line through a and b.
inline Vec2 FootOn(Vec2 x, Vec2 a, Vec2 b) {
    const Vec2 d = Sub(b, a);
    const double t = ((x.x - a.x) * d.x + (x.y - a.y) * d.y) / (d.x * d.x + d.y * d.y);
    return {a.x + t * d.x, a.y + t * d.y};
}

inline void ExpectNear(Vec2 got, Vec2 want, double tol = kTol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// A valid line with a unit direction that runs from p1 toward p2 (not so for perpendiculars,
// whose p2 is the foot).
inline void ExpectWellFormed(const LineRec& l) {
    EXPECT_NE(l.chk, 0);
    EXPECT_NEAR(Len(l.dir), 1, kTol);
    EXPECT_NEAR(Cross(l.dir, Sub(l.p2, l.p1)), 0, kTol);
    EXPECT_GT(l.dir.x * (l.p2.x - l.p1.x) + l.dir.y * (l.p2.y - l.p1.y), 0);
}

}  // namespace ov::testing
