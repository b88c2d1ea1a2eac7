// The line-circle and circle-circle intersection steps and their order-keeping rule.
#include "engine/intersection_steps.h"

#include <cstddef>
#include <utility>

#include "geometry/primitives.h"

namespace ov {

namespace {

// Index 0 counts as inside the table.
bool InTable(std::size_t size, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

void PlaceSolutions(Figure& fig, bool found, Vec2 s1, Vec2 s2, PointRec& out1, PointRec& out2) {
    if (!found) {
        out1.chk = kFalse;
        out2.chk = kFalse;
        return;
    }
    out1.x = s1.x;
    out1.y = s1.y;
    out1.chk = kTrue;
    out2.x = s2.x;
    out2.y = s2.y;
    out2.chk = kTrue;
    KeepSolutionOrder(fig, out1, out2);
}

}  // namespace

void IntersectLineCircleStep(Figure& fig, const LineRec& line, const CircleRec& c, PointRec& out1,
                             PointRec& out2) {
    Vec2 s1, s2;
    const bool found = IntersectLineCircle(line, c, s1, s2);
    PlaceSolutions(fig, found, s1, s2, out1, out2);
}

void IntersectCirclesStep(Figure& fig, const CircleRec& c1, const CircleRec& c2, PointRec& out1,
                          PointRec& out2) {
    Vec2 s1, s2;
    const bool found = IntersectCircles(c1, c2, s1, s2);
    PlaceSolutions(fig, found, s1, s2, out1, out2);
}

void KeepSolutionOrder(Figure& fig, PointRec& out1, PointRec& out2) {
    const int step = fig.CurrentStep;
    // CurrentOutputs is 1-based, so size 3 is the least that holds outputs 1 and 2.
    if (!InTable(fig.StepRev.size(), step) || fig.CurrentOutputs.size() < 3) return;
    const int i1 = fig.CurrentOutputs[1], i2 = fig.CurrentOutputs[2];
    if (!InTable(fig.PrevPoints.size(), i1) || !InTable(fig.PrevPoints.size(), i2)) return;

    // The previous positions, put into raw order.
    Vec2 q1 = PosOf(fig.PrevPoints[i1]);
    Vec2 q2 = PosOf(fig.PrevPoints[i2]);
    i16& rev = fig.StepRev[step];
    // A set StepRev means the shown outputs were exchanged, so the old positions are swapped back
    // to compare raw with raw.
    if (rev != 0) std::swap(q1, q2);

    const Vec2 p1 = PosOf(out1), p2 = PosOf(out2);
    // ~ toggles rev between 0 and -1. With q1 (0,0), q2 (5,0) and raw p1 (5,0), p2 (1,1), neither
    // slot kept its point but p1 sits on q2, so rev flips.
    const bool same1 = NearPoint(p1, q1), same2 = NearPoint(p2, q2);
    const bool cross1 = NearPoint(p1, q2), cross2 = NearPoint(p2, q1);
    // A solution that stayed where it was but arrives in the other raw slot.
    if (!same1 && !same2 && (cross1 || cross2)) rev = static_cast<i16>(~rev);

    // Only the coordinates are exchanged; chk is left as it came, which is -1 for both outputs
    // when PlaceSolutions is the caller.
    if (rev != 0) {
        out1.x = p2.x;
        out1.y = p2.y;
        out2.x = p1.x;
        out2.y = p1.y;
    }
}

}  // namespace ov
