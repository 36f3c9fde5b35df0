/*
 * Works out which folder holds the saves and creates the missing parts of it from the top down.
 * Locate only names the folder; Prepare calls it and then goes to the disk. Both report failure by
 * throwing.
 */
#include "platform/store/save_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace mw {

namespace fs = std::filesystem;

namespace {
constexpr const char* kGameFolder = "monowheel";

// An unset variable becomes an empty string, since a std::string must not be built from a null
// pointer.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

[[noreturn]] void Fail(const fs::path& folder, const std::string& why) {
    throw std::runtime_error("cannot create the save folder " + folder.string() + ": " + why);
}

void CreateOwnerOnly(const fs::path& part, const fs::path& folder) {
    if (mkdir(part.c_str(), 0700) == 0) {
        chmod(part.c_str(), 0700);  // whatever the umask
        return;
    }
    // Kept at once, because the calls below may overwrite errno.
    int error = errno;
    std::error_code ignored;
    // Another process may have created the folder since Prepare looked; that is as good as
    // creating it here.
    if (error == EEXIST && fs::is_directory(part, ignored)) return;
    Fail(folder, part == folder ? std::strerror(error) : part.string() + ": " + std::strerror(error));
}
}  // namespace

fs::path SaveFolder::Locate(const std::string& saveDirOption) {
    if (!saveDirOption.empty()) return saveDirOption;
    fs::path dataHome = Environment("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (!dataHome.is_absolute()) {
        // An unset XDG_DATA_HOME ends up here too, as an empty path is not absolute.
        std::string home = Environment("HOME");
        if (home.empty()) {
            throw std::runtime_error("no save folder: neither XDG_DATA_HOME nor HOME is set (use --save-dir)");
        }
        dataHome = fs::path(home) / ".local" / "share";
    }
    return dataHome / kGameFolder;
}

fs::path SaveFolder::Prepare(const std::string& saveDirOption) {
    fs::path folder = Locate(saveDirOption);
    fs::path part;
    // mkdir makes one level at a time, so "/home/ann/saves" is handled as "/", "/home",
    // "/home/ann" and then the whole path.
    for (const fs::path& element : folder) {
        part /= element;
        std::error_code error;
        fs::file_status status = fs::status(part, error);
        if (fs::is_directory(status)) continue;
        if (fs::exists(status)) Fail(folder, part.string() + " is not a folder");
        CreateOwnerOnly(part, folder);
    }
    return folder;
}

}  // namespace mw
