/*
 * Offers physics queries and global physics settings without needing a world object at hand. Casts
 * start from a mask that leaves out one layer, while overlaps start from all layers, so the two
 * kinds can disagree about the same collider unless a mask is passed.
 */
#pragma once
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/physics/physics_world.h"

namespace mw {

// Engine-style statics on the active scene's physics world and the engine's physics settings.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    // With layer 2 this is ~4, or -5 as a signed int: every bit is set except bit 2.
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    // A finite number close to the largest float. PhysicsWorld cuts casts to its own maximum
    // length, so passing this means "as far as queries go".
    static constexpr float Infinity = 3.4e38f;

    static PhysicsWorld& world();
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Order of the two layers does not matter. Passing false makes them collide again.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Makes transforms moved by hand since the last step visible to queries.
    static void SyncTransforms();

    // This overload reports only whether something was hit; the ones taking a RaycastHit also fill
    // in the nearest hit.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A mask of -1 has all bits set, so colliders on IgnoreRaycastLayer are found here too.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = -1,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::identity(), int layerMask = -1,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace mw
