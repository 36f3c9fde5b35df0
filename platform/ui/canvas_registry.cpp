/*
 * Yields the canvases to draw, in order, in two stages. The roots sorted by scene position are
 * cached, since that means walking the hierarchy; the enabled filter and the draw order are
 * applied afresh on each request, so changes to sortingOrder or renderMode need no notice.
 */
#include "platform/ui/canvas_registry.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"

namespace mw {
namespace {

// Where an object stands in a depth-first walk of the scene: its root's index, then each sibling index.
std::vector<int> HierarchyPosition(const Scene& scene, const GameObject& object) {
    std::vector<int> position;
    const Transform* t = object.transform();
    for (; t->parent(); t = t->parent()) position.push_back(t->GetSiblingIndex());
    position.push_back(scene.RootIndexOf(t->gameObject()));
    // The walk climbs from the object to its root, so indices 3, 0, 2 become {2, 0, 3}, root
    // first.
    std::reverse(position.begin(), position.end());
    return position;
}

bool DrawsBefore(const Canvas& a, const Canvas& b) {
    bool aWorld = a.renderMode == Canvas::RenderMode::WorldSpace;
    bool bWorld = b.renderMode == Canvas::RenderMode::WorldSpace;
    // The render mode outranks sortingOrder: a world canvas with order 10 still draws before a
    // screen canvas with order 0.
    if (aWorld != bWorld) return aWorld;
    return a.sortingOrder < b.sortingOrder;
}

}  // namespace

void CanvasRegistry::Add(Canvas* canvas) {
    if (std::find(members_.begin(), members_.end(), canvas) == members_.end()) members_.emplace_back(canvas);
    rootsStale_ = true;
}

void CanvasRegistry::Remove(Canvas* canvas) {
    // Also sweeps out members whose canvas no longer exists.
    std::erase_if(members_, [&](const Ref<Canvas>& member) { return !member || member.get() == canvas; });
    rootsStale_ = true;
}

const std::vector<Canvas*>& CanvasRegistry::RootsInSceneOrder() {
    if (!rootsStale_ && rootsVersion_ == scene_.hierarchyVersion()) return roots_;
    std::vector<std::pair<std::vector<int>, Canvas*>> placed;
    for (const Ref<Canvas>& member : members_)
        if (member && member->isRootCanvas()) placed.emplace_back(HierarchyPosition(scene_, *member->gameObject()), member.get());
    // Vectors compare element by element and a prefix sorts first, so {2} comes before {2, 0}, and
    // that before {2, 1}.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    roots_.clear();
    for (const auto& [position, canvas] : placed) roots_.push_back(canvas);
    rootsVersion_ = scene_.hierarchyVersion();
    rootsStale_ = false;
    return roots_;
}

void CanvasRegistry::RootCanvases(std::vector<Canvas*>& canvases) {
    canvases.clear();
    for (Canvas* canvas : RootsInSceneOrder())
        if (canvas->isActiveAndEnabled()) canvases.push_back(canvas);
    // A stable insertion sort: a handful of canvases, and no buffer to allocate every frame.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t k = i; k > 0 && DrawsBefore(*canvases[k], *canvases[k - 1]); --k) std::swap(canvases[k], canvases[k - 1]);
}

}  // namespace mw
