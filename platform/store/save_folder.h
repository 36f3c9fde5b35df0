#pragma once
#include <filesystem>
#include <string>

namespace mw {

// Where the save store and the stored settings live: the --save-dir option if
// given, else $XDG_DATA_HOME/monowheel, else ~/.local/share/monowheel.
class SaveFolder {
public:
    // Throws std::runtime_error when no folder can be named (no HOME).
    static std::filesystem::path Locate(const std::string& saveDirOption);
    // Locates the folder and creates what is missing of it, owner-only (0700).
    // An existing folder is used as it is. Throws std::runtime_error naming
    // the path when it cannot be created or is not a folder.
    static std::filesystem::path Prepare(const std::string& saveDirOption);
};

}  // namespace mw
