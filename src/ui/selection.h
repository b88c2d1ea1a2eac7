// OVSelObj: offering the movable points one at a time and confirming the point to drag.
#pragma once

#include <array>

#include "model/figure.h"
#include "render/figure_drawing.h"
#include "ui/status_view.h"

namespace ov {

class AppState;

constexpr int kSelEntries = 31;     // SelCandidates(0..30); entry 0 stays empty
constexpr int kSelPanel = 4;        // the status panel that names the offer
constexpr i16 kHighlightColor = 4;  // palette entry 4, dark red
constexpr double kSelFarAway = 10000;

// The candidate list and the offer; created empty at start-up, overwritten by each selection.
struct Selection {
    std::array<ObjRef, kSelEntries> SelCandidates{};
    i16 SelCount = 0;
    ObjRef SelCurrent;
    i16 SelPos = 0;  // position of SelCurrent in the list, 1..SelCount
};

// The object drawn in the highlight colour, in the background, or in its own colour; a point
// is drawn as a cross for the first two whatever its mark. References outside the tables
// draw nothing.
void HighlightObj(const Figure& fig, ObjRef ref, DrawTarget t);
void UnhighlightObj(const Figure& fig, ObjRef ref, DrawTarget t);
void RedrawObj(const Figure& fig, ObjRef ref, DrawTarget t);

// The word a kind is named by in the status bar and the choosers: 点, 直線, 円, 変数.
std::string_view KindWord(i16 kind);

// Panel 4 := kind word and name, e.g. 点A; empty for a reference outside the tables.
void ShowSelName(const Figure& fig, ObjRef ref, StatusView& view);
void ClearSelName(StatusView& view);

// Lists the movable points (kind 1; other kinds list nothing) and offers the first, or ends
// the selection at once when there is none.
void BeginSelect(AppState& app, i16 kind);
// A press at world (x, y): confirms the offer when it is the nearest valid candidate,
// otherwise offers the nearest one. A press near no candidate leaves the offer as it is.
void ClickSelect(AppState& app, double x, double y);
// Enter confirms, Up and Down move the offer with wrap-around, Escape cancels.
void KeySelect(AppState& app, int key);

}  // namespace ov
