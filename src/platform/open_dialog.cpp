// Where the file dialogs start, which files they offer, and the extension a saved name gets.
#include "platform/open_dialog.h"

#include <system_error>

// Set by the build: the examples as installed, relative to the programs' folder, and the
// source tree's examples.
#ifndef ORVANTA_INSTALLED_EXAMPLES
#define ORVANTA_INSTALLED_EXAMPLES "../share/orvanta/examples"
#endif
#ifndef ORVANTA_SOURCE_EXAMPLES
#define ORVANTA_SOURCE_EXAMPLES ""
#endif

namespace ov {

std::filesystem::path FirstFolder(const std::filesystem::path& base,
                                  std::span<const std::filesystem::path> candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        // Without a base a relative candidate would follow the working folder.
        if (candidate.empty() || (base.empty() && candidate.is_relative())) continue;
        const std::filesystem::path folder = (base / candidate).lexically_normal();
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec)) return folder;
    }
    return {};
}

std::filesystem::path ExamplesFolder(const std::filesystem::path& exeDir) {
    const std::filesystem::path candidates[] = {ORVANTA_INSTALLED_EXAMPLES,
                                                ORVANTA_SOURCE_EXAMPLES};
    return FirstFolder(exeDir, candidates);
}

OpenDialogSetup ConstructionOpenDialog(const std::filesystem::path& exeDir) {
    return {ExamplesFolder(exeDir), {kConstructionFilter, kAllFilesFilter}};
}

std::string WithConstructionExtension(const std::string& path) {
    const std::filesystem::path name = std::filesystem::path(path).filename();
    // A name that ends in a separator names no file; the writer refuses it as it is.
    if (name.empty() || name.has_extension()) return path;
    return path + "." + kConstructionExtension;
}

}  // namespace ov
