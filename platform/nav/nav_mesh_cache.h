#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// Built navigation meshes on disk, one file per layout: NAME-KEY.navmesh, where KEY is the hash of the
// layout's geometry and the build settings. A changed layout has another key and is built again.
class NavMeshCache {
public:
    // An empty folder keeps nothing.
    explicit NavMeshCache(std::filesystem::path folder = {});

    // The game's cache: the folder MONOWHEEL_NAV_CACHE names (set but empty: none), else "navmesh"
    // beside the asset folder when that can be written, else the user's cache folder ($XDG_CACHE_HOME
    // or ~/.cache, then monowheel/navmesh); empty when none can be.
    static std::filesystem::path DefaultFolder(const std::filesystem::path& assetDir);

    const std::filesystem::path& folder() const { return folder_; }
    bool enabled() const { return !folder_.empty(); }
    std::filesystem::path FileFor(const std::string& name, uint64_t key) const;

    // The stored mesh data for the key; nothing when absent. A damaged file is reported in error.
    std::optional<std::vector<uint8_t>> Load(const std::string& name, uint64_t key, std::string& error) const;
    // Writes the file whole (a temporary file renamed into place); false with the reason in error.
    bool Store(const std::string& name, uint64_t key, const std::vector<uint8_t>& data, std::string& error) const;

private:
    std::filesystem::path folder_;
};

}  // namespace mw
