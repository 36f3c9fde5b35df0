/*
 * Turns typed values into a type name and a text for the key-value file, and back on loading. Load
 * compares the type name, so a key must be read with the type it was saved as; otherwise the
 * default comes back. Grouping, held-back writes and error reports live in file_.
 */
#include "platform/store/save_store.h"

namespace mw {

SaveStore::SaveStore(const std::filesystem::path& saveFolder) : file_(saveFolder / kFileName) {}

bool SaveStore::Save(const std::string& key, int value) {
    return file_.Put(key, SaveValueText::kInt, SaveValueText::FormatInt(value));
}

bool SaveStore::Save(const std::string& key, bool value) {
    return file_.Put(key, SaveValueText::kBool, SaveValueText::FormatBool(value));
}

bool SaveStore::Save(const std::string& key, float value) {
    return file_.Put(key, SaveValueText::kFloat, SaveValueText::FormatFloat(value));
}

// An empty list still makes an entry, with empty text, so Has finds it.
bool SaveStore::Save(const std::string& key, const std::vector<int>& values) {
    return file_.Put(key, SaveValueText::kList, SaveValueText::FormatList(values));
}

// A value saved as an enum does not load here: enum and int are different type names although both
// hold the text of an int.
int SaveStore::Load(const std::string& key, int defaultValue) const {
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

// True says the removal was taken, not that the key existed.
bool SaveStore::Delete(const std::string& key) { return file_.Remove(key); }

bool SaveStore::Has(const std::string& key) const { return file_.Find(key).has_value(); }

std::optional<StoredEntry> SaveStore::Find(const std::string& key) const { return file_.Find(key); }

std::vector<StoredEntry> SaveStore::Entries() const { return file_.Entries(); }

std::filesystem::path SaveStore::Reset() { return file_.Reset(); }

}  // namespace mw
