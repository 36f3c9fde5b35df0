/*
 * Numbers classes from 0 in order of first request and adds an empty answer row for each new one.
 */
#include "platform/core/class_relations.h"

namespace mw {

ClassRelations& ClassRelations::Get() {
    static ClassRelations relations;
    return relations;
}

int ClassRelations::IdOf(const std::type_info& type) {
    // The size is taken before the insertion, so the new id equals the index of the row added
    // next.
    auto [it, added] = ids_.try_emplace(std::type_index(type), static_cast<int>(ids_.size()));
    if (added) answers_.emplace_back();
    return it->second;
}

}  // namespace mw
