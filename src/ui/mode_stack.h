// Interaction modes: the mode stack, the mode names and the caption and status-bar refresh.
#pragma once

#include <array>
#include <string_view>

#include "model/figure.h"
#include "model/settings.h"
#include "platform/alerts.h"
#include "ui/status_view.h"

namespace ov {

constexpr i16 ModeStandard = 2;
constexpr i16 ModeDeform = 6;
constexpr i16 ModeLoadExample = 8;
constexpr i16 ModeSelect = 13;
constexpr i16 ModeCalculating = 15;
constexpr i16 ModeConstruct = 17;  // the edit mode's construction, picking its inputs

constexpr i16 kPopMode = -1;            // the PushMode argument that pops
constexpr int kModeStackEntries = 101;  // entries 0..100
constexpr std::string_view kUnknownModeName = "________";

// Entry 0 holds the standard mode and is never removed; the current mode is
// Entries[ModeTop].
struct ModeStack {
    std::array<i16, kModeStackEntries> Entries{ModeStandard};
    i16 ModeTop = 0;
};

// Everything the refresh writes or reads besides the stack itself.
struct StatusTarget {
    const Settings& settings;
    StatusView& view;
    Alerts& alerts;
    bool figureChanged = false;  // unsaved changes: the caption starts with "*"
};

// Pushes m, or pops for kPopMode, then refreshes. A pop at ModeTop 0 changes nothing. A push
// onto a full stack is refused with a beep. Returns false when the stack did not change.
bool PushMode(ModeStack& modes, i16 m, StatusTarget target);

i16 CurrentMode(const ModeStack& modes);

// The name shown in panel 1; a number without a name beeps and gives kUnknownModeName.
std::string_view ModeName(i16 m, Alerts& alerts);

// Caption "[file] Orvanta / win 0.1" ("*[file] ..." with unsaved changes), panel 1 the mode, panel
// 2 the file title, panel 3 the locus switch.
void RefreshStatus(const ModeStack& modes, StatusTarget target);

}  // namespace ov
