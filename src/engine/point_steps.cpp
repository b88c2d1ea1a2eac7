// The point family of steps: reads a step's inputs, runs its construction and keeps the
// output finite.
#include <cmath>
#include <cstddef>

#include "engine/intersection_steps.h"
#include "engine/point_steps.h"
#include "geometry/primitives.h"

namespace ov {

namespace {

// Stand-ins for a slot whose index lies outside its table: an undefined object, so that a
// damaged file makes the output undefined instead of reading beyond a table.
const NumberRec kMissingNumber{};
const PointRec kMissingPoint{};
const LineRec kMissingLine{};
const CircleRec kMissingCircle{};

template <typename Rec>
const Rec& Entry(const std::vector<Rec>& table, int index, const Rec& missing) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return missing;
    return table[static_cast<std::size_t>(index)];
}

// The inputs of one step, each slot read as the kind its code prescribes; the kind stored in
// the reference is not consulted.
struct StepInputView {
    const Figure& fig;
    const StepSlots& slots;

    const NumberRec& N(int slot) const {
        return Entry(fig.Numbers, slots[slot].index, kMissingNumber);
    }
    const PointRec& P(int slot) const {
        return Entry(fig.Points, slots[slot].index, kMissingPoint);
    }
    const LineRec& L(int slot) const { return Entry(fig.Lines, slots[slot].index, kMissingLine); }
    const CircleRec& C(int slot) const {
        return Entry(fig.Circles, slots[slot].index, kMissingCircle);
    }
};

PointRec* OutputPoint(Figure& fig, int step, int slot) {
    const int index = fig.StepOutputs[step][slot].index;
    if (index < 0 || static_cast<std::size_t>(index) >= fig.Points.size()) return nullptr;
    return &fig.Points[static_cast<std::size_t>(index)];
}

// A result counts only when it is a number: overflow at extreme magnitudes, inf * 0 or zero to
// a negative power must not reach the drawing and the later steps.
bool NotFinite(const PointRec& p) {
    return p.chk != 0 && !(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace

void ExecutePointStep(Figure& fig, int step) {
    const StepOp op = fig.StepOps[step];
    const bool pair = op == StepOp::PC2 || op == StepOp::PC3;
    PointRec* out1 = OutputPoint(fig, step, 1);
    PointRec* out2 = pair ? OutputPoint(fig, step, 2) : out1;
    if (out1 == nullptr || out2 == nullptr) return;

    const StepInputView in{fig, fig.StepInputs[step]};
    const Vec2 old1 = PosOf(*out1), old2 = PosOf(*out2);
    const bool revInTable =
        fig.CurrentStep >= 0 && static_cast<std::size_t>(fig.CurrentStep) < fig.StepRev.size();
    const i16 oldRev = revInTable ? fig.StepRev[fig.CurrentStep] : 0;
    PointRec& out = *out1;

    switch (op) {
        case StepOp::P1:
            Circumcentre(in.P(1), in.P(2), in.P(3), out);
            break;
        case StepOp::P2:
            Incentre(in.P(1), in.P(2), in.P(3), out);
            break;
        case StepOp::P3:
            Centroid(in.P(1), in.P(2), in.P(3), out);
            break;
        case StepOp::P4:
            Orthocentre(in.P(1), in.P(2), in.P(3), out);
            break;
        case StepOp::P5:
            Excentre(in.P(1), in.P(2), in.P(3), out);
            break;
        case StepOp::P6:
            NinePointCentre(in.P(1), in.P(2), in.P(3), out);
            break;
        case StepOp::PN:
            DivideSegment(in.P(1), in.P(2), in.N(3), in.N(4), out);
            break;
        case StepOp::PEXT:
            ExtendSegment(in.P(1), in.P(2), in.N(3), out);
            break;
        case StepOp::PT1:
            RotatePoint(in.P(1), in.P(2), in.N(3), out);
            break;
        case StepOp::PT2:
            ReflectInLine(in.P(1), in.L(2), out);
            break;
        case StepOp::PT3:
            ReflectInPoint(in.P(1), in.P(2), out);
            break;
        case StepOp::PT4:
            InvertInCircle(in.P(1), in.C(2), out);
            break;
        case StepOp::POAdd:
            ComplexAdd(in.P(1), in.P(2), out);
            break;
        case StepOp::POSub:
            ComplexSub(in.P(1), in.P(2), out);
            break;
        case StepOp::POMul:
            ComplexMul(in.P(1), in.P(2), out);
            break;
        case StepOp::PODiv:
            ComplexDiv(in.P(1), in.P(2), out);
            break;
        case StepOp::POPow:
            ComplexPow(in.P(1), in.N(2), out);
            break;
        case StepOp::PORecip:
            ComplexRecip(in.P(1), out);
            break;
        case StepOp::PXY:
            PointFromXY(in.N(1), in.N(2), out);
            break;
        // Bound points are placed by the recompute cycle; their chk comes from the analysis.
        case StepOp::PBND:
            return;
        // Segments and rays are intersected as full lines.
        case StepOp::PC1:
            IntersectLines(in.L(1), in.L(2), out);
            break;
        case StepOp::PC2:
            IntersectLineCircleStep(fig, in.L(1), in.C(2), out, *out2);
            break;
        case StepOp::PC3:
            IntersectCirclesStep(fig, in.C(1), in.C(2), out, *out2);
            break;
        default:
            return;  // not a point code
    }

    // A pair with a solution that is not a number fails as a whole, as if there were none.
    if (NotFinite(*out1) || NotFinite(*out2)) {
        out1->x = old1.x;
        out1->y = old1.y;
        out1->chk = kFalse;
        out2->x = old2.x;
        out2->y = old2.y;
        out2->chk = kFalse;
        if (pair && revInTable) fig.StepRev[fig.CurrentStep] = oldRev;
    }
}

}  // namespace ov
