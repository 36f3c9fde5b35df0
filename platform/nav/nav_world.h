#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_world.h"
#include "platform/math/vector3.h"
#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_mesh.h"

namespace mw {

class NavMeshAgent;
class Scene;
class Transform;

enum class NavMeshSource { None, Built, Cache };

// The navigation of one scene: its mesh, made from the scene's static geometry on first use (or read
// from the cache), and one crowd that moves every enabled NavMeshAgent once per physics step, before
// the physics engine, so contacts see where the agents went.
class NavWorld : public SceneWorld {
public:
    explicit NavWorld(Scene& scene);
    ~NavWorld() override;

    void OnPhase(FramePhase phase, float deltaSeconds) override;
    int order() const override { return -200; }

    // The scene's mesh, made on first use; null when the scene has no walkable surface.
    NavMesh* mesh();
    // Makes the mesh again from the scene as it is now; every agent is placed on it again.
    void Rebuild();

    // How the mesh was had, and what it cost.
    struct Info {
        NavMeshSource source = NavMeshSource::None;
        int polygons = 0;
        int sourceTriangles = 0;
        double milliseconds = 0.0;  // building or reading it, with collecting the geometry
        std::string cacheFile;      // empty when nothing is cached
        std::string error;          // why there is no mesh
    };
    const Info& info() const { return info_; }
    // Counts the meshes made, so views of the mesh know when to follow a rebuild.
    int meshVersion() const { return meshVersion_; }

    // The mesh point nearest to point within maxDistance (m) along each axis.
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh);
    int agentCount() const { return agentCount_; }
    int agentsOnMesh() const;

    // One step of every agent: settings and destinations in, the crowd, transforms out.
    void Step(float deltaSeconds);

    // Used by NavMeshAgent through its handle.
    int AddAgent(NavMeshAgent& agent);
    void RemoveAgent(int handle);
    bool SetDestination(int handle, Vector3 target);
    Vector3 Destination(int handle) const;
    bool Warp(int handle, Vector3 position);
    void ResetPath(int handle);
    float RemainingDistance(int handle) const;
    bool HasPath(int handle) const;
    Vector3 Velocity(int handle) const;
    bool IsOnNavMesh(int handle) const;

private:
    struct Slot {
        NavMeshAgent* agent = nullptr;  // null: a free slot
        int crowd = -1;                 // index in the crowd; -1 while off the mesh
        NavPoint destination;
        bool hasDestination = false;
        bool destinationChanged = false;
        Vector3 writtenLocal;  // the local position the world last gave the object
    };

    void MakeMesh(bool useCache);
    bool Sample(Vector3 point, NavPoint& out);
    bool Place(Slot& slot, Vector3 position);
    void Unplace(Slot& slot);
    // A new crowd with room for capacity agents up to radius wide; the agents move over with their paths.
    void Recreate(int capacity, float radius);
    NavAgentParams ParamsOf(const Slot& slot) const;
    void WriteBack(Slot& slot, float deltaSeconds);
    void WriteTransforms(float deltaSeconds);

    Scene& scene_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    Info info_;
    bool attempted_ = false;
    int64_t attemptFrame_ = -1;
    int attemptColliders_ = 0;
    int meshVersion_ = 0;
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    int agentCount_ = 0;
    std::vector<std::vector<Slot*>> byDepth_;  // reused each step
    // The last target sampled: every agent chasing one target asks for the same point.
    Vector3 lastSampled_;
    NavPoint lastSample_;
    bool lastSampleFound_ = false;
    bool hasLastSample_ = false;
};

}  // namespace mw
