/*
 * Chooses the cache's root from the environment and hands out folders below it. An empty path
 * means no cache throughout, and callers must test for it.
 */
#include "platform/core/cache_folder.h"

#include <unistd.h>

#include <cstdlib>

namespace mw {

namespace fs = std::filesystem;

fs::path CacheFolder::Root() {
    if (const char* chosen = std::getenv("MONOWHEEL_CACHE")) return *chosen ? fs::path(chosen) : fs::path();
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is passed over and HOME is tried instead.
    if (cacheHome && fs::path(cacheHome).is_absolute()) return fs::path(cacheHome) / "monowheel";
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) / ".cache" / "monowheel" : fs::path();
}

fs::path CacheFolder::Writable(const std::string& name) {
    fs::path root = Root();
    if (root.empty()) return {};
    fs::path folder = root / name;
    return Usable(folder) ? folder : fs::path();
}

bool CacheFolder::Usable(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // Decides by the folder's actual state; the error from creating it is not looked at.
    return fs::is_directory(folder, error) && access(folder.c_str(), W_OK) == 0;
}

}  // namespace mw
