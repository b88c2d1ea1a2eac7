// A figure with one step under test, and plane geometry worked out independently of the engine.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/sample_figures.h"
#include "model/figure.h"
#include "platform/alerts.h"

namespace ov::test {

constexpr double kTol = 1e-9;

inline ObjRef P(int i) {
    return {KindPoint, static_cast<i16>(i)};
}
inline ObjRef L(int i) {
    return {KindLine, static_cast<i16>(i)};
}
inline ObjRef C(int i) {
    return {KindCircle, static_cast<i16>(i)};
}
inline ObjRef N(int i) {
    return {KindNumber, static_cast<i16>(i)};
}

class StepFixture : public ::testing::Test {
  protected:
    StepFixture() { ResetFigure(fig, 30); }

    PointRec& SetPoint(int i, double x, double y) {
        PointRec& p = fig.Points[i];
        p.x = x;
        p.y = y;
        p.chk = kTrue;
        return p;
    }
    NumberRec& SetNumber(int i, double v) {
        NumberRec& n = fig.Numbers[i];
        n.value = v;
        n.chk = kTrue;
        return n;
    }
    CircleRec& SetCircle(int i, double cx, double cy, double r) {
        CircleRec& c = fig.Circles[i];
        c.center = {cx, cy};
        c.radius = r;
        c.chk = kTrue;
        return c;
    }
    // A valid line from p1 to p2 with its unit direction.
    LineRec& SetLine(int i, Vec2 p1, Vec2 p2) {
        LineRec& l = fig.Lines[i];
        l.p1 = p1;
        l.p2 = p2;
        const double len = std::hypot(p2.x - p1.x, p2.y - p1.y);
        l.dir = {(p2.x - p1.x) / len, (p2.y - p1.y) / len};
        l.chk = kTrue;
        return l;
    }
    // Makes step `k` the last step of the procedure, with the given slots from slot 1 on.
    void BuildStep(std::string_view code, std::initializer_list<ObjRef> inputs,
                   std::initializer_list<ObjRef> outputs, int k = 1) {
        samples::WriteStep(fig, k, code, inputs, outputs);
        fig.StepCount = static_cast<i16>(k);
    }

    // Runs `check` once for every input, with that input undefined for the time of the call.
    template <class Check>
    void WithEachInputUndefined(std::string_view code, std::initializer_list<ObjRef> inputs,
                                Check check) {
        for (ObjRef dead : inputs) {
            SCOPED_TRACE(testing::Message() << code << " input " << dead.kind << ":" << dead.index);
            const i16 saved = GetObjChk(fig, dead);
            SetObjChk(fig, dead, 0);
            check();
            SetObjChk(fig, dead, saved);
        }
    }

    Figure fig;
    RecordingAlerts alerts;
};

// A valid line record with the given geometry, as an earlier run may have left it.
inline LineRec FilledLine(Vec2 p1, Vec2 p2, Vec2 dir, i16 lineKind = 0) {
    LineRec l;
    l.p1 = p1;
    l.p2 = p2;
    l.dir = dir;
    l.lineKind = lineKind;
    l.chk = kTrue;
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

}  // namespace ov::test
