/*
 * Asks for the navigation mesh as soon as a scene with a NavMeshSurface has loaded.
 */
#include "platform/nav/nav_system.h"

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_world.h"

namespace mw {

NavSystem& NavSystem::Get() { return Engine::Current().GetOrAddSystem<NavSystem>(); }

void NavSystem::OnSceneLoaded(Scene& scene) {
    // Called for its effect alone; the returned mesh is not needed here.
    if (scene.FindObjectOfType<NavMeshSurface>(true)) scene.GetWorld<NavWorld>().mesh();
}

}  // namespace mw
