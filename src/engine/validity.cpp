// SetOVchk with InputsChk and SetOutputsChk.
#include "engine/validity.h"

#include <array>

#include "engine/recompute.h"

namespace ov {

namespace {

constexpr i16 kUnchanged = 2;
constexpr char kInvalidInputMessage[] = "Error : SetOVchk 0";

void MarkGivenPoints(Figure& fig, std::span<const ObjRef> moved) {
    for (std::size_t i = 1; i < moved.size() && !moved[i].Empty(); ++i)
        if (moved[i].kind == KindPoint && moved[i].index > 0 &&
            moved[i].index < static_cast<int>(fig.Points.size()))
            fig.Points[moved[i].index].chk = kTrue;
}

// Marks the outputs of step k from its inputs; returns the combined marker.
i16 MarkStep(Figure& fig, int k, Alerts& alerts, bool keepBoundPointsLive) {
    const i16 c = InputsChk(fig, k);
    if (c == 0) {
        SetOutputsChk(fig, k, 0);
        alerts.Message(kInvalidInputMessage);
    } else if (c == kUnchanged) {
        SetOutputsChk(fig, k, kUnchanged);
        // A point placed on a carrier moves with every drag even when its inputs do not.
        if (keepBoundPointsLive && fig.StepCode[k].View().substr(0, 4) == "PBND")
            SetOutputsChk(fig, k, kTrue);
    } else {
        SetOutputsChk(fig, k, static_cast<i16>(-k));
    }
    return c;
}

}  // namespace

i16 InputsChk(const Figure& fig, int step) {
    i16 m = kUnchanged;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const ObjRef r = fig.StepInputs[step][slot];
        if (r.Empty()) {
            if (slot == 1) m = kTrue;
            break;
        }
        const i16 c = GetObjChk(fig, r);
        if (c == 0) return 0;
        if (c < m) m = c;
    }
    return m;
}

void SetOutputsChk(Figure& fig, int step, i16 value) {
    for (int slot = 1; slot <= kSlots; ++slot) {
        const ObjRef r = fig.StepOutputs[step][slot];
        if (r.Empty()) break;
        SetObjChk(fig, r, value);
    }
}

void SetOVchk(Figure& fig, std::span<const ObjRef> moved, Alerts& alerts) {
    MarkGivenPoints(fig, moved);
    for (std::size_t k = 1; k < fig.StepChk.size(); ++k)
        fig.StepChk[k] = 0;

    // First phase: repeat until the markers settle. A movable point bound to an output of a
    // later step that feeds an earlier one needs extra rounds; a procedure whose markers never
    // settle is cut off after as many rounds as there can be steps, plus two.
    const int maxPasses = 2 * static_cast<int>(fig.MaxOfObj) + 2;
    int passes = -1;
    i16 bound = 0;
    bool changed = true;
    while (changed && passes < maxPasses) {
        ++passes;
        changed = false;
        for (int k = 1; k <= fig.StepCount; ++k) {
            const i16 before = fig.StepChk[k];
            fig.StepChk[k] = MarkStep(fig, k, alerts, false);
            if (fig.StepChk[k] != before) changed = true;
        }
        for (int j = 1; j <= fig.Counts[KindPoint]; ++j) {
            PointRec& p = fig.Points[j];
            if (p.attr2 == 0) continue;
            if (p.bindKind != kBindFree) bound = 1;
            i16 t = 0;
            if (PlaceMovablePoint(fig, p, alerts, t)) p.chk = t;
        }
    }
    fig.NofDrawCycle = static_cast<i16>(passes + bound);

    // Second phase: the markers as the recompute cycle will meet them, pass by pass.
    MarkGivenPoints(fig, moved);
    for (int pass = 0; pass < fig.NofDrawCycle; ++pass) {
        for (int k = 1; k <= fig.StepCount; ++k)
            fig.StepChk[k] = MarkStep(fig, k, alerts, true);
        for (int j = 1; j <= fig.Counts[KindPoint]; ++j) {
            PointRec& p = fig.Points[j];
            if (p.attr2 == 0) continue;
            i16 t = 0;
            if (PlaceMovablePoint(fig, p, alerts, t) && p.chk > t) p.chk = t;
        }
    }
}

void SetOVchk(Figure& fig, Alerts& alerts) {
    SetOVchk(fig, std::span<const ObjRef>{}, alerts);
}

void SetOVchk(Figure& fig, ObjRef moved, Alerts& alerts) {
    const std::array<ObjRef, 3> list{ObjRef{}, moved, ObjRef{}};
    SetOVchk(fig, list, alerts);
}

}  // namespace ov
