// Interaction modes: the mode stack, the mode names and the caption and status-bar refresh.
#include "ui/mode_stack.h"

#include <string>

#include "model/fields.h"

namespace ov {
namespace {

// Names of modes 1..26, shown in panel 1.
constexpr std::array<std::string_view, 27> kModeNames = {
    "",          // 0 has no name
    "スタート",  // 1
    "標準",      // 2
    "ｵﾌﾟｼｮﾝ",    // 3
    "補助",      // 4
    "ヘルプ",    // 5
    "変形",      // 6
    "ズーム",    // 7
    "例__読込",  // 8
    "保存中",    // 9
    "編集",      // 10
    "軌跡",      // 11
    "関数選択",  // 12
    "選択",      // 13
    "複数選択",  // 14
    "計算中",    // 15
    "作図構成",  // 16
    "作図開始",  // 17
    "測定",      // 18
    "ﾌｧｲﾙ消去",  // 19
    "数式入力",  // 20
    "数値変化",  // 21
    "ｻﾌﾞﾒﾆｭｰ",   // 22
    "マクロ",    // 23
    "図形追加",  // 24
    "回転",      // 25
    "ﾌｧｲﾙ改名",  // 26
};

// This follows the bracketed file title in the window caption.
constexpr std::string_view kProgramCaption = "Orvanta / win 0.1";

}  // namespace

bool PushMode(ModeStack& modes, i16 m, StatusTarget target) {
    bool changed = false;
    // A pop at ModeTop 0 does nothing, which keeps entry 0, the standard mode, in place. A pop
    // clears the vacated slot to 0.
    if (m == kPopMode) {
        if (modes.ModeTop >= 1) {
            modes.Entries[modes.ModeTop] = 0;
            --modes.ModeTop;
            changed = true;
        }
    } else if (modes.ModeTop < kModeStackEntries - 1) {
        ++modes.ModeTop;
        modes.Entries[modes.ModeTop] = m;
        changed = true;
    } else {
        target.alerts.Beep();  // full: nothing sane can sit above 100 nested modes
    }
    // The refresh runs even when the push or pop was refused, so the caption and panels always
    // match the stack.
    RefreshStatus(modes, target);
    return changed;
}

i16 CurrentMode(const ModeStack& modes) {
    return modes.Entries[modes.ModeTop];
}

std::string_view ModeName(i16 m, Alerts& alerts) {
    // Zero, negative numbers and 27 or above fall outside the table, so entry 0's empty name is
    // never returned.
    if (m >= 1 && m < static_cast<int>(kModeNames.size())) return kModeNames[m];
    alerts.Beep();
    return kUnknownModeName;
}

void RefreshStatus(const ModeStack& modes, StatusTarget target) {
    // One title feeds both the caption and panel 2.
    const std::string title = FileTitle(target.settings.CurrentFile);
    const std::string_view changed = target.figureChanged ? "*" : "";
    target.view.SetCaption(std::string(changed) + "[" + title + "] " +
                           std::string(kProgramCaption));
    target.view.SetPanel(1, ModeName(CurrentMode(modes), target.alerts));
    target.view.SetPanel(2, title);
    target.view.SetPanel(3, target.settings.LocusSW != 0 ? "軌" : "×軌");
}

}  // namespace ov
