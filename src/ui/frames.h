// The two frame sequences: the full redraw, and the update that ends every drag step.
#pragma once

#include "model/figure.h"
#include "render/figure_drawing.h"

namespace ov {

class AppState;

// Brings the drawing area up to date from the figure: clears it to the background, runs
// RecomputeForRedraw, then draws the figure, the value panel and the stored traces on top.
// The caption and the status bar are the caller's to refresh.
void RedrawAll(Figure& fig, DrawTarget t);

// What both sequences draw last: the figure, its names when they are shown, and the value
// panel.
void DrawFigureAndPanel(const Figure& fig, DrawTarget t);

// Erases or traces every object's old picture, recomputes, and draws the figure and the
// value panel on top, with the calculating mode shown meanwhile. Never clears the area.
void UpdateAfterMove(AppState& app);

}  // namespace ov
