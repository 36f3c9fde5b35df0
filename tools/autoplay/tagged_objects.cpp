/*
 * Caches the objects of one tag and their named children, using the scene's hierarchy version to
 * tell when the answers are stale. The list and the parts carry separate versions, because Follow
 * renews the parts of the objects already held without looking for new ones.
 */
#include "tools/autoplay/tagged_objects.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace mw {

TaggedObjects::TaggedObjects(std::string tag, std::vector<std::string> partNames)
    : tag_(std::move(tag)), partNames_(std::move(partNames)) {}

void TaggedObjects::Clear() {
    found_.clear();
    searched_ = false;
}

const std::vector<TaggedObjects::Found>& TaggedObjects::Search(const Scene& scene) {
    if (searched_ && searchVersion_ == scene.hierarchyVersion()) return Follow(scene);
    found_.clear();
    for (GameObject* object : scene.FindWithTag(tag_)) {
        found_.push_back({object, {}});
        FindParts(found_.back());
    }
    searched_ = true;
    // The parts were just found too, so both versions are stamped and a Follow at this version
    // returns at once.
    searchVersion_ = partsVersion_ = scene.hierarchyVersion();
    return found_;
}

const std::vector<TaggedObjects::Found>& TaggedObjects::Follow(const Scene& scene) {
    if (partsVersion_ == scene.hierarchyVersion()) return found_;
    for (Found& found : found_) FindParts(found);
    // searchVersion_ stays behind on purpose: the next Search must still look for new objects.
    partsVersion_ = scene.hierarchyVersion();
    return found_;
}

void TaggedObjects::FindParts(Found& found) const {
    found.parts.clear();
    for (const std::string& name : partNames_) {
        Transform* part = found.object ? found.object->transform()->Find(name) : nullptr;
        // A missing part is stored as null so that indexes keep matching partNames_.
        found.parts.emplace_back(part ? part->gameObject() : nullptr);
    }
}

}  // namespace mw
