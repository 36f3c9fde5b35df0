#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace mw {

// Put in a scene whose agents should find the navigation mesh ready: the mesh is made (or read from
// the cache) when the scene loads instead of when the first agent needs it. Data: {"type": "NavMeshSurface"}.
class NavMeshSurface : public Component {
    MW_TYPE(NavMeshSurface)
public:
    template <class R>
    static void Reflect(R&) {}
};

}  // namespace mw
