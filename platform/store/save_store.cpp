/*
 * Pairs each C++ type with a type name and a text form, and leaves storage to the key-value file.
 * Saving formats the value and puts it; loading hands over the expected type name, the default and
 * the matching parser. The argument's static type picks the overload, so a key should be loaded
 * with the type it was saved with.
 */
#include "platform/store/save_store.h"

namespace mw {

SaveStore::SaveStore(const std::filesystem::path& saveFolder) : file_(saveFolder / kFileName) {}

void SaveStore::Save(const std::string& key, int value) {
    file_.Put(key, SaveValueText::kInt, SaveValueText::FormatInt(value));
}

void SaveStore::Save(const std::string& key, bool value) {
    file_.Put(key, SaveValueText::kBool, SaveValueText::FormatBool(value));
}

void SaveStore::Save(const std::string& key, float value) {
    file_.Put(key, SaveValueText::kFloat, SaveValueText::FormatFloat(value));
}

void SaveStore::Save(const std::string& key, const std::vector<int>& values) {
    file_.Put(key, SaveValueText::kList, SaveValueText::FormatList(values));
}

int SaveStore::Load(const std::string& key, int defaultValue) const {
    // An entry saved as an enum counts as another type here, although its text is an int too.
    return file_.Load(key, SaveValueText::kInt, defaultValue, &SaveValueText::ParseInt);
}

bool SaveStore::Load(const std::string& key, bool defaultValue) const {
    return file_.Load(key, SaveValueText::kBool, defaultValue, &SaveValueText::ParseBool);
}

float SaveStore::Load(const std::string& key, float defaultValue) const {
    return file_.Load(key, SaveValueText::kFloat, defaultValue, &SaveValueText::ParseFloat);
}

std::vector<int> SaveStore::Load(const std::string& key, const std::vector<int>& defaultValue) const {
    return file_.Load(key, SaveValueText::kList, defaultValue, &SaveValueText::ParseList);
}

// Whether anything was removed is not passed on; callers that need to know ask Has first.
void SaveStore::Delete(const std::string& key) { file_.Remove(key); }

bool SaveStore::Has(const std::string& key) const { return file_.Find(key).has_value(); }

std::optional<StoredEntry> SaveStore::Find(const std::string& key) const { return file_.Find(key); }

std::vector<StoredEntry> SaveStore::Entries() const { return file_.Entries(); }

std::filesystem::path SaveStore::Reset() { return file_.Reset(); }

}  // namespace mw
