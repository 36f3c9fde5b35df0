/*
 * Keeps integer settings as typed text rows: SetInt formats the number and GetInt parses it,
 * falling back to its default when Load finds no usable row.
 */
#include "platform/store/stored_settings.h"

#include "platform/store/save_value_text.h"

namespace mw {

StoredSettings::StoredSettings(const std::filesystem::path& saveFolder)
    : file_(saveFolder / kFileName) {}

int StoredSettings::GetInt(const std::string& key, int defaultValue) const {
    return file_.Load(key, SaveValueText::kInt, defaultValue, &SaveValueText::ParseInt);
}

void StoredSettings::SetInt(const std::string& key, int value) {
    file_.Put(key, SaveValueText::kInt, SaveValueText::FormatInt(value));
}

// Checks no type, so GetInt may still return the default for such a key.
bool StoredSettings::HasKey(const std::string& key) const { return file_.Find(key).has_value(); }

void StoredSettings::DeleteKey(const std::string& key) { file_.Remove(key); }

}  // namespace mw
