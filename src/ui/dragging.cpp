// Drag steps: moving a copy of the chosen point, tracing old pictures and redrawing in place.
#include "ui/dragging.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/recompute.h"
#include "engine/validity.h"
#include "geometry/primitives.h"
#include "render/figure_drawing.h"
#include "render/locus.h"
#include "render/value_panel.h"
#include "ui/app_state.h"
#include "ui/frames.h"
#include "ui/selection.h"

namespace ov {

namespace {

// A point that is bound to something can be moved only when its carrier is in its table; a
// free point or an unknown binding has nothing to read.
bool CarrierReadable(const Figure& fig, const PointRec& p) {
    switch (p.bindKind) {
        case KindPoint:
        case KindLine:
        case KindCircle:
            return RefInTable(fig, {p.bindKind, p.bindIndex});
        default:
            return true;
    }
}

// The start of both steps: returns the index of the point to move with its copy taken before
// anything changed, or 0 after a full redraw when there is no such point.
i16 BeginStep(AppState& app, PointRec& moved) {
    Figure& fig = app.figure;
    const i16 d = app.settings.DragPoint;
    const int points = TableCount(fig, KindPoint);
    if (d < 1 || d > points) {
        app.RedrawAll();
        return 0;
    }
    moved = fig.Points[d];
    fig.Points[d].chk = kTrue;
    SetOVchk(fig, ObjRef{KindPoint, d}, app.GetAlerts());
    fig.Points[d].chk = kTrue;
    SavePrevTables(fig);
    return d;
}

// The end of both steps: trail points, the point's old picture, the moved copy into the
// table, and the update of everything else.
void FinishStep(AppState& app, i16 d, const PointRec& moved) {
    Figure& fig = app.figure;
    DrawTrailPoints(fig, app.Draw());
    TraceObject(fig, {KindPoint, d}, app.Draw());
    fig.Points[d] = moved;
    UpdateAfterMove(app);
}

// The foot of the perpendicular from the pointer on the infinite line; false when the line
// is undefined.
bool FootOnLine(const LineRec& line, const PointRec& pointer, Vec2& at) {
    LineRec perpendicular;
    PerpendicularThrough(line, pointer, perpendicular);
    PointRec foot;
    IntersectLines(line, perpendicular, foot);
    at = PosOf(foot);
    return foot.chk != 0;
}

// The point of the circle nearest the pointer; false when the circle is undefined or the
// pointer is within Eps of its centre (no line through both).
bool NearestOnCircle(const CircleRec& circle, const PointRec& pointer, Vec2& at) {
    PointRec centre;
    CircleCentre(circle, centre);
    LineRec ray;
    LineThrough(centre, pointer, ray);
    Vec2 s1, s2;
    if (!IntersectLineCircle(ray, circle, s1, s2)) return false;
    NumberRec d1, d2;
    Distance(pointer, PointAt(s1), d1);
    Distance(pointer, PointAt(s2), d2);
    at = d1.value < d2.value ? s1 : s2;  // the second one when both are equally near
    return true;
}

// Puts the copy where the pointer says; a copy that cannot go anywhere keeps its place.
void PlaceAtPointer(const Figure& fig, PointRec& moved, Vec2 pointer) {
    if (!std::isfinite(pointer.x) || !std::isfinite(pointer.y)) return;
    if (!CarrierReadable(fig, moved)) return;
    const PointRec at = PointAt(pointer);
    Vec2 onCarrier;
    switch (moved.bindKind) {
        case kBindFree:
            moved.x = pointer.x;
            moved.y = pointer.y;
            return;
        case KindLine:
            if (!FootOnLine(fig.Lines[moved.bindIndex], at, onCarrier)) return;
            break;
        case KindCircle:
            if (!NearestOnCircle(fig.Circles[moved.bindIndex], at, onCarrier)) return;
            break;
        default:  // on a point, or an unknown binding: it does not follow the pointer
            return;
    }
    moved.x = onCarrier.x;
    moved.y = onCarrier.y;
    ParamFromPosition(fig, moved);
}

}  // namespace

float PointerCoord(double world) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (world > kMax) return std::numeric_limits<float>::infinity();
    if (world < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(world);  // NaN stays NaN
}

void DragTo(AppState& app, float x, float y) {
    PointRec moved;
    const i16 d = BeginStep(app, moved);
    if (d == 0) return;
    PlaceAtPointer(app.figure, moved, {static_cast<double>(x), static_cast<double>(y)});
    FinishStep(app, d, moved);
}

void MoveByKey(AppState& app, int key) {
    PointRec moved;
    const i16 d = BeginStep(app, moved);
    if (d == 0) return;
    const double s = kKeyStepPixels * app.settings.dp;
    if (moved.bindKind == kBindFree) {
        switch (key) {
            case kKeyUp:
                moved.y += s;
                break;
            case kKeyDown:
                moved.y -= s;
                break;
            case kKeyRight:
                moved.x += s;
                break;
            case kKeyLeft:
                moved.x -= s;
                break;
            default:
                break;
        }
    } else if (CarrierReadable(app.figure, moved)) {
        if (key == kKeyUp || key == kKeyRight) moved.param += s;
        if (key == kKeyDown || key == kKeyLeft) moved.param -= s;
        PlaceBoundPoint(app.figure, moved, app.GetAlerts());
    }
    FinishStep(app, d, moved);
}

}  // namespace ov
