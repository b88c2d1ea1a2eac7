// Where the file dialogs start, which files they offer, and the extension a saved name gets.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace ov {

// The dialog's filters, in the order offered; a toolkit joins them as it needs.
inline constexpr const char* kConstructionFilter = "作図ファイル (*.ovw)";
inline constexpr const char* kAllFilesFilter = "すべてのファイル (*)";
// The extension of construction files, without its dot.
inline constexpr const char* kConstructionExtension = "ovw";

struct OpenDialogSetup {
    std::filesystem::path startFolder;  // empty: the toolkit's own choice
    std::vector<std::string> filters;
};

// The first candidate that is an existing folder, or empty. A relative candidate is taken
// from base, and skipped when base is empty.
std::filesystem::path FirstFolder(const std::filesystem::path& base,
                                  std::span<const std::filesystem::path> candidates);

// The examples folder for a program in exeDir: the installed one beside its share folder,
// else the source tree's (the build tree's programs), else none.
std::filesystem::path ExamplesFolder(const std::filesystem::path& exeDir);

// The load command's dialog: in the examples folder, showing construction files first.
OpenDialogSetup ConstructionOpenDialog(const std::filesystem::path& exeDir);

// A name chosen in the save dialog with ".ovw" added when its file name has no extension
// ("図1" becomes "図1.ovw"; "図1.txt" and "図1.ovw" stay).
std::string WithConstructionExtension(const std::string& path);

}  // namespace ov
