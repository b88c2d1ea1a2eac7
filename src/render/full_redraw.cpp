// The full redraw.
#include "render/full_redraw.h"

#include "engine/recompute.h"
#include "engine/validity.h"
#include "render/locus.h"
#include "render/value_panel.h"

namespace ov {

// Indices run 1..MaxOfObj inclusive, so entry 0 is never touched, and a chk of 0 stays 0, so
// entries that are not defined are not brought back.
void RecomputeForRedraw(Figure& fig, Alerts& alerts) {
    for (int i = 1; i <= fig.MaxOfObj; ++i) {
        if (fig.Numbers[i].chk != 0) fig.Numbers[i].chk = kTrue;
        if (fig.Points[i].chk != 0) fig.Points[i].chk = kTrue;
    }
    // The order matters: the chk analysis comes before the recompute, and SavePrevTables runs last
    // so that the previous tables hold the values just computed.
    SetOVchk(fig, alerts);
    RecomputeCycle(fig, alerts);
    SavePrevTables(fig);
}

void RedrawAll(Figure& fig, DrawTarget t) {
    // Line width and font size are set before anything is drawn, so every mark and name uses the
    // current settings.
    t.canvas.SetLineWidth(t.settings.LineWidth);
    t.canvas.SetFontSize(t.settings.FontSize);
    t.canvas.Clear(kBackground);
    // The area is cleared first and the recompute follows, so the figure, the panel and the traces
    // are painted in that order on an empty background, each later one on top.
    RecomputeForRedraw(fig, t.alerts);
    DrawFigure(fig, t);
    DrawValuePanel(fig, t);
    DrawLoci(fig, t);
}

}  // namespace ov
