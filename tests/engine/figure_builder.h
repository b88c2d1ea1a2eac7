// Builds small figures by hand for the engine tests.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/sample_figures.h"
#include "engine/step_fixture.h"
#include "model/figure.h"

namespace ov::testing {

inline Figure EmptyFigure() {
    Figure fig;
    ResetFigure(fig, kDefaultCapacity);
    return fig;
}

// Each Add helper pre-increments the count for its kind and fills that entry. Entry 0 is never
// filled this way. The returned index is the new count, so a count of 2 yields index 3.
inline i16 AddNumber(Figure& fig, double value, i16 chk = kTrue) {
    const i16 i = ++fig.Counts[KindNumber];
    fig.Numbers[i].value = value;
    fig.Numbers[i].chk = chk;
    return i;
}

inline i16 AddPoint(Figure& fig, double x, double y, i16 chk = kTrue) {
    const i16 i = ++fig.Counts[KindPoint];
    fig.Points[i].x = x;
    fig.Points[i].y = y;
    fig.Points[i].chk = chk;
    return i;
}

// The direction is stored as a unit vector; for example, (0,0) to (3,4) has length 5 and dir
// (0.6,0.8). When p1 equals p2 the squared length is 0, so dir keeps whatever the record held
// before.
inline i16 AddLine(Figure& fig, Vec2 p1, Vec2 p2, i16 lineKind = 0, i16 chk = kTrue) {
    const i16 i = ++fig.Counts[KindLine];
    LineRec& l = fig.Lines[i];
    l.p1 = p1;
    l.p2 = p2;
    l.lineKind = lineKind;
    l.chk = chk;
    Vec2 d{p2.x - p1.x, p2.y - p1.y};
    double len = d.x * d.x + d.y * d.y;
    if (len > 0) {
        len = std::sqrt(len);
        l.dir = {d.x / len, d.y / len};
    }
    return i;
}

inline i16 AddCircle(Figure& fig, Vec2 center, double radius, i16 chk = kTrue) {
    const i16 i = ++fig.Counts[KindCircle];
    fig.Circles[i].center = center;
    fig.Circles[i].radius = radius;
    fig.Circles[i].chk = chk;
    return i;
}

using samples::AddStep;

using ov::test::C;
using ov::test::L;
using ov::test::N;
using ov::test::P;

}  // namespace ov::testing
