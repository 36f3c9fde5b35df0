#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace mw::test {

// The game's assets in folder/assets: every file linked from the game's folder, but the replaced
// ones (paths relative to the assets folder), which link to the given files.
inline std::string LinkedAssets(const std::filesystem::path& folder,
                                const std::map<std::filesystem::path, std::filesystem::path>& replaced) {
    namespace fs = std::filesystem;
    fs::path game = MW_TEST_ASSET_DIR;
    fs::path assets = folder / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        fs::path relative = fs::relative(entry.path(), game);
        if (entry.is_directory()) {
            fs::create_directories(assets / relative);
            continue;
        }
        auto replacement = replaced.find(relative);
        fs::create_directories((assets / relative).parent_path());
        fs::create_symlink(replacement == replaced.end() ? entry.path() : replacement->second, assets / relative);
    }
    return assets.string();
}

}  // namespace mw::test
