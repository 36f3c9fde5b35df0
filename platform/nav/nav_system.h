#pragma once
#include <filesystem>

#include "platform/core/scene_world.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/nav_mesh_settings.h"

namespace mw {

// Engine-wide navigation settings, kept across scenes: how meshes are built and where they are cached.
// A loaded scene with a NavMeshSurface gets its mesh at once; others when their first agent needs it.
class NavSystem : public EngineSystem {
public:
    NavMeshSettings build;
    int layerMask = -1;            // layers whose static colliders make the mesh
    float sampleDistance = 2.0f;   // m, how far a destination, warp or new agent may lie from the mesh

    static NavSystem& Get();  // the current engine's, added on first use

    const NavMeshCache& cache() const { return cache_; }
    // An empty folder caches nothing (the default; the game sets NavMeshCache::DefaultFolder).
    void SetCacheFolder(std::filesystem::path folder) { cache_ = NavMeshCache(std::move(folder)); }

    void OnSceneLoaded(Scene& scene) override;

private:
    NavMeshCache cache_;
};

}  // namespace mw
