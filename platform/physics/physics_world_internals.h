#pragma once
// Private to the physics library: the Bullet objects of a world and how components reach them.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/dynamics_world.h"
#include "platform/physics/physics_world.h"

namespace mw {

class PhysicsSettings;

// What a Bullet collision object stands for (its user index).
enum BulletObjectKind { kColliderObject = 1, kBodyObject = 2 };

// A dispatcher that asks the world's rules before each pair's narrow phase, and gives trigger
// pairs contacts only while someone can hear them (ListenedPairAlgorithm).
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, PhysicsSettings& settings);
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared, ebtDispatcherQueryType queryType) override;
    PhysicsSettings& settings;
};

// Holds the pose Bullet reads for kinematic bodies.
class BodyMotionState : public btMotionState {
public:
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform& in) override { pose = in; }
};

struct PhysicsWorld::Internals {
    explicit Internals(PhysicsSettings& settings);
    btDefaultCollisionConfiguration configuration;
    FilteringDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;
    btEmptyShape emptyShape;
    bool aabbsStale = false;
};

// The collider whose shape the wrapper (or the compound it is a child of) holds, or null.
Collider* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper);

// World pose of a collider's shape as the physics sees it.
btTransform ShapeWorldTransform(const Collider& collider);
btTransform ObjectTransform(const Transform& transform);

}  // namespace mw
