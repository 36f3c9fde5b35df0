#pragma once
#include <filesystem>
#include <string>

#include "platform/store/sqlite_key_value_file.h"

namespace mw {

// The engine's stored integer settings ("Quality", "MobileControlsIndex"...),
// in their own file "settings.db" beside the save store, with the same
// durability and recovery.
class StoredSettings {
public:
    static constexpr const char* kFileName = "settings.db";

    explicit StoredSettings(const std::filesystem::path& saveFolder);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    const std::filesystem::path& filePath() const { return file_.path(); }

private:
    SqliteKeyValueFile file_;
};

}  // namespace mw
