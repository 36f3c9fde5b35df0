#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene_world.h"

namespace mw {

class Canvas;

// The enabled canvases of one scene: canvases join when enabled and leave when disabled, so the
// widgets are never found by searching the scene.
class CanvasRegistry : public SceneWorld {
public:
    explicit CanvasRegistry(Scene& scene) : scene_(scene) {}

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // The enabled root canvases, world canvases first, then by sortingOrder, then in scene order.
    void RootCanvases(std::vector<Canvas*>& canvases);

private:
    // Root canvases in scene order, found again only when the hierarchy changed.
    const std::vector<Canvas*>& RootsInSceneOrder();

    Scene& scene_;
    std::vector<Ref<Canvas>> members_;
    std::vector<Canvas*> roots_;
    uint64_t rootsVersion_ = 0;
    bool rootsStale_ = true;
};

}  // namespace mw
