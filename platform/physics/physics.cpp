/*
 * Forwards static calls either to the active scene's PhysicsWorld or to the engine's
 * PhysicsSettings. No state is kept here and each target is looked up anew on every call, so after
 * a scene change queries reach the new world, while gravity and layer rules stay with the engine.
 * Layer mask and trigger mode travel together in a QueryFilter. Queries do not sync first: after
 * moving transforms by hand, call SyncTransforms before asking.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_settings.h"

namespace mw {

namespace {
// The same system that PhysicsWorld takes in its constructor, so a value set here reaches the
// step, the layer test and the queries.
PhysicsSettings& Settings() { return Engine::Current().GetOrAddSystem<PhysicsSettings>(); }
// The null last member means that no body is ignored.
QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) { return QueryFilter{LayerMask(layerMask), triggers, nullptr}; }
}  // namespace

PhysicsWorld& Physics::world() { return Engine::Current().activeScene().GetWorld<PhysicsWorld>(); }
Vector3 Physics::gravity() { return Settings().gravity; }
// Only stores the value; bodies receive it the next time ApplyBodySettings runs.
void Physics::SetGravity(Vector3 gravity) { Settings().gravity = gravity; }
bool Physics::queriesHitTriggers() { return Settings().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Settings().queriesHitTriggers = hit; }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Settings().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return Settings().GetIgnoreLayerCollision(a, b); }
void Physics::SyncTransforms() { world().SyncTransforms(); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction t) {
    // The null hit asks for a yes or no answer only.
    return world().Raycast(Ray(origin, direction), maxDistance, nullptr, Filter(layerMask, t));
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction t) {
    // On a miss, hit keeps whatever the caller had in it.
    return world().Raycast(Ray(origin, direction), maxDistance, &hit, Filter(layerMask, t));
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction t) {
    return world().Raycast(ray, maxDistance, &hit, Filter(layerMask, t));
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction t) {
    return world().RaycastAll(Ray(origin, direction), maxDistance, Filter(layerMask, t));
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction t) {
    return world().SphereCast(Ray(origin, direction), radius, maxDistance, &hit, Filter(layerMask, t));
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction t) {
    return world().OverlapSphere(position, radius, Filter(layerMask, t));
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction t) {
    return world().OverlapBox(center, halfExtents, orientation, Filter(layerMask, t));
}

}  // namespace mw
