// Step dispatch, the recompute cycle and the placing of bound points on their carriers.
#pragma once

#include "model/figure.h"
#include "platform/alerts.h"

namespace ov {

// The full turn used for positions on circles, a decimal a little short of 2*pi.
constexpr double kFullTurn = 6.28318530717958;

void ExecuteStep(Figure& fig, int step, Alerts& alerts);

// NofDrawCycle passes over the steps not marked unchanged, each followed by the update of the
// movable points.
void RecomputeCycle(Figure& fig, Alerts& alerts);

// Moves the point onto its carrier according to its param; clamping to the ends of a segment
// or ray beeps once per clamp.
void PlaceBoundPoint(Figure& fig, PointRec& p, Alerts& alerts);

// The param of a bound point from its position, which must already lie on the carrier.
void ParamFromPosition(const Figure& fig, PointRec& p);

// The carrier's chk of a movable point after placing it there; false for an unknown binding.
bool PlaceMovablePoint(Figure& fig, PointRec& p, Alerts& alerts, i16& carrierChk);

// The tables as now computed become the previous tables.
void SavePrevTables(Figure& fig);

// Every defined number and point becomes -1, then the chk analysis with no moved object,
// the recompute cycle and SavePrevTables: the computation of a full redraw.
void RecomputeForRedraw(Figure& fig, Alerts& alerts);

}  // namespace ov
