#pragma once
#include <string>
#include <vector>

#include "platform/store/save_store.h"

namespace mw {

// Every entry of the store as "key value", sorted by key.
inline std::vector<std::string> EntryLines(const SaveStore& store) {
    std::vector<std::string> lines;
    for (const StoredEntry& entry : store.Entries()) lines.push_back(entry.key + " " + entry.value);
    return lines;
}

}  // namespace mw
