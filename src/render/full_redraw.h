// The full redraw: clear, analyse, recompute, and draw the figure, the panel and the traces.
#pragma once

#include "model/figure.h"
#include "platform/alerts.h"
#include "render/figure_drawing.h"

namespace ov {

// Every defined number and point becomes -1, then the chk analysis with no moved object,
// the recompute cycle and SavePrevTables.
void RecomputeForRedraw(Figure& fig, Alerts& alerts);

// Brings the drawing area up to date from the figure: clears it to the background, runs
// RecomputeForRedraw, then draws the figure, the value panel and the stored traces on top.
// The caption and the status bar are the caller's to refresh.
void RedrawAll(Figure& fig, DrawTarget t);

}  // namespace ov
