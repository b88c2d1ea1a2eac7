// A small figure for point step tests: objects placed by index, steps added in order, and a runner
// that sets the current step and outputs the way the dispatcher does.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/point_steps.h"
#include "engine/sample_figures.h"
#include "model/figure.h"

namespace ov::test {

class PointStepFixture : public ::testing::Test {
  public:
    Figure fig;

    void SetUp() override { ResetFigure(fig, kDefaultCapacity); }

    // Objects placed by index, valid unless told otherwise.
    PointRec& SetPoint(int i, double x, double y, i16 chk = kTrue) {
        PointRec& p = fig.Points[i];
        p.x = x;
        p.y = y;
        p.chk = chk;
        return p;
    }
    void SetNumber(int i, double value, i16 chk = kTrue) {
        fig.Numbers[i].value = value;
        fig.Numbers[i].chk = chk;
    }
    // A line from (x1, y1) to (x2, y2) with its unit direction, as the line steps leave it.
    void SetLine(int i, double x1, double y1, double x2, double y2, i16 chk = kTrue) {
        LineRec& l = fig.Lines[i];
        l.p1 = {x1, y1};
        l.p2 = {x2, y2};
        const double len = std::hypot(x2 - x1, y2 - y1);
        l.dir = {(x2 - x1) / len, (y2 - y1) / len};
        l.chk = chk;
    }
    void SetCircle(int i, double cx, double cy, double r, i16 chk = kTrue) {
        CircleRec& c = fig.Circles[i];
        c.center = {cx, cy};
        c.radius = r;
        c.chk = chk;
    }

    // Appends a step; returns its number. Slots beyond the given references stay empty.
    int AddStep(std::string_view code, std::span<const ObjRef> inputs,
                std::span<const ObjRef> outputs) {
        const int k = ++fig.StepCount;
        samples::WriteStep(fig, k, code, inputs, outputs);
        return k;
    }
    int AddStep(std::string_view code, std::initializer_list<ObjRef> inputs,
                std::initializer_list<ObjRef> outputs) {
        return AddStep(code, std::span(inputs.begin(), inputs.size()),
                       std::span(outputs.begin(), outputs.size()));
    }

    void Run(int k) {
        fig.CurrentStep = static_cast<i16>(k);
        for (int slot = 1; slot <= kSlots; ++slot)
            fig.CurrentOutputs[slot] = fig.StepOutputs[k][slot].index;
        ExecutePointStep(fig, k);
    }
};

constexpr ObjRef Num(int i) {
    return {KindNumber, static_cast<i16>(i)};
}
constexpr ObjRef Pt(int i) {
    return {KindPoint, static_cast<i16>(i)};
}
constexpr ObjRef Ln(int i) {
    return {KindLine, static_cast<i16>(i)};
}
constexpr ObjRef Cir(int i) {
    return {KindCircle, static_cast<i16>(i)};
}

}  // namespace ov::test
