// The point family of steps: reads a step's inputs, runs its construction and keeps the
// output finite.
#include <cstddef>

#include "engine/intersection_steps.h"
#include "engine/point_steps.h"
#include "engine/step_records.h"
#include "geometry/primitives.h"

namespace ov {

void ExecutePointStep(Figure& fig, int step) {
    if (step < 0 || step >= static_cast<int>(fig.StepOps.size())) return;
    const StepOp op = fig.StepOps[step];
    // Bound points are placed by the recompute cycle; their chk comes from the analysis.
    if (InfoOf(op).family != StepFamily::Point || op == StepOp::PBND) return;
    StepRecords r(fig, step);
    // An output outside its table: the step writes nothing.
    if (!r.OutputsComplete()) return;
    r.SaveOutputs();
    const bool revInTable =
        fig.CurrentStep >= 0 && static_cast<std::size_t>(fig.CurrentStep) < fig.StepRev.size();
    const i16 oldRev = revInTable ? fig.StepRev[fig.CurrentStep] : 0;
    PointRec& out = r.OutPoint(1);

    switch (op) {
        case StepOp::P1:
            Circumcentre(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        case StepOp::P2:
            Incentre(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        case StepOp::P3:
            Centroid(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        case StepOp::P4:
            Orthocentre(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        case StepOp::P5:
            Excentre(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        case StepOp::P6:
            NinePointCentre(r.InPoint(1), r.InPoint(2), r.InPoint(3), out);
            break;
        case StepOp::PN:
            DivideSegment(r.InPoint(1), r.InPoint(2), r.InNumber(3), r.InNumber(4), out);
            break;
        case StepOp::PEXT:
            ExtendSegment(r.InPoint(1), r.InPoint(2), r.InNumber(3), out);
            break;
        case StepOp::PT1:
            RotatePoint(r.InPoint(1), r.InPoint(2), r.InNumber(3), out);
            break;
        case StepOp::PT2:
            ReflectInLine(r.InPoint(1), r.InLine(2), out);
            break;
        case StepOp::PT3:
            ReflectInPoint(r.InPoint(1), r.InPoint(2), out);
            break;
        case StepOp::PT4:
            InvertInCircle(r.InPoint(1), r.InCircle(2), out);
            break;
        case StepOp::POAdd:
            ComplexAdd(r.InPoint(1), r.InPoint(2), out);
            break;
        case StepOp::POSub:
            ComplexSub(r.InPoint(1), r.InPoint(2), out);
            break;
        case StepOp::POMul:
            ComplexMul(r.InPoint(1), r.InPoint(2), out);
            break;
        case StepOp::PODiv:
            ComplexDiv(r.InPoint(1), r.InPoint(2), out);
            break;
        case StepOp::POPow:
            ComplexPow(r.InPoint(1), r.InNumber(2), out);
            break;
        case StepOp::PORecip:
            ComplexRecip(r.InPoint(1), out);
            break;
        case StepOp::PXY:
            PointFromXY(r.InNumber(1), r.InNumber(2), out);
            break;
        // Segments and rays are intersected as full lines.
        case StepOp::PC1:
            IntersectLines(r.InLine(1), r.InLine(2), out);
            break;
        case StepOp::PC2:
            IntersectLineCircleStep(fig, r.InLine(1), r.InCircle(2), out, r.OutPoint(2));
            break;
        case StepOp::PC3:
            IntersectCirclesStep(fig, r.InCircle(1), r.InCircle(2), out, r.OutPoint(2));
            break;
        default:
            break;
    }

    // A result counts only when it is a number. A pair with a solution that is not a number
    // fails as a whole, as if there were none, and keeps its order flag.
    const bool pair = HasTwoSolutions(op);
    if (r.MendOutputs() && pair) {
        r.RestoreOutputs();
        if (revInTable) fig.StepRev[fig.CurrentStep] = oldRev;
    }
}

}  // namespace ov
