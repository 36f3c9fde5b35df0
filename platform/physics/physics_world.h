#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/scene_world.h"
#include "platform/math/layer_mask.h"
#include "platform/math/quaternion.h"
#include "platform/math/ray.h"
#include "platform/physics/collision.h"
#include "platform/physics/debug_line.h"
#include "platform/physics/raycast_hit.h"

class btCollisionShape;
class btTransform;

namespace mw {

class Collider;
class Joint;
class PhysicsSettings;
class Rigidbody;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Which colliders a query considers.
struct QueryFilter {
    LayerMask layerMask = LayerMask::Everything();
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    const Rigidbody* ignoreBody = nullptr;  // skip this body's own colliders (a vehicle casting its wheels)
};

// The Bullet world of one scene: one Bullet step per engine physics step, then the contact callbacks.
class PhysicsWorld : public SceneWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void OnPhase(FramePhase phase, float deltaSeconds) override;
    // Colliders of destroyed objects leave the world; the survivors of their pairs hear the exits.
    void BeforeRemoval() override;
    int order() const override { return -100; }

    // One physics step of deltaSeconds: transforms to bodies, pre-step callbacks, Bullet, bodies to
    // transforms, joints that broke, contact callbacks.
    void Step(float deltaSeconds);

    // Called before each Bullet step with the step length, after the fixed-step callbacks (a wheel
    // collider adds its tyre forces here). Removed with its owner.
    int AddPreStepCallback(std::function<void(float)> callback, Object* owner = nullptr);
    void RemovePreStepCallback(int id) { preStep_.Remove(id); }

    // Queries see the world as of the last step (or the last SyncTransforms): a transform moved
    // by hand since then is seen once SyncTransforms runs.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit* hit, const QueryFilter& filter = {});
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter = {});
    bool SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit* hit, const QueryFilter& filter = {});
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, const QueryFilter& filter = {});
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                      const QueryFilter& filter = {});

    // Colliders, contacts and joints as line segments.
    std::vector<DebugLine> DebugLines();

    int bodyCount() const { return static_cast<int>(bodies_.size() - std::count(bodies_.begin(), bodies_.end(), nullptr)); }
    int colliderCount() const {
        return static_cast<int>(colliders_.size() - std::count(colliders_.begin(), colliders_.end(), nullptr));
    }
    PhysicsSettings& settings() const { return settings_; }

    // Used by the physics components.
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void AddJoint(Joint* joint);
    void RemoveJoint(Joint* joint);
    // Hand moves, new bodies and changed shapes to Bullet; each step starts with it.
    void SyncTransforms();
    struct Internals;
    Internals& internals() { return *internals_; }

private:
    struct PairKey {
        int a, b;
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct PairState {
        Ref<Collider> a, b;
        bool trigger = false;
    };
    struct ContactEvent;

    void AttachColliders();
    void RebuildBody(Rigidbody& body);
    void ApplyBodySettings(Rigidbody& body, float deltaSeconds);
    void PlaceStandalone(Collider& collider);
    void ApplySolverSettings();
    void WriteBackBodies();
    void UpdateColliderShape(Collider& collider);
    void SyncCollider(Collider& collider);
    void SyncBody(Rigidbody& body);
    void BuildJoints();
    void CheckBrokenJoints(float deltaSeconds);
    void ReportContacts();
    void DeliverPendingExits();
    void Dispatch(std::vector<ContactEvent>& events);
    static Collision CollisionWith(const ContactEvent& event, Collider& other);
    void FlushDestroyed();
    void DropBroadphasePairsOfDestroyed();
    // Closes the gaps removals leave in the lists of colliders and bodies.
    void CompactRegistries();
    void ApplyInterpolation();
    void RestoreSimulatedPoses();
    bool DrawsInterpolated(const Rigidbody& rb) const;
    void SetDrawnPose(Rigidbody& rb, Vector3 position, Quaternion rotation);
    void RefreshBounds();
    void ReindexPairs();
    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter);
    bool Accepts(const Collider& collider, const QueryFilter& filter) const;
    RaycastHit MakeHit(Collider& collider, Vector3 point, Vector3 normal, float distance) const;
    struct RaySegment;
    struct RayContact;
    bool RayTest(const Collider& collider, const RaySegment& ray, RayContact& contact) const;
    RaycastHit MakeHit(Collider& collider, const RayContact& contact) const;
    void PlaceForQuery(Collider& collider);
    // The colliders a Bullet object stands for: its own, or its body's solid ones.
    template <class Visit>
    void ForEachColliderOf(const void* object, Visit visit);
    template <class Visit>
    void ForEachCollider(std::vector<const void*> objects, Visit visit);

    Scene& scene_;
    PhysicsSettings& settings_;
    std::unique_ptr<Internals> internals_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    std::unordered_map<int, Collider*> colliderById_;
    std::map<PairKey, PairState> pairs_;
    std::set<PairKey> pairsBySecond_;  // the keys of pairs_ with a and b swapped
    std::vector<PairState> pendingExits_;
    Event<float> preStep_;
    int nextId_ = 1;
    bool attachDirty_ = true;
    bool registryGaps_ = false;
    bool dispatching_ = false;
};

}  // namespace mw
