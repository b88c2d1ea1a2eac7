// Loading the picture module with dlopen, from an absolute path only, so that no library
// search path is consulted for it.
#include "app/render_module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace ov {

namespace {

namespace fs = std::filesystem;

// Only root or the user running the program may own it, and nobody else may write to it
// (a group-writable folder is common under umask 002, so only the world's write bit refuses).
bool SafeToLoad(const fs::path& path, bool folder) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) return false;
    if (st.st_uid != 0 && st.st_uid != geteuid()) return false;
    return (st.st_mode & S_IWOTH) == 0;
}

}  // namespace

std::vector<std::string> RenderModuleFolders() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec || !program.is_absolute()) return {};
    const fs::path here = program.parent_path();
    return {here.string(), (here / ORVANTA_INSTALLED_MODULES).lexically_normal().string()};
}

RenderEntry LoadRenderModule(std::string& why) {
    static RenderEntry entry = nullptr;
    if (entry) return entry;
    const std::vector<std::string> folders = RenderModuleFolders();
    if (folders.empty()) {
        why = "the program's own path is not known";
        return nullptr;
    }
    why = std::string(kRenderModuleName) + " is not in " + folders[0];
    for (std::size_t i = 1; i < folders.size(); ++i)
        why += (i + 1 == folders.size() ? " or " : ", ") + folders[i];
    for (const std::string& folder : folders) {
        const fs::path path = fs::path(folder) / kRenderModuleName;
        if (!fs::exists(path)) continue;
        if (!SafeToLoad(path, false) || !SafeToLoad(folder, true)) {
            why = path.string() + " is not loaded: anyone may change it";
            return nullptr;
        }
        // Resolved in full now, so that a broken module fails here rather than mid-picture.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();
            return nullptr;
        }
        entry = reinterpret_cast<RenderEntry>(dlsym(module, kRenderEntryName));
        if (!entry) why = path.string() + " has no entry " + kRenderEntryName;
        return entry;
    }
    return nullptr;
}

}  // namespace ov
