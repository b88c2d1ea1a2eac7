// The drawing area's pointer shape for each mode of the window.
#pragma once

#include <Qt>
#include <optional>

#include "model/figure.h"

namespace ov {

// The shape for a mode, with buttons held as the core's bit set: the arrow in the standard
// mode, a pointing hand while choosing a point, an open hand over a figure to deform (closed
// while the left button drags), the wait cursor while a file is read. Modes without an entry,
// such as the short update of a drag step, keep the shape that is showing.
std::optional<Qt::CursorShape> PointerShape(i16 mode, int buttons);

}  // namespace ov
