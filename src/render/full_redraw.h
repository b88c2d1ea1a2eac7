// The model half of the full redraw: analyse, recompute and remember what was drawn.
#pragma once

#include "model/figure.h"
#include "platform/alerts.h"

namespace ov {

// The tables as now computed become the previous tables.
void SavePrevTables(Figure& fig);

// Every defined number and point becomes -1, then the chk analysis with no moved object,
// the recompute cycle and SavePrevTables. The drawing half paints the result.
void RecomputeForRedraw(Figure& fig, Alerts& alerts);

}  // namespace ov
