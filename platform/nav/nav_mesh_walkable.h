#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// Marks the mesh of this object's MeshFilter as ground for the navigation mesh, collider or not.
// Data: {"type": "NavMeshWalkable"}.
class NavMeshWalkable : public Component {
    MW_TYPE(NavMeshWalkable)
public:
    template <class R>
    static void Reflect(R&) {}
};

}  // namespace mw
