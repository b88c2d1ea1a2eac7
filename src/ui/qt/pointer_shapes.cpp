// The drawing area's pointer shape for each mode of the window.
#include "ui/qt/pointer_shapes.h"

#include "ui/app_state.h"
#include "ui/mode_stack.h"

namespace ov {
namespace {

struct ModePointer {
    i16 mode;
    Qt::CursorShape shape;
    Qt::CursorShape dragging;  // with the left button held
};

constexpr ModePointer kPointers[] = {
    {ModeStandard, Qt::ArrowCursor, Qt::ArrowCursor},
    {ModeDeform, Qt::OpenHandCursor, Qt::ClosedHandCursor},
    {ModeSelect, Qt::PointingHandCursor, Qt::PointingHandCursor},
    {ModeLoadExample, Qt::WaitCursor, Qt::WaitCursor},
};

}  // namespace

std::optional<Qt::CursorShape> PointerShape(i16 mode, int buttons) {
    for (const ModePointer& p : kPointers)
        if (p.mode == mode) return (buttons & kMouseLeft) ? p.dragging : p.shape;
    return std::nullopt;
}

}  // namespace ov
