// The main window's menu tree: entry names, captions, enabled flags and commands.
#pragma once

#include <span>
#include <string_view>

namespace ov {

enum class MenuCommand {
    Submenu,  // opens its children
    None,     // does nothing when chosen
    New,
    Load,
    Save,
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
};

struct MenuEntry {
    std::string_view name;    // object name of the entry
    std::string_view parent;  // empty for the menu bar
    std::string_view caption;
    bool enabled;
    MenuCommand command;
};

// In display order; a parent comes before its children.
std::span<const MenuEntry> MenuTree();

}  // namespace ov
