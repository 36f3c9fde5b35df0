/*
 * Gives a test a directory of its own under the system's temporary folder, with helpers to write
 * files, list names and read permission bits. The path comes from the running test's name and the
 * process id, so the object must be created while a test runs.
 */
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace mw {

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("mw-store-") + test->test_suite_name() + "-" + test->name() +
                           "-" + std::to_string(getpid());
        // Names of parameterized tests contain slashes, which would turn into nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() / name;
        // Process ids come round again, so a run that was cut short may have left this folder
        // behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    // Children started by AsAnOrdinaryUser leave through _exit, which skips this destructor, so
    // only the parent removes the folder.
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Names in the folder that start with the prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        // Directory iteration has no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};

// The permission bits of a file or folder (0700, 0644...).
inline unsigned FileMode(const std::filesystem::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    // Drops the file type bits, so a regular file's 0100644 becomes 0644.
    return info.st_mode & 0777;
}

}  // namespace mw
