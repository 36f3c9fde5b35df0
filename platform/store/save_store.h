#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/store/save_value_text.h"
#include "platform/store/sqlite_key_value_file.h"

namespace mw {

// The game's typed save store: one file "save.db" in the save folder.
// Every Save is committed when it returns (a killed game keeps it) and true
// when it reached the file; see SqliteKeyValueFile for what happens when it
// cannot. Load returns the default when the key was never saved, or (with one
// warning) when it holds another type. Values are never checked for game
// meaning. Keys are not empty and hold no spaces or control characters.
class SaveStore {
public:
    static constexpr const char* kFileName = "save.db";

    explicit SaveStore(const std::filesystem::path& saveFolder);

    bool Save(const std::string& key, int value);
    bool Save(const std::string& key, bool value);
    bool Save(const std::string& key, float value);
    bool Save(const std::string& key, const std::vector<int>& values);
    bool Save(const std::string& key, const char* value) = delete;  // would turn into a bool
    // Enumerations keep their underlying int under the type "enum".
    template <class E>
        requires std::is_enum_v<E>
    bool Save(const std::string& key, E value) {
        static_assert(sizeof(std::underlying_type_t<E>) <= sizeof(int));
        return file_.Put(key, SaveValueText::kEnum, SaveValueText::FormatInt(static_cast<int>(value)));
    }

    int Load(const std::string& key, int defaultValue) const;
    bool Load(const std::string& key, bool defaultValue) const;
    float Load(const std::string& key, float defaultValue) const;
    std::vector<int> Load(const std::string& key, const std::vector<int>& defaultValue) const;
    template <class E>
        requires std::is_enum_v<E>
    E Load(const std::string& key, E defaultValue) const {
        int stored = file_.Load(key, SaveValueText::kEnum, static_cast<int>(defaultValue),
                                &SaveValueText::ParseInt);
        return static_cast<E>(stored);
    }

    bool Delete(const std::string& key);
    bool Has(const std::string& key) const;
    std::optional<StoredEntry> Find(const std::string& key) const;
    // Every entry (key, type name, value text), sorted by key.
    std::vector<StoredEntry> Entries() const;
    // Empties the store after keeping a dated copy of the file; returns the
    // copy's path (empty when nothing could be copied, and then nothing is
    // emptied).
    std::filesystem::path Reset();

    const std::filesystem::path& filePath() const { return file_.path(); }
    // False when the file could not be opened at all; problem() says why.
    bool opened() const { return file_.opened(); }
    // False while the file refuses writes; problem() says why.
    bool writable() const { return file_.writable(); }
    const std::string& problem() const { return file_.problem(); }
    static bool IsValidKey(std::string_view key) { return SqliteKeyValueFile::IsValidKey(key); }

private:
    friend class SaveGroup;

    SqliteKeyValueFile file_;
};

}  // namespace mw
