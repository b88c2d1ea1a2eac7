// Step dispatch, the recompute cycle and bound points.
#include "engine/recompute.h"

#include <cmath>

#include "engine/circle_steps.h"
#include "engine/formula.h"
#include "engine/line_steps.h"
#include "engine/measure_steps.h"
#include "engine/point_steps.h"
#include "engine/validity.h"
#include "geometry/primitives.h"

namespace ov {

// A CALC code has its formula evaluated first; then the step number and the output index of each
// slot are published in CurrentStep and CurrentOutputs, where the point codes PC2 and PC3 read
// them, before the family executor runs.
void ExecuteStep(Figure& fig, int step, Alerts& alerts) {
    const StepOp op = fig.StepOps[step];
    if (op == StepOp::CALC) ExecuteCalcStep(fig, step);
    fig.CurrentStep = static_cast<i16>(step);
    for (int slot = 1; slot <= kSlots; ++slot)
        fig.CurrentOutputs[slot] = fig.StepOutputs[step][slot].index;
    // Only exact codes are classified, and every code starts with its family's letter, so the
    // family of the operation is the family its first character names. "CALC" goes on to the
    // circle family, which knows no such code.
    switch (InfoOf(op).family) {
        case StepFamily::Measure:
            ExecuteMeasureStep(fig, step, alerts);
            break;
        case StepFamily::Point:
            ExecutePointStep(fig, step);
            break;
        case StepFamily::Line:
            ExecuteLineStep(fig, step, alerts);
            break;
        case StepFamily::Circle:
            ExecuteCircleStep(fig, step);
            break;
        case StepFamily::Calc:
        case StepFamily::None:
            break;
    }
}

// A free point reports its own chk; a bound one is placed first and reports its carrier's chk. Any
// other binding places nothing, leaves carrierChk as the caller set it and returns false.
bool PlaceMovablePoint(Figure& fig, PointRec& p, Alerts& alerts, i16& carrierChk) {
    switch (p.bindKind) {
        case kBindFree:
            carrierChk = p.chk;
            return true;
        case KindPoint:
            PlaceBoundPoint(fig, p, alerts);
            carrierChk = fig.Points[p.bindIndex].chk;
            return true;
        case KindLine:
            PlaceBoundPoint(fig, p, alerts);
            carrierChk = fig.Lines[p.bindIndex].chk;
            return true;
        case KindCircle:
            PlaceBoundPoint(fig, p, alerts);
            carrierChk = fig.Circles[p.bindIndex].chk;
            return true;
        default:
            return false;
    }
}

// Steps run in table order, so each output is ready for later steps of the same pass; a step
// marked 2 keeps the outputs it already has. Movable points, those with a nonzero attr2, are
// placed after the steps of each pass.
void RecomputeCycle(Figure& fig, Alerts& alerts) {
    for (int pass = 0; pass < fig.NofDrawCycle; ++pass) {
        const int steps = fig.StepCount;
        for (int k = 1; k <= steps; ++k)
            if (fig.StepChk[k] != 2) ExecuteStep(fig, k, alerts);
        const int points = fig.Counts[KindPoint];
        for (int j = 1; j <= points; ++j) {
            PointRec& p = fig.Points[j];
            if (p.attr2 == 0) continue;
            i16 v = 0;
            if (!PlaceMovablePoint(fig, p, alerts, v)) continue;
            // The chk only goes down: a point marked 2 on a carrier marked -3 takes -3.
            if (p.chk > v) p.chk = v;
        }
    }
}

namespace {

// Places p at param units along dir from p1; an undefined line makes p undefined with its
// coordinates and param kept.
void PlaceOnLine(const LineRec& line, PointRec& p, Alerts& alerts) {
    if (line.chk == 0) {
        p.chk = kFalse;
        return;
    }
    const double len = VecLength(line.p1 - line.p2);
    Vec2 at;
    switch (line.lineKind) {
        case LineFull:
            at = line.p1 + p.param * line.dir;
            break;
        // With p1 (0,0), p2 (4,0) and param 1, the blend by param/len puts the point at (1,0).
        case LineSegment:
            if (p.param > len) {
                p.param = len;
                alerts.Beep();
            }
            if (p.param < 0) {
                p.param = 0;
                alerts.Beep();
            }
            // A segment whose ends coincide has only its start to offer.
            if (len == 0)
                at = line.p1;
            else
                at = {((len - p.param) * line.p1.x + p.param * line.p2.x) / len,
                      ((len - p.param) * line.p1.y + p.param * line.p2.y) / len};
            break;
        case LineRayFromP1:
            if (p.param < 0) {
                p.param = 0;
                alerts.Beep();
            }
            at = line.p1 + p.param * line.dir;
            break;
        // Any other line kind keeps the position and still marks it valid.
        default:
            at = PosOf(p);
            break;
    }
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        p.chk = kFalse;
        return;
    }
    p.x = at.x;
    p.y = at.y;
    p.chk = kTrue;
}

// Param is an arc length: on radius 2 the circumference is about 12.566, a param of 14 is reduced
// to about 1.434 and theta is about 0.717.
void PlaceOnCircle(const CircleRec& c, PointRec& p) {
    const double circumference = c.radius * kFullTurn;
    if (c.chk == 0 || circumference == 0) {
        p.chk = kFalse;
        return;
    }
    // Reduced once each way, as the param only ever drifts by one turn between placings.
    if (p.param > circumference) p.param -= circumference;
    if (p.param < 0) p.param += circumference;
    const double theta = p.param * kFullTurn / circumference;
    const double x = c.center.x + c.radius * std::cos(theta);
    const double y = c.center.y + c.radius * std::sin(theta);
    if (!std::isfinite(x) || !std::isfinite(y)) {
        p.chk = kFalse;
        return;
    }
    p.x = x;
    p.y = y;
    p.chk = kTrue;
}

}  // namespace

// Bound to a point, p takes only the target's coordinates and keeps its chk; line and circle
// bindings also set chk.
void PlaceBoundPoint(Figure& fig, PointRec& p, Alerts& alerts) {
    switch (p.bindKind) {
        case KindPoint: {
            const PointRec& target = fig.Points[p.bindIndex];
            p.x = target.x;
            p.y = target.y;
            break;
        }
        case KindLine:
            PlaceOnLine(fig.Lines[p.bindIndex], p, alerts);
            break;
        case KindCircle:
            PlaceOnCircle(fig.Circles[p.bindIndex], p);
            break;
        default:
            break;
    }
}

// On a line the param is the distance from p1, negative away from p2: p1 (0,0), p2 (4,0) and a
// point at (-2,0) give -2.
void ParamFromPosition(const Figure& fig, PointRec& p) {
    switch (p.bindKind) {
        case KindLine: {
            const LineRec& line = fig.Lines[p.bindIndex];
            const Vec2 v = PosOf(p) - line.p1;
            const Vec2 w = line.p2 - line.p1;
            // The distance from p1, not a projection: the point is already on the line.
            const double len = VecLength(v);
            p.param = DotVec(v, w) >= 0 ? len : -len;
            break;
        }
        case KindCircle: {
            const CircleRec& c = fig.Circles[p.bindIndex];
            Vec2 v = PosOf(p) - c.center;
            // A point on the centre has no direction and becomes undefined with its param kept;
            // otherwise chk becomes valid and the param is radius times VecAngle's angle.
            p.chk = NormalizeVec(v);
            if (p.chk == 0) return;
            p.param = c.radius * VecAngle(v);
            break;
        }
        default:
            break;
    }
}

void SavePrevTables(Figure& fig) {
    // Same sizes after a reset, so these copies reuse the storage they have.
    fig.PrevNumbers = fig.Numbers;
    fig.PrevPoints = fig.Points;
    fig.PrevLines = fig.Lines;
    fig.PrevCircles = fig.Circles;
}

// Lines and circles keep their markers, and a marker of 0 stays 0. SetOVchk must run before the
// cycle, which reads the StepChk and NofDrawCycle it sets.
void RecomputeForRedraw(Figure& fig, Alerts& alerts) {
    for (int i = 1; i <= fig.MaxOfObj; ++i) {
        if (fig.Numbers[i].chk != 0) fig.Numbers[i].chk = kTrue;
        if (fig.Points[i].chk != 0) fig.Points[i].chk = kTrue;
    }
    SetOVchk(fig, alerts);
    RecomputeCycle(fig, alerts);
    SavePrevTables(fig);
}

}  // namespace ov
