// The main window's menu tree: entry names, captions, enabled flags and commands, for the
// classic window and for the edit mode.
#include "ui/menu_tree.h"

#include <array>

namespace ov {
namespace {

using C = MenuCommand;

// The edit column: as in the classic window, enabled there with a command of the edit mode, or
// added to the edit mode (such a row's enabled and command columns are false and None).
constexpr EditUse kSame{};
// The row keeps its caption and place, but in the edit window it is enabled and runs this command
// instead of its classic one. For example, mnuNew is a disabled New in the classic window and an
// enabled NewFigure in the edit mode.
constexpr EditUse Enable(C command) {
    return {EditRole::Enables, command};
}
// The row appears only in the edit window; WellFormed requires its classic columns to be false and
// None, so MenuTreeFor can drop it from the classic tree without losing anything.
constexpr EditUse Add(C command) {
    return {EditRole::Adds, command};
}

// clang-format off
constexpr auto kMenuTree = std::to_array<MenuEntry>({
    // name               parent             caption             enabled command        edit mode
    {"mnuFile",           "",                "ﾌｧｲﾙ",             true,  C::Submenu,     kSame},
    {"mnuNew",            "mnuFile",         "新規作成",         false, C::New,         Enable(C::NewFigure)},
    {"mnuLoad",           "mnuFile",         "例の読み込み",     true,  C::Load,        kSame},
    {"mnuSave",           "mnuFile",         "保存",             false, C::Save,        Enable(C::SaveFigure)},
    {"mnuSaveAs",         "mnuFile",         "名前を付けて保存", false, C::None,        Add(C::SaveFigureAs)},
    {"mnuSavePicture",    "mnuFile",         "画像として保存",   false, C::None,        Add(C::SavePicture)},
    {"mnuExit",           "mnuFile",         "終了",             true,  C::Exit,        kSame},
    {"mnuDeform",         "",                "変形",             true,  C::Submenu,     kSame},
    {"mnuDeform1Pt",      "mnuDeform",       "1点を動かす",      true,  C::Deform1Pt,   kSame},
    {"mnuDeformPts",      "mnuDeform",       "複数の点を動かす", false, C::DeformPts,   kSame},
    {"mnuAutoMove",       "mnuDeform",       "自動で動かす",     false, C::None,        Add(C::AutoMove)},
    {"mnuVar",            "mnuDeform",       "変数の値を変える", false, C::None,        Enable(C::ChangeValue)},
    {"mnuConstruction",   "",                "作図(継続)",       false, C::Submenu,     Enable(C::Submenu)},
    {"mnuConstPoint",     "mnuConstruction", "点",               true,  C::None,        Enable(C::ConstructPoint)},
    {"mnuConstLine",      "mnuConstruction", "直線",             true,  C::None,        Enable(C::ConstructLine)},
    {"mnuConst",          "mnuConstruction", "線分",             true,  C::None,        Enable(C::ConstructSegment)},
    {"mnuCOnstHalfLine",  "mnuConstruction", "半直線",           true,  C::None,        Enable(C::ConstructRay)},
    {"mnuConstCircle",    "mnuConstruction", "円",               true,  C::None,        Enable(C::ConstructCircle)},
    {"mnuConstImaginary", "mnuConstruction", "複素数",           true,  C::None,        Enable(C::ConstructComplex)},
    {"mnuConstMeasure",   "mnuConstruction", "測定",             false, C::None,        Add(C::Measure)},
    {"mnuConstCalc",      "mnuConstruction", "計算",             false, C::None,        Add(C::Calculate)},
    {"mnuZom",            "",                "ｽﾞｰﾑ",             true,  C::Submenu,     kSame},
    {"mnuZoomDefault",    "mnuZom",          "標準に戻す",       true,  C::ZoomDefault, kSame},
    {"mnuZoomIn",         "mnuZom",          "* 2",              true,  C::ZoomIn,      kSame},
    {"mnuZoomOut",        "mnuZom",          "/ 2",              true,  C::ZoomOut,     kSame},
    {"mnuLocus",          "",                "軌跡",             true,  C::Submenu,     kSame},
    {"mnuLocusSW",        "mnuLocus",        "On/Off",           true,  C::Submenu,     kSame},
    {"mnuLocusOn",        "mnuLocusSW",      "On",               true,  C::LocusOn,     kSame},
    {"mnuLocusOff",       "mnuLocusSW",      "Off",              true,  C::LocusOff,    kSame},
    {"mnuLocusReset",     "mnuLocus",        "消去",             true,  C::LocusReset,  kSame},
    {"mnuLocusSet",       "mnuLocus",        "設定",             false, C::None,        kSame},
    {"mnuOption",         "",                "ｵﾌﾟｼｮﾝ",           true,  C::Submenu,     kSame},
    {"mnuWidth",          "mnuOption",       "線の幅",           true,  C::Width,       kSame},
    {"mnuFont",           "mnuOption",       "字の大きさ",       true,  C::Font,        kSame},
    {"mnuKeta",           "mnuOption",       "測定値の桁数",     true,  C::Keta,        kSame},
    {"mnuEdit",           "",                "編集",             false, C::None,        Enable(C::Submenu)},
    {"mnuUndo",           "mnuEdit",         "元に戻す",         false, C::None,        Add(C::Undo), "Ctrl+Z"},
    {"mnuRedo",           "mnuEdit",         "やり直し",         false, C::None,        Add(C::Redo), "Ctrl+Y"},
    {"mnuDeleteStep",     "mnuEdit",         "最後の手順を削除", false, C::None,        Add(C::DeleteLastStep)},
    {"mnuRename",         "mnuEdit",         "名前を変える",     false, C::None,        Add(C::Rename)},
    {"mnuRecolor",        "mnuEdit",         "色を変える",       false, C::None,        Add(C::Recolor)},
    {"mnuRemark",         "mnuEdit",         "印を変える",       false, C::None,        Add(C::Remark)},
    {"mnuMovable",        "mnuEdit",         "動かせる点にする / 固定する", false, C::None, Add(C::ToggleMovable)},
    {"mnuShowNames",      "mnuEdit",         "名前を表示",       false, C::None,        Add(C::ToggleNames)},
    {"mnuHelp",           "",                "ﾍﾙﾌﾟ",             true,  C::Submenu,     kSame},
    {"mnuVersion",        "mnuHelp",         "ﾊﾞｰｼﾞｮﾝ",          true,  C::Version,     kSame},
});
// clang-format on

constexpr int IndexOf(std::string_view name) {
    // This is a linear scan, kept constexpr so the static_assert can use it. It returns the first
    // row with the name, which is what lets WellFormed catch duplicates.
    for (int i = 0; i < static_cast<int>(kMenuTree.size()); ++i)
        if (kMenuTree[i].name == name) return i;
    // A name missing from the table, such as a misspelled parent, gives -1, which WellFormed
    // rejects.
    return -1;
}

// Names are unique; a parent comes first and is a submenu in every window that shows the child;
// a row the edit mode adds leaves the classic columns empty.
constexpr bool WellFormed() {
    for (int i = 0; i < static_cast<int>(kMenuTree.size()); ++i) {
        const MenuEntry& e = kMenuTree[i];
        // If row i repeats an earlier name, IndexOf finds the earlier row and the index differs
        // from i.
        if (IndexOf(e.name) != i) return false;
        const bool added = e.edit.role == EditRole::Adds;
        if (added && (e.enabled || e.command != C::None)) return false;
        // A menu-bar entry has no parent to check.
        if (e.parent.empty()) continue;
        const int p = IndexOf(e.parent);
        // The parent must exist and come earlier, so that BuildMenus, walking in display order,
        // has already made the parent's QMenu by the time it reaches the child.
        if (p < 0 || p >= i) return false;
        const MenuEntry& parent = kMenuTree[p];
        // A row shown in the classic window needs a parent that is also shown there and is a
        // submenu there. mnuConstruction passes this check even though it is disabled, because its
        // classic command is Submenu.
        if (!added && (parent.edit.role == EditRole::Adds || parent.command != C::Submenu))
            return false;
        // This is the parent's command in the edit window: a Same row keeps its classic command,
        // while Enables and Adds replace it. mnuEdit is None in the classic window and Submenu in
        // the edit mode, so its Adds children pass here, and the classic check above is skipped
        // for them.
        const C parentInEdit =
            parent.edit.role == EditRole::Same ? parent.command : parent.edit.command;
        if (parentInEdit != C::Submenu) return false;
    }
    return true;
}
// Any bad row stops the build rather than producing a broken menu at run time.
static_assert(WellFormed(), "menu rows: unique names, parents first, added rows whole");

}  // namespace

// These are the raw rows with the edit column not yet folded in.
std::span<const MenuEntry> MenuTree() {
    return kMenuTree;
}

std::vector<MenuEntry> MenuTreeFor(WindowKind window) {
    std::vector<MenuEntry> rows;
    rows.reserve(kMenuTree.size());
    // Each row is a copy, so folding the edit column never touches the constexpr table.
    for (MenuEntry e : kMenuTree) {
        // In the edit window, every Enables or Adds row becomes enabled and runs its edit command.
        // For example, mnuSaveAs becomes an enabled SaveFigureAs, while Same rows keep their
        // classic columns.
        if (window == WindowKind::Edit && e.edit.role != EditRole::Same) {
            e.enabled = true;
            e.command = e.edit.command;
        } else if (e.edit.role == EditRole::Adds) {
            continue;
        }
        // Resetting the edit column to Same marks the row as already folded, so a caller reads
        // only enabled and command.
        e.edit = kSame;
        rows.push_back(e);
    }
    return rows;
}

}  // namespace ov
