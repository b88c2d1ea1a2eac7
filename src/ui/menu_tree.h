// The main window's menu tree: entry names, captions, enabled flags and commands, for the
// classic window and for the edit mode.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace ov {

enum class MenuCommand {
    Submenu,  // opens its children
    None,     // does nothing when chosen
    New,
    Load,
    Save,  // the classic window's: the save dialog only
    Exit,
    Deform1Pt,
    DeformPts,
    ZoomDefault,
    ZoomIn,
    ZoomOut,
    LocusOn,
    LocusOff,
    LocusReset,
    Width,
    Font,
    Keta,
    Version,
    // The edit mode's own commands.
    SaveFigure,    // "保存": to the current file, asking for a name when there is none
    SaveFigureAs,  // "名前を付けて保存": always asks for the name
    AutoMove,      // "自動で動かす": the chosen point moves by itself until Escape
    SavePicture,   // "画像として保存": what the drawing area shows as PNG, SVG, PDF or GIF
    NewFigure,     // "新規作成": the empty figure, asking first about unsaved changes
    ConstructPoint,
    ConstructLine,
    ConstructSegment,
    ConstructRay,
    ConstructCircle,
    ConstructComplex,
    Measure,
    Calculate,
    ChangeValue,  // "変数の値を変える"
    Undo,
    Redo,
    DeleteLastStep,
    Rename,
    Recolor,
    Remark,
    ToggleMovable,
    ToggleNames,
};

// The window a menu tree is built for: the classic one (`orvanta [FILE]`) or the edit mode
// (`orvanta --edit [FILE]`), which enables and adds the commands that make and keep figures.
enum class WindowKind { Classic, Edit };

// What the edit mode does with an entry.
enum class EditRole : unsigned char {
    Same,     // shown, enabled and run as in the classic window
    Enables,  // enabled, running the edit command
    Adds,     // only in the edit mode, enabled, running the edit command
};

struct EditUse {
    EditRole role = EditRole::Same;
    MenuCommand command = MenuCommand::None;  // for Enables and Adds
};

struct MenuEntry {
    std::string_view name;    // object name of the entry
    std::string_view parent;  // empty for the menu bar
    std::string_view caption;
    bool enabled;         // in the classic window
    MenuCommand command;  // in the classic window
    EditUse edit;
    std::string_view shortcut{};  // a key sequence in the toolkit's portable text form
};

// Every entry of both windows, in display order; a parent comes before its children.
std::span<const MenuEntry> MenuTree();

// The entries as the given window shows them, in display order: the edit column folded into
// enabled and command (and left at Same).
std::vector<MenuEntry> MenuTreeFor(WindowKind window);

}  // namespace ov
