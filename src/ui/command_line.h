// The window program's command line: an optional construction file, --edit, --help and
// --version.
#pragma once

#include <span>
#include <string>

namespace ov {

// Exit status for a command line the program does not take.
inline constexpr int kExitUsage = 2;

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::string file;   // Run: the file to load, its bytes as given; empty for none
    bool edit = false;  // Run: the edit mode instead of the classic window
    std::string error;  // Error: what is wrong, in Japanese
};

// args without the program's name. "--" ends the options, so a file may start with "-".
CommandLine ParseCommandLine(std::span<const std::string> args);

// What --help prints, and the line an error is followed by.
extern const char kWindowHelp[];
extern const char kWindowUsageHint[];

}  // namespace ov
