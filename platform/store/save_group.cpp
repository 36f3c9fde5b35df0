/*
 * Pairs the BeginGroup in the constructor with exactly one EndGroup, from Commit or from the
 * destructor.
 */
#include "platform/store/save_group.h"

#include <utility>

#include "platform/store/save_system.h"

namespace mw {

SaveGroup::SaveGroup() : SaveGroup(SaveSystem::Store()) {}

SaveGroup::SaveGroup(SaveStore& store) : store_(&store) { store_->file_.BeginGroup(); }

SaveGroup::~SaveGroup() {
    if (store_) store_->file_.EndGroup(false);
}

bool SaveGroup::Commit() {
    if (!store_) return false;
    // Cleared first, so the destructor does not end the group again.
    SaveStore* store = std::exchange(store_, nullptr);
    return store->file_.EndGroup(true);
}

}  // namespace mw
