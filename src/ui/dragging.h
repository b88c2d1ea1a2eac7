// Dragging the chosen point: a pointer step, a keyboard step and the update that ends both.
#pragma once

#include "model/figure.h"

namespace ov {

class AppState;

constexpr int kKeyStepPixels = 10;  // an arrow key moves by this many pixels, times dp

// A world coordinate as the platform reports pointer positions, in single precision; one
// beyond its range becomes infinite, and no step places a point there.
float PointerCoord(double world);

// One pointer step of DragPoint towards the pointer at world (x, y): a free point goes there,
// a point on a line to the foot of the perpendicular, a point on a circle to the nearest
// point of the circle; a point on a point stays. Without a point to drag (DragPoint 0 or
// beyond the points) the step is the full redraw.
void DragTo(AppState& app, float x, float y);

// One keyboard step (the arrow keys 37 to 40) of DragPoint by 10 * dp: a free point in that
// direction, a bound point along its carrier (Up and Right forward).
void MoveByKey(AppState& app, int key);

}  // namespace ov
