// The intersection steps with two solutions and the rule that keeps their outputs in order.
#pragma once

#include "model/figure.h"

namespace ov {

// The steps with two solutions, whose order StepRev (and a file's REV line) exchanges.
constexpr bool HasTwoSolutions(StepOp op) {
    return op == StepOp::PC2 || op == StepOp::PC3;
}

// "PC2" and "PC3": the two raw solutions go to out1 and out2 (chk -1), then KeepSolutionOrder
// runs. Without a solution both outputs get chk 0, keep their coordinates, and the step's
// StepRev stays as it was. "PC1" needs no step of its own: it is IntersectLines.
void IntersectLineCircleStep(Figure& fig, const LineRec& line, const CircleRec& c, PointRec& out1,
                             PointRec& out2);
void IntersectCirclesStep(Figure& fig, const CircleRec& c1, const CircleRec& c2, PointRec& out1,
                          PointRec& out2);

// Keeps each output of the current step (CurrentStep, CurrentOutputs) on the solution it showed
// in PrevPoints: toggles StepRev of the step when a solution that stayed put arrives in the
// other raw slot, then exchanges x and y of the outputs while StepRev is set.
void KeepSolutionOrder(Figure& fig, PointRec& out1, PointRec& out2);

}  // namespace ov
