// The model half of the full redraw.
#include "render/full_redraw.h"

#include "engine/recompute.h"
#include "engine/validity.h"

namespace ov {

void SavePrevTables(Figure& fig) {
    fig.PrevNumbers = fig.Numbers;
    fig.PrevPoints = fig.Points;
    fig.PrevLines = fig.Lines;
    fig.PrevCircles = fig.Circles;
}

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
