// The chk analysis: which step produces each object, which steps can be skipped, and how many
// passes the recompute cycle needs.
#pragma once

#include <span>

#include "model/figure.h"
#include "platform/alerts.h"

namespace ov {

// Combined marker of a step's inputs: 0 when one is invalid, else the smallest chk; -1 for a
// step without inputs.
i16 InputsChk(const Figure& fig, int step);
void SetOutputsChk(Figure& fig, int step, i16 value);

// moved lists the moved objects from entry 1 up to the first empty reference; entry 0 is
// not read. Sets StepChk, NofDrawCycle and the chk of every step output and movable point.
void SetOVchk(Figure& fig, std::span<const ObjRef> moved, Alerts& alerts);
void SetOVchk(Figure& fig, Alerts& alerts);
void SetOVchk(Figure& fig, ObjRef moved, Alerts& alerts);

}  // namespace ov
