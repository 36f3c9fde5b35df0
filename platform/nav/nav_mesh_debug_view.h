#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// Draws the scene's navigation mesh over the ground: each polygon in its own translucent colour, a
// little above the surface. Follows rebuilds of the mesh. `nav.show` puts one in the scene.
class NavMeshDebugView : public Component {
    MW_TYPE(NavMeshDebugView)
public:
    float lift = 0.05f;  // m above the mesh surface (which may lie half a voxel into the ground)

    // The view's object in the active scene, made on first call; destroyed by Hide.
    static NavMeshDebugView& Show();
    static void Hide();
    static NavMeshDebugView* Find();

    int trianglesShown() const { return trianglesShown_; }

    void Awake() override;
    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("lift", &NavMeshDebugView::lift);
    }

private:
    void Refresh();

    int shownVersion_ = -1;
    int trianglesShown_ = 0;
};

}  // namespace mw
