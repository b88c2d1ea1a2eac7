// OVSelObj: the candidate list, the offer, and its confirmation or cancellation.
#include "ui/selection.h"

#include <algorithm>
#include <string>

#include "engine/measure_steps.h"
#include "geometry/primitives.h"
#include "ui/app_state.h"

namespace ov {

// Kinds outside the four listed give an empty word, so ShowSelName then shows the bare name.
std::string_view KindWord(i16 kind) {
    switch (kind) {
        case KindNumber:
            return "変数";
        case KindPoint:
            return "点";
        case KindLine:
            return "直線";
        case KindCircle:
            return "円";
        default:
            return {};
    }
}

namespace {

// A copy of the record in colour index color; a point as a cross.
void DrawMarked(const Figure& fig, ObjRef ref, i16 color, DrawTarget t) {
    // Each case draws a copy of the record, so the figure's own colour and mark are never touched.
    if (!RefInTable(fig, ref)) return;
    switch (ref.kind) {
        case KindPoint: {
            PointRec p = fig.Points[ref.index];
            p.color = color;
            // The mark is forced to a cross, so a highlighted or unhighlighted point looks the
            // same whatever mark it is drawn with.
            p.attr1 = MarkCross;
            DrawPoint(p, t);
            break;
        }
        case KindLine: {
            LineRec l = fig.Lines[ref.index];
            l.color = color;
            DrawLine(l, t);
            break;
        }
        case KindCircle: {
            CircleRec c = fig.Circles[ref.index];
            c.color = color;
            DrawCircle(c, t);
            break;
        }
        default:
            break;
    }
}

// The measured distance from the pointer to the candidate; chk 0 when the candidate is
// invalid or cannot be measured.
NumberRec CandidateDistance(const Figure& fig, ObjRef ref, const PointRec& pointer) {
    // Stays as constructed for a reference outside the tables or a kind with no distance, and
    // ClickSelect skips it by its chk of 0.
    NumberRec d;
    if (!RefInTable(fig, ref)) return d;
    switch (ref.kind) {
        case KindPoint:
            Distance(pointer, fig.Points[ref.index], d);
            break;
        case KindLine:
            PointLineDistance(pointer, fig.Lines[ref.index], d);
            break;
        case KindCircle:
            PointCircleDistance(pointer, fig.Circles[ref.index], d);
            break;
        default:
            break;
    }
    return d;
}

// Moves the offer to list position pos.
void Offer(AppState& app, i16 pos) {
    Selection& s = app.selection;
    // The old offer is first drawn over in colour 0, then redrawn in its own colour, so its
    // highlight is gone before the new offer is marked and named.
    UnhighlightObj(app.figure, s.SelCurrent, app.Draw());
    RedrawObj(app.figure, s.SelCurrent, app.Draw());
    s.SelCurrent = s.SelCandidates[pos];
    s.SelPos = pos;
    HighlightObj(app.figure, s.SelCurrent, app.Draw());
    ShowSelName(app.figure, s.SelCurrent, app.View());
}

// Pops the select mode; a confirmed SelCurrent becomes the point to drag once the deform
// mode is back.
void EndSelect(AppState& app, bool confirmed) {
    // The pop comes first, so the check sees the mode that is back; DragPoint is set only when
    // that mode is deform.
    app.PushMode(kPopMode);
    ClearSelName(app.View());
    if (confirmed && app.CurrentMode() == ModeDeform)
        app.settings.DragPoint = app.selection.SelCurrent.index;
}

void UpdateBevel(AppState& app) {
    // Raised only while the select mode is still current, so after a confirm or cancel has popped
    // it the panel goes flat.
    app.View().SetPanelRaised(kSelPanel, app.CurrentMode() == ModeSelect);
}

}  // namespace

void HighlightObj(const Figure& fig, ObjRef ref, DrawTarget t) {
    DrawMarked(fig, ref, kHighlightColor, t);
}

void UnhighlightObj(const Figure& fig, ObjRef ref, DrawTarget t) {
    DrawMarked(fig, ref, 0, t);
}

void RedrawObj(const Figure& fig, ObjRef ref, DrawTarget t) {
    DrawObject(fig, ref, StyleOwnColor, t);
}

void ShowSelName(const Figure& fig, ObjRef ref, StatusView& view) {
    if (!RefInTable(fig, ref)) {
        ClearSelName(view);
        return;
    }
    view.SetPanel(kSelPanel, std::string(KindWord(ref.kind)) + GetObjName(fig, ref));
}

void ClearSelName(StatusView& view) {
    view.SetPanel(kSelPanel, "");
}

void BeginSelect(AppState& app, i16 kind) {
    const Figure& fig = app.figure;
    Selection& s = app.selection;
    // The whole list is reset, including entry 0, which is never filled.
    s.SelCandidates = {};
    s.SelCount = 0;
    s.SelPos = 0;
    if (kind == KindPoint) {
        const int points = TableCount(fig, KindPoint);
        // Only points with a nonzero attr2 are listed, at positions 1 to 30; points past the 30th
        // listed one are not offered.
        for (int i = 1; i <= points && s.SelCount < kSelEntries - 1; ++i)
            if (fig.Points[i].attr2 != 0) s.SelCandidates[++s.SelCount] = {kind, i16(i)};
    }
    s.SelCurrent = {kind, s.SelCandidates[1].index};
    ShowSelName(fig, s.SelCurrent, app.View());  // empty when nothing is listed
    if (s.SelCount > 0) {
        HighlightObj(fig, s.SelCurrent, app.Draw());
        s.SelPos = 1;
    } else {
        // With no candidates the select mode is popped at once, and SelPos stays 0.
        app.PushMode(kPopMode);
    }
}

void ClickSelect(AppState& app, double x, double y) {
    Selection& s = app.selection;
    const PointRec pointer = PointAt({x, y});
    // A candidate measured at 10000 or more is never found, so a press that far from everything
    // changes nothing.
    double best = kSelFarAway;
    i16 found = 0;
    for (i16 p = 1; p <= s.SelCount; ++p) {
        const NumberRec d = CandidateDistance(app.figure, s.SelCandidates[p], pointer);
        if (d.chk == 0) continue;
        if (d.value < best) {  // a tie keeps the earlier candidate
            best = d.value;
            found = p;
        }
    }
    if (found == 0) {
        // Nothing near enough: the offer stays.
    } else if (s.SelCandidates[found] == s.SelCurrent) {
        UnhighlightObj(app.figure, s.SelCurrent, app.Draw());
        EndSelect(app, true);
    } else {
        Offer(app, found);
    }
    UpdateBevel(app);
}

void KeySelect(AppState& app, int key) {
    Selection& s = app.selection;
    switch (key) {
        case kKeyEnter: {
            UnhighlightObj(app.figure, s.SelCurrent, app.Draw());
            // An empty list has nothing to confirm and leaves DragPoint as it is.
            const bool listed = s.SelPos >= 1 && s.SelPos <= s.SelCount;
            if (listed) s.SelCurrent = s.SelCandidates[s.SelPos];
            EndSelect(app, listed);
            break;
        }
        case kKeyUp:
            if (s.SelCount > 0) {
                // Wraps from the first entry to the last: with SelCount 3, SelPos 1 gives (1 + 2)
                // % 3 = 0, so 3 is offered; SelPos 3 gives 2.
                const int pos = (std::max<int>(s.SelPos, 0) + s.SelCount - 1) % s.SelCount;
                Offer(app, static_cast<i16>(pos == 0 ? s.SelCount : pos));
            }
            break;
        case kKeyDown:
            if (s.SelCount > 0)
                Offer(app, static_cast<i16>(std::max<int>(s.SelPos, 0) % s.SelCount + 1));
            break;
        case kKeyEscape:
            UnhighlightObj(app.figure, s.SelCurrent, app.Draw());
            // The offer's index is cleared, and EndSelect with false leaves DragPoint as it is.
            s.SelCurrent.index = 0;
            EndSelect(app, false);
            break;
        default:
            break;
    }
    UpdateBevel(app);
}

}  // namespace ov
