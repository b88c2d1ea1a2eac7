// The full redraw and the update after a move.
#include "ui/frames.h"

#include "engine/recompute.h"
#include "render/locus.h"
#include "render/value_panel.h"
#include "ui/app_state.h"
#include "ui/mode_stack.h"

namespace ov {

void RedrawAll(Figure& fig, DrawTarget t) {
    t.canvas.SetLineWidth(t.settings.LineWidth);
    t.canvas.SetFontSize(t.settings.FontSize);
    t.canvas.Clear(kBackground);
    RecomputeForRedraw(fig, t.alerts);
    // The model is brought up to date whether or not the drawing can be seen.
    if (!t.canvas.Shows()) return;
    DrawFigureAndPanel(fig, t);
    DrawLoci(fig, t);
}

void DrawFigureAndPanel(const Figure& fig, DrawTarget t) {
    DrawFigure(fig, t);
    if (t.settings.ShowNames) DrawNames(fig, t);
    DrawValuePanel(fig, t);
}

void UpdateAfterMove(AppState& app) {
    Figure& fig = app.figure;
    // A full stack refuses the push; then there is nothing of ours to pop.
    const bool pushed = app.PushMode(ModeCalculating);
    const bool shows = app.GetCanvas().Shows();
    // The names where they were last drawn go first, so that they move with their objects.
    if (app.settings.ShowNames && shows) DrawNames(fig, app.Draw(), true);
    // Traces are stored whether or not they can be seen.
    for (i16 kind : {KindPoint, KindLine, KindCircle})
        for (int i = 1; i <= TableCount(fig, kind); ++i)
            TraceObject(fig, {kind, static_cast<i16>(i)}, app.Draw());
    RecomputeCycle(fig, app.GetAlerts());
    if (shows) DrawFigureAndPanel(fig, app.Draw());
    if (pushed) app.PushMode(kPopMode);
}

}  // namespace ov
