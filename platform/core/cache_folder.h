#pragma once
#include <filesystem>
#include <string>

namespace mw {

// Where the game keeps what it can always make again (baked font atlases, navigation meshes):
// MONOWHEEL_CACHE when set (empty: no cache at all), else $XDG_CACHE_HOME/monowheel, else
// ~/.cache/monowheel.
class CacheFolder {
public:
    // Empty when there is no cache.
    static std::filesystem::path Root();
    // The named folder under the root, created; empty when there is no cache or it cannot be written.
    static std::filesystem::path Writable(const std::string& name);
    // Whether the folder exists or could be made, and can be written.
    static bool Usable(const std::filesystem::path& folder);
};

}  // namespace mw
