// Finds and loads orvanta-cli's picture module, so that only the commands that write a
// picture load Qt.
#pragma once

#include <string>
#include <vector>

#include "app/cli_render.h"

namespace ov {

// The module's file name.
inline constexpr char kRenderModuleName[] = "orvanta-render.so";

// The folders the module is looked for in, in order: the program's own folder (a build tree)
// and the installed module folder relative to it. Both come from the program's own path as
// the kernel gives it, never from the environment or the command line.
std::vector<std::string> RenderModuleFolders();

// Loads the module once and returns its entry; null, with the reason in why, when no folder
// holds a module that is safe to load (a regular file that only its owner, root or this
// user, may change) or it does not load.
RenderEntry LoadRenderModule(std::string& why);

}  // namespace ov
