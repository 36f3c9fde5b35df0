#include "platform/store/save_group.h"

#include "platform/store/save_system.h"

namespace mw {

SaveGroup::SaveGroup() : SaveGroup(SaveSystem::Store()) {}

SaveGroup::SaveGroup(SaveStore& store) : store_(&store) { store_->file_.BeginGroup(); }

SaveGroup::~SaveGroup() {
    if (store_) store_->file_.EndGroup(false);
}

void SaveGroup::Commit() {
    if (!store_) return;
    store_->file_.EndGroup(true);
    store_ = nullptr;
}

}  // namespace mw
