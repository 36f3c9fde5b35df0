#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace mw {

class GameObject;
class Scene;

// The scene's objects of one tag (as Scene::FindWithTag gives them) with the named children that
// show their state (as Transform::Find gives them). Both answers stand while the scene's hierarchy
// version does (tags and names are given as objects are made), so the scene is searched again only
// after it changed.
class TaggedObjects {
public:
    struct Found {
        Ref<GameObject> object;
        std::vector<Ref<GameObject>> parts;  // in the order of the names; null where there is none
    };

    TaggedObjects(std::string tag, std::vector<std::string> partNames);

    // Forgets the last search (a new scene).
    void Clear();
    // The tagged objects now.
    const std::vector<Found>& Search(const Scene& scene);
    // Those of the last search, their parts as they are now.
    const std::vector<Found>& Follow(const Scene& scene);

private:
    void FindParts(Found& found) const;

    std::string tag_;
    std::vector<std::string> partNames_;
    std::vector<Found> found_;
    bool searched_ = false;
    uint64_t searchVersion_ = 0;
    uint64_t partsVersion_ = 0;
};

}  // namespace mw
