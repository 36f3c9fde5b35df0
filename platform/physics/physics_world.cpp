/*
 * Mirrors the scene's colliders, bodies and joints in a Bullet world, steps it, and turns the
 * result into transforms, contact calls and query hits. Registration mostly records an object;
 * SyncTransforms later attaches colliders to bodies, rebuilds what changed and takes over poses
 * set by hand. A body's solid colliders are children of its compound shape, while triggers and
 * colliders without a body have Bullet objects of their own. Contact pairs are kept from step to
 * step, which is how a new contact is told from a lasting or ended one. Queries take candidates
 * from Bullet's broadphase, then test the colliders one by one.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "platform/core/engine.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/listened_pair_algorithm.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world_internals.h"
#include "platform/physics/rigidbody.h"

namespace mw {

namespace {

// Bullet rays need finite ends.
constexpr float kMaxQueryDistance = 100000.0f;

// What the collision filter needs to know about a Bullet object. An object with neither user index
// keeps the defaults: no body, layer 0, neither trigger nor dynamic.
struct ObjectInfo {
    Rigidbody* body = nullptr;
    Collider* collider = nullptr;  // standalone or trigger object
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
};

}  // namespace

// Climbs from the innermost shape through the parent wrappers to the first one with a positive
// user index. UpdateColliderShape writes the collider's id there, while shapes Bullet makes itself
// keep -1, so a hit on one triangle or one compound child leads to its own collider. Collider ids
// therefore have to be above zero.
Collider* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper) {
    for (; wrapper; wrapper = wrapper->m_parent)
        if (wrapper->getCollisionShape()->getUserIndex() > 0)
            return static_cast<Collider*>(wrapper->getCollisionShape()->getUserPointer());
    return nullptr;
}

// Scale is left out because it goes into the shapes themselves.
btTransform ObjectTransform(const Transform& transform) { return ToBt(transform.position(), transform.rotation()); }

// Bullet takes these callbacks as plain function pointers, so they are static and find their data
// through the dispatcher and the objects' user pointers.
struct PhysicsWorldAccess {
    static ObjectInfo Info(const btCollisionObject* object) {
        ObjectInfo info;
        if (object->getUserIndex() == kBodyObject) {
            info.body = static_cast<Rigidbody*>(object->getUserPointer());
            info.layer = info.body->gameObject()->layer();
            info.dynamic = !info.body->isKinematic;
        } else if (object->getUserIndex() == kColliderObject) {
            info.collider = static_cast<Collider*>(object->getUserPointer());
            info.body = info.collider->attachedRigidbody();
            info.layer = info.collider->gameObject()->layer();
            // A trigger is not marked dynamic even on a dynamic body; ShouldCollide decides
            // trigger pairs by whether a body is there at all.
            info.trigger = info.collider->isTrigger;
        }
        return info;
    }

    // Objects of one body do not meet, nor do layers set to ignore each other. A trigger pair
    // needs a body on at least one side, kinematic or not. A solid pair needs a dynamic body, so
    // kinematic against static or against kinematic is turned down. The test for a null body keeps
    // two colliders without one from being taken for parts of the same body.
    static bool ShouldCollide(const PhysicsSettings& settings, const btCollisionObject* a, const btCollisionObject* b) {
        ObjectInfo x = Info(a), y = Info(b);
        if (x.body && x.body == y.body) return false;
        if (!settings.LayersCollide(x.layer, y.layer)) return false;
        if (x.trigger || y.trigger) return x.body || y.body;
        return x.dynamic || y.dynamic;
    }

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        // FilteringDispatcher's constructor installs this callback on itself, which is what makes
        // the cast valid.
        auto& self = static_cast<FilteringDispatcher&>(dispatcher);
        auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!ShouldCollide(self.settings, a, b)) {
            // The pair may have touched before a layer, body or kinematic flag changed. Its old
            // points would still reach the solver and ReportContacts, so they are emptied here;
            // the algorithm stays for when the pair may collide again.
            if (pair.m_algorithm) {
                btManifoldArray manifolds;
                pair.m_algorithm->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

    // Marks each new contact point with the ids of its two colliders and combines their materials.
    static bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper* wrapper1, int, int) {
        Collider* a = ColliderOfWrapper(wrapper0);
        Collider* b = ColliderOfWrapper(wrapper1);
        // ReportContacts looks these ids up in colliderById_. An id, unlike a pointer, simply
        // finds nothing when the point outlasts its collider, and 0 stands for no collider.
        point.m_index0 = a ? a->id_ : 0;
        point.m_index1 = b ? b->id_ : 0;
        if (a && b) {
            // This replaces the values Bullet combined itself. For example, friction 0.6 with
            // Average against 0.2 with Minimum is combined by Minimum and gives 0.2.
            point.m_combinedFriction = PhysicMaterial::Combine(a->friction_, a->frictionCombine_, b->friction_, b->frictionCombine_);
            point.m_combinedRestitution =
                PhysicMaterial::Combine(a->bounciness_, a->bounceCombine_, b->bounciness_, b->bounceCombine_);
        }
        return true;
    }
};

FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* configuration, PhysicsSettings& settings_)
    : btCollisionDispatcher(configuration), settings(settings_) {
    setNearCallback(&PhysicsWorldAccess::NearCallback);
}

// Puts a ListenedPairAlgorithm around Bullet's algorithm for the pairs that Wraps accepts. Other
// pairs, and requests that are not for contact points, get Bullet's algorithm as it is.
btCollisionAlgorithm* FilteringDispatcher::findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                                         btPersistentManifold* shared, ebtDispatcherQueryType queryType) {
    btCollisionAlgorithm* algorithm = btCollisionDispatcher::findAlgorithm(a, b, shared, queryType);
    if (!algorithm || queryType != BT_CONTACT_POINT_ALGORITHMS || !ListenedPairAlgorithm::Wraps(a, b, shared))
        return algorithm;
    btCollisionAlgorithmConstructionInfo info(this, 0);
    // Bullet ends an algorithm by calling its destructor and giving the block back to the
    // dispatcher, so the wrapper has to be built in memory that came from there.
    return new (allocateCollisionAlgorithm(sizeof(ListenedPairAlgorithm))) ListenedPairAlgorithm(info, algorithm);
}

PhysicsWorld::Internals::Internals(PhysicsSettings& settings)
    : dispatcher(&configuration, settings), world(&dispatcher, &broadphase, &solver, &configuration) {
    // This pointer is global to Bullet and shared by all worlds, which works because ContactAdded
    // keeps no state and reaches everything through the two wrappers.
    gContactAddedCallback = &PhysicsWorldAccess::ContactAdded;
    world.setGravity(ToBt(settings.gravity));
    // Penetration is always pushed out apart from the velocities, so it never adds to a bounce.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Only moving objects get their bounding boxes refreshed each step; a static collider's box is
    // refreshed when it is placed (PlaceStandalone).
    world.setForceUpdateAllAabbs(false);
}

// World pose of the collider's shape. A solid collider of a body uses the body's simulated pose
// and the place in the compound that RebuildBody stored. Other colliders start from their own
// transform, corrected for the body if there is one in the world, and add the shape's origin.
btTransform ShapeWorldTransform(const Collider& collider) {
    if (Rigidbody* body = collider.body_; body && !collider.isTrigger && body->body_) {
        return body->body_->getWorldTransform() *
               ToBt(collider.localInBodyPosition_, collider.localInBodyRotation_);
    }
    const Transform& t = *collider.transform();
    btTransform pose = ObjectTransform(t);
    if (Rigidbody* body = collider.body_; body && body->body_ && body->inWorld_) {
        // A trigger follows its body's simulated pose, whatever the drawn (interpolated) pose is;
        // a body not yet built has no simulated pose, and its new trigger starts where it is placed.
        btTransform bodyObject = ObjectTransform(*body->transform());
        // Bullet holds a body's pose at its centre of mass, turned to its principal axes; the
        // inverse of that offset gives the pose of the object itself.
        btTransform objectNow = body->body_->getWorldTransform() *
                                ToBt(body->comLocal_, body->comRotation_).inverse();
        // Moves the trigger from the drawn body to the simulated one. Without rotation, a body
        // drawn at x = 4 and simulated at x = 5 takes a trigger drawn at x = 6 to 5 - 4 + 6 = 7.
        pose = objectNow * bodyObject.inverse() * pose;
    }
    pose.setOrigin(pose.getOrigin() + pose.getBasis() * ToBt(collider.ShapeOrigin(t.lossyScale())));
    return pose;
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      settings_(Engine::Current().GetOrAddSystem<PhysicsSettings>()),
      internals_(std::make_unique<Internals>(settings_)) {}

// Lets go of joints, then colliders, then bodies, so that what each one refers to is still
// registered when it goes. Closing the gaps first keeps nulls out of the copies, and the joints
// need a copy because RemoveJoint erases from the list being walked.
PhysicsWorld::~PhysicsWorld() {
    CompactRegistries();
    for (Joint* joint : std::vector<Joint*>(joints_)) RemoveJoint(joint);
    for (Collider* collider : std::vector<Collider*>(colliders_)) RemoveCollider(collider);
    for (Rigidbody* body : std::vector<Rigidbody*>(bodies_)) RemoveBody(body);
}

void PhysicsWorld::OnPhase(FramePhase phase, float deltaSeconds) {
    switch (phase) {
        case FramePhase::FixedStep: Step(deltaSeconds); break;
        case FramePhase::Input: ApplyInterpolation(); break;
        case FramePhase::EndOfFrame: RestoreSimulatedPoses(); break;
        default: break;
    }
}

// The order matters: taking destroyed colliders out is what queues their exit events, which are
// then delivered while the objects can still receive them.
void PhysicsWorld::BeforeRemoval() {
    FlushDestroyed();
    DeliverPendingExits();
}

int PhysicsWorld::AddPreStepCallback(std::function<void(float)> callback, Object* owner) {
    return preStep_.Add(std::move(callback), owner);
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider* collider) {
    if (collider->registered_) return;
    collider->registered_ = true;
    collider->world_ = this;
    // Ids rise with each registration, so sorting by id means sorting by age. Pair keys and the
    // order of query results rest on this.
    collider->id_ = nextId_++;
    collider->parentSeen_ = collider->transform()->parent();
    // Knowing its place lets RemoveCollider clear the entry without searching the list.
    collider->registryIndex_ = colliders_.size();
    colliders_.push_back(collider);
    colliderById_[collider->id_] = collider;
    // No body has been looked for yet, so the collider first enters the world on its own.
    // AttachColliders takes it out again if it turns out to be a solid part of a body.
    UpdateColliderShape(*collider);
    attachDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    if (!collider->registered_) return;
    collider->registered_ = false;
    // A null leaves the other indices valid, also for a loop that is walking the list;
    // CompactRegistries closes the gap later.
    colliders_[collider->registryIndex_] = nullptr;
    registryGaps_ = true;
    colliderById_.erase(collider->id_);
    // Its pairs in key order: those where it is the second collider, then those where it is the first.
    int id = collider->id_;
    // pairsBySecond_ holds the pair keys turned round, so this lands on the first pair with the
    // collider in second place. Removing id 7 from the pairs (2,7) and (5,7) finds (7,2) and then
    // (7,5).
    auto reversed = pairsBySecond_.lower_bound(PairKey{id, 0});
    for (; reversed != pairsBySecond_.end() && reversed->a == id; reversed = pairsBySecond_.erase(reversed)) {
        auto pair = pairs_.find(PairKey{reversed->b, id});
        // The exit is queued and not sent, so no callback runs while the registries are half
        // changed.
        pendingExits_.push_back(pair->second);
        pairs_.erase(pair);
    }
    for (auto pair = pairs_.lower_bound(PairKey{id, 0}); pair != pairs_.end() && pair->first.a == id;) {
        // The turned key goes with its pair, which keeps the two containers in step.
        pairsBySecond_.erase(PairKey{pair->first.b, id});
        pendingExits_.push_back(pair->second);
        pair = pairs_.erase(pair);
    }
    btDiscreteDynamicsWorld& world = internals_->world;
    if (collider->inWorldObject_) world.removeCollisionObject(collider->object_.get());
    collider->inWorldObject_ = false;
    if (Rigidbody* body = collider->body_) {
        // The collider owns the shape and the compound just points to it, so the child has to
        // leave before the shape is freed. Cleaning the body's broadphase pairs also throws away
        // the algorithms cached for the old set of children.
        if (body->compound_ && collider->shape_) {
            body->compound_->removeChildShape(collider->shape_.get());
            // A body going too loses its pairs with itself.
            if (body->body_->getBroadphaseHandle() && !body->isDestroying())
                world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
                    body->body_->getBroadphaseHandle(), world.getDispatcher());
        }
        std::erase(body->colliders_, collider);
        // Centre of mass and inertia depend on the colliders that are left, so the next sync
        // rebuilds the body.
        body->shapeDirty_ = true;
        collider->body_ = nullptr;
    }
}

// Just records the body. It enters Bullet's world when the dirty flag makes ApplyBodySettings call
// RebuildBody, and colliders on or below its object are matched to it by the next AttachColliders.
void PhysicsWorld::AddBody(Rigidbody* body) {
    if (body->world_) return;
    body->world_ = this;
    body->id_ = nextId_++;
    body->shapeDirty_ = true;
    body->registryIndex_ = bodies_.size();
    bodies_.push_back(body);
    attachDirty_ = true;
}

// Takes the body out of the world but leaves its joints and colliders registered. The joints are
// released first because their constraints refer to the Bullet body. The colliders stay without a
// body until AttachColliders finds them another or places them alone, which is why attachDirty_ is
// set.
void PhysicsWorld::RemoveBody(Rigidbody* body) {
    if (body->world_ != this) return;
    for (Joint* joint : joints_)
        if (joint->builtBody_ == body || joint->builtConnected_ == body) joint->Release();
    if (body->inWorld_) internals_->world.removeRigidBody(body->body_.get());
    body->inWorld_ = false;
    for (Collider* collider : body->colliders_) {
        // The compound stays with the body, so it must not keep pointers to shapes that belong to
        // the colliders.
        if (body->compound_ && collider->shape_) body->compound_->removeChildShape(collider->shape_.get());
        collider->body_ = nullptr;
    }
    body->colliders_.clear();
    body->world_ = nullptr;
    bodies_[body->registryIndex_] = nullptr;
    registryGaps_ = true;
    attachDirty_ = true;
}

void PhysicsWorld::AddJoint(Joint* joint) {
    if (joint->world_) return;
    joint->world_ = this;
    joints_.push_back(joint);
}

void PhysicsWorld::RemoveJoint(Joint* joint) {
    if (joint->world_ != this) return;
    joint->Release();
    joint->world_ = nullptr;
    std::erase(joints_, joint);
}

// ---- transforms and shapes to Bullet ----

void PhysicsWorld::AttachColliders() {
    // Gives each collider the nearest body of this world, looking on its own object first and then
    // up through the parents. The list must have no gaps here; SyncTransforms closes them before
    // the call.
    attachDirty_ = false;
    for (Collider* collider : colliders_) {
        Rigidbody* body = nullptr;
        for (Transform* t = collider->transform(); t && !body; t = t->parent())
            for (const auto& component : t->gameObject()->components())
                if (auto* candidate = component->As<Rigidbody>(); candidate && candidate->world_ == this)
                    body = candidate;
        // An unchanged attachment stops here, so its body is not marked for a rebuild.
        if (body == collider->body_) continue;
        if (Rigidbody* old = collider->body_) {
            if (old->compound_ && collider->shape_) old->compound_->removeChildShape(collider->shape_.get());
            std::erase(old->colliders_, collider);
            old->shapeDirty_ = true;
        }
        collider->body_ = body;
        if (body) {
            body->colliders_.push_back(collider);
            body->shapeDirty_ = true;
        }
        // The shape now counts as part of the body's compound. Were its own object left in the
        // world too, RaycastAll would come upon the collider twice.
        if (collider->inWorldObject_ && !collider->isTrigger && body) {
            internals_->world.removeCollisionObject(collider->object_.get());
            collider->inWorldObject_ = false;
        }
    }
    // This pass waits until the attachments are settled. Triggers keep an object of their own even
    // under a body, and a solid collider that lost its body gets one again.
    for (Collider* collider : colliders_) {
        bool ownObject = collider->isTrigger || !collider->body_;
        if (ownObject && !collider->inWorldObject_) PlaceStandalone(*collider);
    }
}

// Gathers the values the built shape depends on, so that UpdateColliderShape can tell by comparing
// keys whether to build again. isTrigger has to stay the last value, because UpdateColliderShape
// reads the earlier trigger state from the end of the old key.
ShapeKey Collider::BuildKey() {
    ShapeKey key;
    AddShapeParameters(key);
    Vector3 scale = WorldScale();
    key.Add({center.x, center.y, center.z, scale.x, scale.y, scale.z, isTrigger ? 1.0f : 0.0f});
    return key;
}

// Copies the material, then rebuilds the shape if its key changed. The material comes before the
// early return because it is no part of the key: a new friction reaches the contact points added
// from then on without a new shape.
void PhysicsWorld::UpdateColliderShape(Collider& collider) {
    const PhysicMaterial* material = collider.material;
    collider.friction_ = material ? material->dynamicFriction : settings_.defaultFriction;
    collider.bounciness_ = material ? material->bounciness : 0.0f;
    collider.frictionCombine_ = material ? material->frictionCombine : PhysicMaterialCombine::Average;
    collider.bounceCombine_ = material ? material->bounceCombine : PhysicMaterialCombine::Average;
    ShapeKey key = collider.BuildKey();
    if (collider.shape_ && key.Matches(collider.builtKey_)) return;
    // Trigger state at the last build; a collider that was never built counts as solid.
    bool wasTrigger = collider.builtKey_.size > 0 && collider.builtKey_.values[collider.builtKey_.size - 1] != 0.0f;
    // The object leaves the world before its shape is replaced, since cached pairs may still refer
    // to the old one.
    if (collider.inWorldObject_) {
        internals_->world.removeCollisionObject(collider.object_.get());
        collider.inWorldObject_ = false;
    }
    if (Rigidbody* body = collider.body_) {
        // The assignment to shape_ below frees the old shape, so the compound has to let go of it
        // first.
        if (body->compound_ && collider.shape_) body->compound_->removeChildShape(collider.shape_.get());
        body->shapeDirty_ = true;
    }
    collider.shape_ = collider.CreateShape(collider.WorldScale());
    // ColliderOfWrapper finds the collider again through this index and pointer.
    collider.shape_->setUserIndex(collider.id_);
    collider.shape_->setUserPointer(&collider);
    if (!collider.object_) collider.object_ = std::make_unique<btCollisionObject>();
    collider.object_->setCollisionShape(collider.shape_.get());
    collider.object_->setUserIndex(kColliderObject);
    collider.object_->setUserPointer(&collider);
    collider.builtKey_ = key;
    // A solid collider under a body belongs in the compound, a trigger has its own object, so a
    // switch calls for a new pass of AttachColliders.
    if (wasTrigger != collider.isTrigger) attachDirty_ = true;
    if (collider.isTrigger || !collider.body_) PlaceStandalone(collider);
}

// Sets the pose of a collider that has its own Bullet object and adds the object to the world if
// needed. One that is already there needs its bounding box refreshed by hand, because the world is
// told not to refresh the boxes of resting objects.
void PhysicsWorld::PlaceStandalone(Collider& collider) {
    btCollisionObject& object = *collider.object_;
    object.setWorldTransform(ShapeWorldTransform(collider));
    if (collider.inWorldObject_) {
        internals_->world.updateSingleAabb(&object);
        return;
    }
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.isTrigger) {
        object.setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when both of its objects are inactive. Keeping the trigger active
        // lets it go on meeting a sleeping body.
        object.setActivationState(DISABLE_DEACTIVATION);
        internals_->world.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        object.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        object.forceActivationState(ISLAND_SLEEPING);  // as Bullet marks its static bodies: no refresh each step
        // The mask leaves out the static group, so two static colliders form no broadphase pair.
        internals_->world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    collider.inWorldObject_ = true;
}

// Makes the compound, centre of mass, mass and inertia anew from the attached solid colliders and
// places the body at its object's pose. The body is out of the world meanwhile because Bullet
// picks its filter group and list when it is added, from its flags at that time.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    btDiscreteDynamicsWorld& world = internals_->world;
    if (rb.inWorld_) world.removeRigidBody(rb.body_.get());
    rb.inWorld_ = false;
    btTransform objectPose = ObjectTransform(*rb.transform());
    // Child poses relative to the body's object.
    std::vector<btTransform> relative;
    std::vector<Collider*> solids;
    for (Collider* c : rb.colliders_)
        if (!c->isTrigger && c->shape_) {
            solids.push_back(c);
            btTransform pose = ObjectTransform(*c->transform());
            pose.setOrigin(pose.getOrigin() + pose.getBasis() * ToBt(c->ShapeOrigin(c->transform()->lossyScale())));
            relative.push_back(objectPose.inverse() * pose);
        }
    // The compound does not own its children; the shapes stay with their colliders.
    rb.compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
    btTransform com = btTransform::getIdentity();
    btVector3 inertia(0.1f, 0.1f, 0.1f);
    if (!solids.empty()) {
        std::vector<btScalar> masses;
        btScalar totalVolume = 0;
        for (size_t i = 0; i < solids.size(); ++i) {
            rb.compound_->addChildShape(relative[i], solids[i]->shape_.get());
            btVector3 lo, hi;
            solids[i]->shape_->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 extent = hi - lo;
            // Mass is shared out by the volume of the bounding boxes: boxes of 1 and 3 m³ on an 8
            // kg body get 2 and 6 kg. The lower limit gives a flat shape a little mass and keeps
            // the total above zero.
            masses.push_back(std::max<btScalar>(extent.x() * extent.y() * extent.z(), 1e-6f));
            totalVolume += masses.back();
        }
        for (btScalar& m : masses) m = m / totalVolume * std::max(rb.mass, 1e-6f);
        // A Bullet body stores its inertia as three numbers along its own axes. This call finds
        // the centre of mass and the axes for which three numbers are enough.
        rb.compound_->calculatePrincipalAxisTransform(masses.data(), com, inertia);
        // From here inertia is per kilogram, as is the 0.1 that a body without solid colliders
        // starts from; the mass is multiplied back in after both branches.
        inertia /= std::max(rb.mass, 1e-6f);
        // A custom centre replaces the position alone; the axes and the inertia still come from
        // the shapes.
        if (rb.customCenterOfMass_) com.setOrigin(ToBt(rb.customCenter_));
        for (size_t i = 0; i < solids.size(); ++i) {
            // The body's origin moves to the centre of mass, so the children shift the opposite
            // way and stay where they were in the world. ShapeWorldTransform relies on the places
            // stored here.
            btTransform local = com.inverse() * relative[i];
            // Passing false puts off the bounding box, which is recalculated once after the loop.
            rb.compound_->updateChildTransform(static_cast<int>(i), local, false);
            solids[i]->localInBodyPosition_ = FromBt(local.getOrigin());
            solids[i]->localInBodyRotation_ = FromBt(local.getRotation());
        }
        rb.compound_->recalculateLocalAabb();
    } else if (rb.customCenterOfMass_) {
        com.setOrigin(ToBt(rb.customCenter_));
    }
    inertia *= std::max(rb.mass, 1e-6f);
    rb.comLocal_ = FromBt(com.getOrigin());
    rb.comRotation_ = FromBt(com.getRotation());
    rb.inertia_ = FromBt(inertia);
    btRigidBody& body = *rb.body_;
    // A body in the world needs some shape; without solid colliders it gets the shared empty one,
    // which touches nothing.
    body.setCollisionShape(solids.empty() ? static_cast<btCollisionShape*>(&internals_->emptyShape) : rb.compound_.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb.isKinematic) {
        // For a mass of zero setMassProps also sets the static flag, so the collision flags are
        // written after it.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setMassProps(std::max(rb.mass, 1e-6f), inertia);
        body.setCollisionFlags(flags);
        // setActivationState would leave DISABLE_DEACTIVATION in place, so a body that turns
        // dynamic again has to be forced out of it before it can sleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    btTransform bodyPose = objectPose * com;
    body.setWorldTransform(bodyPose);
    body.setInterpolationWorldTransform(bodyPose);
    rb.kinematicBoundsCurrent_ = false;
    // Bullet reads a kinematic body's pose from its motion state, which therefore has to agree
    // with the pose just set.
    static_cast<BodyMotionState*>(rb.motionState_.get())->pose = bodyPose;
    world.addRigidBody(&body);
    // Adding a body may give it the world's gravity, so the body's own setting comes after that.
    body.setGravity(rb.useGravity ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
    rb.inWorld_ = true;
    rb.shapeDirty_ = false;
    rb.appliedMass_ = rb.mass;
    rb.appliedKinematic_ = rb.isKinematic;
    // With both poses equal, interpolation does not draw the body sliding in from where it was
    // before.
    rb.currentPose_ = rb.previousPose_ = rb.ObjectPose();
    body.activate(true);
}

// Passes the public fields on to Bullet and rebuilds the body when its mass, kinematic flag or
// colliders changed. SyncBody calls this with zero seconds, which divides the velocities by 1, so
// the drag of a step comes from the call that Step makes.
void PhysicsWorld::ApplyBodySettings(Rigidbody& rb, float deltaSeconds) {
    if (rb.mass != rb.appliedMass_ || rb.isKinematic != rb.appliedKinematic_) rb.shapeDirty_ = true;
    if (rb.shapeDirty_) RebuildBody(rb);
    btRigidBody& body = *rb.body_;
    // The factors sit on the Bullet body, which outlives a rebuild, so they are written when the
    // bits change. A factor of 0 stops motion along or about that axis.
    if (rb.constraints != rb.appliedConstraints_) {
        int c = rb.constraints;
        body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
        body.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
        rb.appliedConstraints_ = c;
    }
    // The flag keeps a later setGravity of the whole world from giving this body gravity again.
    body.setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
    if (!rb.isKinematic && body.isActive()) {
        // Dividing keeps the direction of motion however large the drag: 10 m/s with drag 2 over
        // 0.02 s becomes 10 / 1.04, about 9.6 m/s. Subtracting a share could turn the velocity
        // round.
        body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb.drag * deltaSeconds));
        body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb.angularDrag * deltaSeconds));
    }
    body.setSleepingThresholds(settings_.sleepLinearVelocity, settings_.sleepAngularVelocity);
    // The solver changes the velocity on impact, so the earlier one is kept for the
    // relativeVelocity of collision events.
    rb.velocityBeforeStep_ = FromBt(body.getLinearVelocity());
}

void PhysicsWorld::ApplySolverSettings() {
    btDiscreteDynamicsWorld& world = internals_->world;
    // Setting the world's gravity goes through its bodies, hence the comparison first.
    if (world.getGravity() != ToBt(settings_.gravity)) world.setGravity(ToBt(settings_.gravity));
    btContactSolverInfo& solver = world.getSolverInfo();
    solver.m_numIterations = std::max(settings_.solverIterations, 1);
    solver.m_restitutionVelocityThreshold = settings_.bounceThreshold;
}

// Closes the gaps left by removals and renumbers the rest: A, null, C becomes A, C, and C's index
// goes from 2 to 1. Entries move, so this must not run inside a loop over either list.
void PhysicsWorld::CompactRegistries() {
    if (!registryGaps_) return;
    registryGaps_ = false;
    std::erase(colliders_, nullptr);
    std::erase(bodies_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->registryIndex_ = i;
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->registryIndex_ = i;
}

// Brings Bullet up to date in an order where each stage uses the one before: changed parents
// decide the attachments, the attachments decide where a shape belongs, and the bodies are rebuilt
// from finished shapes.
void PhysicsWorld::SyncTransforms() {
    CompactRegistries();
    for (Collider* c : colliders_)
        if (c->transform()->parent() != c->parentSeen_) {
            c->parentSeen_ = c->transform()->parent();
            attachDirty_ = true;
        }
    if (attachDirty_) AttachColliders();
    for (Collider* c : colliders_) SyncCollider(*c);
    for (Rigidbody* rb : bodies_) SyncBody(*rb);
    internals_->aabbsStale = true;
}

// Fields to the shape, hand moves to the Bullet object or the body's compound. A move is told by
// the transform's change count, so colliders sharing an object each see it.
void PhysicsWorld::SyncCollider(Collider& c) {
    UpdateColliderShape(c);
    Transform& t = *c.transform();
    bool moved = t.changeCount() != c.poseSeenAt_;
    c.poseSeenAt_ = t.changeCount();
    bool ownTransformOfBody = c.body_ && &t == c.body_->transform();
    if (c.isTrigger || !c.body_) {
        // A trigger under a body is placed each time, moved or not, because it follows the body's
        // simulated pose.
        if (moved || c.body_) PlaceStandalone(c);
    } else if (moved && !ownTransformOfBody) {
        // A solid child that moved may sit elsewhere in the compound, so the body is rebuilt. A
        // collider on the body's own object keeps its place, and SyncBody deals with that move.
        c.body_->shapeDirty_ = true;
    }
    if (moved && !ownTransformOfBody) t.hasChanged = false;  // the body's own is read and cleared with the body
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
    bool moved = rb.transform()->hasChanged;
    ApplyBodySettings(rb, 0.0f);
    btRigidBody& body = *rb.body_;
    btTransform com = ToBt(rb.comLocal_, rb.comRotation_);
    auto* motion = static_cast<BodyMotionState*>(rb.motionState_.get());
    if (rb.isKinematic) {
        Rigidbody::Pose target = rb.hasMoveTarget_ ? rb.moveTarget_ : rb.ObjectPose();
        // The pose goes into the motion state alone when there is a move target. Bullet reads it
        // during the step and works out the velocity with which the body pushes others.
        motion->pose = ToBt(target.position, target.rotation) * com;
        if (moved && !rb.hasMoveTarget_) {
            body.setWorldTransform(motion->pose);
            // Bullet derives a kinematic body's velocity from the distance to its interpolation
            // pose. Setting both poses makes a placement by hand a jump without speed, unlike a
            // move target.
            body.setInterpolationWorldTransform(motion->pose);
            rb.kinematicBoundsCurrent_ = false;
            rb.previousPose_ = rb.currentPose_ = target;  // drawn where it was placed
        }
    } else if (moved) {
        btTransform pose = ObjectTransform(*rb.transform()) * com;
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        motion->pose = pose;
        // A sleeping body would otherwise stay where it was put, even in mid-air.
        body.activate(true);
        rb.previousPose_ = rb.currentPose_ = rb.ObjectPose();
    }
    rb.transform()->hasChanged = false;
}

// ---- the step ----

void PhysicsWorld::Step(float deltaSeconds) {
    // The sync comes first because joints are built between bodies and need them in their final
    // state.
    SyncTransforms();
    BuildJoints();
    for (Joint* joint : joints_)
        if (joint->constraint_) joint->ConfigureAxes(*joint->constraint_);
    // The sync passed zero seconds, so this is the one call of the step that applies drag.
    for (Rigidbody* rb : bodies_) ApplyBodySettings(*rb, deltaSeconds);
    // Bullet compares the impulse of a step, not a force: a limit of 100 N over 0.02 s becomes 2
    // N·s. A constraint has a single threshold, so the lower of the two limits is used, and an
    // infinite limit stays infinite.
    for (Joint* joint : joints_)
        if (joint->constraint_)
            joint->constraint_->setBreakingImpulseThreshold(std::min(joint->breakForce, joint->breakTorque) * deltaSeconds);
    preStep_.Invoke(deltaSeconds);
    CompactRegistries();  // a callback may have disabled a body
    ApplySolverSettings();
    // With zero substeps allowed, Bullet makes one step of exactly the time given and does not
    // split or save it up.
    internals_->world.stepSimulation(deltaSeconds, 0, deltaSeconds);
    internals_->aabbsStale = true;
    // Poses are written before contacts are reported, so callbacks see where the bodies ended up.
    WriteBackBodies();
    CheckBrokenJoints(deltaSeconds);
    ReportContacts();
    // Comes last so that it also delivers the exits of colliders removed by this step's callbacks.
    DeliverPendingExits();
}

// Copies the simulated poses to the transforms. Clearing hasChanged and marking the colliders'
// poses as seen keeps the next sync from taking this write for a move by hand, which would wake or
// rebuild the body.
void PhysicsWorld::WriteBackBodies() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_) continue;
        rb->kinematicBoundsCurrent_ = rb->body_->isKinematicObject();  // the step refreshed its box
        Rigidbody::Pose pose;
        if (rb->isKinematic) {
            if (!rb->hasMoveTarget_) {
                // Without a target the body stood still, so the previous pose catches up and
                // interpolation comes to rest.
                rb->previousPose_ = rb->currentPose_;
                continue;
            }
            pose = rb->moveTarget_;
            // A move target lasts for one step.
            rb->hasMoveTarget_ = false;
        } else {
            // Back from the centre of mass to the object's own origin, the reverse of the product
            // in RebuildBody.
            btTransform object = rb->body_->getWorldTransform() * ToBt(rb->comLocal_, rb->comRotation_).inverse();
            pose = {FromBt(object.getOrigin()), FromBt(object.getRotation())};
        }
        rb->previousPose_ = rb->currentPose_;
        rb->currentPose_ = pose;
        rb->transform()->SetPositionAndRotation(pose.position, pose.rotation);
        rb->transform()->hasChanged = false;
        for (Collider* c : rb->colliders_) c->MarkPoseSeen();
    }
}

// Interpolated bodies are drawn between their last two simulated poses. The drawn pose lasts from
// the frame's input to its end; physics steps and everything between frames see the simulated pose.
void PhysicsWorld::ApplyInterpolation() {
    CompactRegistries();
    const Clock& clock = Engine::Current().clock();
    // How far the time has run into the next step: 0.005 s saved up of a 0.02 s step gives 0.25, a
    // quarter of the way from the previous pose to the current one. Without a step length the
    // current pose is drawn.
    float alpha = clock.fixedDeltaTime > 0 ? static_cast<float>(clock.fixedAccumulator / clock.fixedDeltaTime) : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Rigidbody* rb : bodies_) {
        if (!DrawsInterpolated(*rb)) continue;
        SetDrawnPose(*rb, Vector3::Lerp(rb->previousPose_.position, rb->currentPose_.position, alpha),
                     Quaternion::Slerp(rb->previousPose_.rotation, rb->currentPose_.rotation, alpha));
    }
}

void PhysicsWorld::RestoreSimulatedPoses() {
    CompactRegistries();
    for (Rigidbody* rb : bodies_)
        if (DrawsInterpolated(*rb)) SetDrawnPose(*rb, rb->currentPose_.position, rb->currentPose_.rotation);
}

// Moved by hand since the last step or during the frame (a reset, a teleport): the next step
// takes that pose, so it is left alone.
bool PhysicsWorld::DrawsInterpolated(const Rigidbody& rb) const {
    return rb.interpolation == RigidbodyInterpolation::Interpolate && rb.inWorld_ && !rb.transform()->hasChanged;
}

// Sets a pose meant for drawing. If hasChanged stayed set, RestoreSimulatedPoses would skip the
// body and the next sync would take the drawn pose as a new simulated one.
void PhysicsWorld::SetDrawnPose(Rigidbody& rb, Vector3 position, Quaternion rotation) {
    rb.transform()->SetPositionAndRotation(position, rotation);
    rb.transform()->hasChanged = false;
    for (Collider* c : rb.colliders_) c->MarkPoseSeen();
}

// ---- joints ----

void PhysicsWorld::BuildJoints() {
    // A joint that cannot be built yet is tried again at the next step; a broken one is left out
    // while it waits to be destroyed.
    for (Joint* joint : joints_)
        if (!joint->constraint_ && !joint->broken_) joint->Build();
}

// Finds the broken joints first and calls out afterwards, because a callback may add or remove
// joints and so change the list being walked.
void PhysicsWorld::CheckBrokenJoints(float deltaSeconds) {
    std::vector<std::pair<Ref<Joint>, float>> broken;
    for (Joint* joint : joints_) {
        // Bullet disables a constraint when its impulse goes over the threshold, which is the sign
        // looked for here.
        if (!joint->constraint_ || joint->constraint_->isEnabled()) continue;
        // Bullet leaves no impulse on a constraint it breaks: report the limit it went over.
        float force = std::fabs(joint->constraint_->getAppliedImpulse()) / std::max(deltaSeconds, 1e-6f);
        if (force == 0) force = std::min(joint->breakForce, joint->breakTorque);
        joint->Release();
        joint->broken_ = true;
        broken.emplace_back(joint, force);
    }
    for (auto& [joint, force] : broken) {
        if (!joint) continue;
        joint->gameObject()->ForEachReceiver(CallKind::Message, [&](Component& c) { c.OnJointBreak(force); });
        // The callback may have destroyed the joint itself, in which case the reference is null by
        // now.
        if (joint) Object::Destroy(joint.get());
    }
}

// ---- contacts ----

struct PhysicsWorld::ContactEvent {
    enum Kind { Enter, Stay, Exit } kind;
    bool trigger;
    // References and not plain pointers, because a callback for an earlier event can destroy
    // either collider; Dispatch checks both.
    Ref<Collider> self, other;
    // Points into the pairs gathered by ReportContacts, which live until its Dispatch call
    // returns. Null for triggers and exits.
    const std::vector<ContactPoint>* points = nullptr;  // of the step, seen from the pair's first collider
    bool fromSecond = false;                            // self is the pair's second collider
    Vector3 impulse;
    Vector3 relativeVelocity;

    // The points seen from self: made only for an event someone hears.
    std::vector<ContactPoint> Contacts() const {
        if (!points) return {};
        std::vector<ContactPoint> seen(*points);
        // The points are stored as seen from the first collider. For the second, a normal of (0,
        // 1, 0) becomes (0, -1, 0) and the two colliders change places.
        if (fromSecond)
            for (ContactPoint& point : seen) {
                point.normal = -point.normal;
                std::swap(point.thisCollider, point.otherCollider);
            }
        return seen;
    }
    // Both tables are indexed by kind, so their order has to match the order of the enum.
    Callback CallbackOf() const {
        static constexpr Callback kTrigger[] = {Callback::TriggerEnter, Callback::TriggerStay, Callback::TriggerExit};
        static constexpr Callback kCollision[] = {Callback::CollisionEnter, Callback::CollisionStay, Callback::CollisionExit};
        return trigger ? kTrigger[kind] : kCollision[kind];
    }
};

// Compares the pairs touching now with those of the step before: a new pair gives Enter, a lasting
// one Stay, a missing one Exit. The events are built and pairs_ is replaced before the first call
// goes out, so a callback that removes a collider already works on the new pairs.
void PhysicsWorld::ReportContacts() {
    struct Gathered {
        Collider* a;
        Collider* b;
        std::vector<ContactPoint> points;  // seen from a
        Vector3 impulse;                   // on a
        bool trigger() const { return a->isTrigger || b->isTrigger; }
    };
    // Ordered by the ids of the pair, so the order of the events does not hang on Bullet's order
    // of manifolds.
    std::map<PairKey, Gathered> current;
    btDispatcher& dispatcher = *internals_->world.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet also keeps points of shapes that are near each other but still apart.
            if (point.getDistance() > settings_.contactOffset) continue;
            auto ia = colliderById_.find(point.m_index0), ib = colliderById_.find(point.m_index1);
            // The ids may belong to a collider that is gone by now, or be 0 for a shape without
            // one.
            if (ia == colliderById_.end() || ib == colliderById_.end() || ia->second == ib->second) continue;
            Collider* first = ia->second;
            Collider* second = ib->second;
            // The dispatcher filtered by the layer of the body's object; a collider on a child
            // object can be on another layer.
            if (!settings_.LayersCollide(first->gameObject()->layer(), second->gameObject()->layer())) continue;
            // The lower id comes first, so a pair has one key whichever way round Bullet lists it:
            // ids 9 and 4 give the key (4, 9).
            bool swap = first->id_ > second->id_;
            PairKey key{swap ? second->id_ : first->id_, swap ? first->id_ : second->id_};
            // The first point makes the entry and later ones add to it, so several manifolds of
            // one pair end up together.
            Gathered& g = current.try_emplace(key, Gathered{swap ? second : first, swap ? first : second, {}, {}}).first->second;
            if (g.trigger()) continue;  // a trigger's calls carry no points
            // Bullet's normal points from the second object to the first.
            Vector3 normal = FromBt(point.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            Vector3 where = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            g.points.push_back(ContactPoint{where, normal, point.getDistance(), g.a, g.b});
            // Sums the impulse along the normals; friction is not part of it.
            g.impulse += normal * static_cast<float>(point.getAppliedImpulse());
        }
    }
    std::vector<ContactEvent> events;
    // Makes two events for a pair, one from each side, with opposite impulse and velocity. If a
    // moves at 3 m/s towards a standing b, a is told -3 and b is told 3. A collider without a body
    // counts as standing still.
    auto add = [&](ContactEvent::Kind kind, bool trigger, Collider* a, Collider* b, const Gathered* g) {
        ContactEvent forA{kind, trigger, a, b, nullptr, false, {}, {}};
        ContactEvent forB{kind, trigger, b, a, nullptr, true, {}, {}};
        if (g && !trigger) {
            forA.points = forB.points = &g->points;
            forA.impulse = g->impulse;
            forB.impulse = -g->impulse;
            Vector3 va = a->attachedRigidbody() ? a->attachedRigidbody()->velocityBeforeStep_ : Vector3();
            Vector3 vb = b->attachedRigidbody() ? b->attachedRigidbody()->velocityBeforeStep_ : Vector3();
            forA.relativeVelocity = vb - va;
            forB.relativeVelocity = va - vb;
        }
        events.push_back(std::move(forA));
        events.push_back(std::move(forB));
    };
    bool keysChanged = false;
    for (auto& [key, g] : current) {
        bool known = pairs_.count(key) > 0;
        keysChanged |= !known;
        add(known ? ContactEvent::Stay : ContactEvent::Enter, g.trigger(), g.a, g.b, &g);
    }
    for (auto& [key, state] : pairs_) {
        if (current.count(key)) continue;
        keysChanged = true;
        // A pair that lost a collider ends without a call, as one side no longer exists.
        if (state.a && state.b) add(ContactEvent::Exit, state.trigger, state.a, state.b, nullptr);
    }
    if (keysChanged) {
        std::map<PairKey, PairState> next;
        for (auto& [key, g] : current) next.emplace(key, PairState{g.a, g.b, g.trigger()});
        pairs_ = std::move(next);
        ReindexPairs();
    } else {
        // The same pairs as the step before: only whether they are triggers may have changed.
        auto state = pairs_.begin();
        // Both maps have the same keys in the same order, so walking them side by side matches the
        // entries without a search.
        for (auto& entry : current) (state++)->second.trigger = entry.second.trigger();
    }
    Dispatch(events);
}

void PhysicsWorld::DeliverPendingExits() {
    // Inside Dispatch nothing is sent, so the exits queued by a callback wait for the next call
    // after it.
    if (pendingExits_.empty() || dispatching_) return;
    std::vector<ContactEvent> events;
    for (PairState& state : pendingExits_) {
        if (!state.a || !state.b) continue;
        events.push_back({ContactEvent::Exit, state.trigger, state.a, state.b, nullptr, false, {}, {}});
        events.push_back({ContactEvent::Exit, state.trigger, state.b, state.a, nullptr, true, {}, {}});
    }
    // The events hold what they need by now. Clearing before the calls keeps exits that a callback
    // queues from being lost.
    pendingExits_.clear();
    Dispatch(events);
}

// Describes the other side as the receiver sees it. For a collider on a body, the transform is
// that of the body, so a hit on a child object leads to the object that moves.
Collision PhysicsWorld::CollisionWith(const ContactEvent& event, Collider& other) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = other.gameObject();
    collision.transform = collision.rigidbody ? collision.rigidbody->transform() : other.transform();
    collision.contacts = event.Contacts();
    collision.impulse = event.impulse;
    collision.relativeVelocity = event.relativeVelocity;
    return collision;
}

void PhysicsWorld::Dispatch(std::vector<ContactEvent>& events) {
    // While this is set, DeliverPendingExits returns at once, so event lists do not run inside one
    // another.
    dispatching_ = true;
    for (ContactEvent& event : events) {
        Collider* self = event.self.get();
        Collider* other = event.other.get();
        if (!self || !other) continue;
        std::optional<Collision> collision;  // described before its first call, if anyone hears it
        Callback callback = event.CallbackOf();
        auto deliver = [&](Component& receiver) {
            if (!receiver.Handles(callback)) return;
            if (event.trigger) {
                switch (event.kind) {
                    case ContactEvent::Enter: receiver.OnTriggerEnter(*other); break;
                    case ContactEvent::Stay: receiver.OnTriggerStay(*other); break;
                    case ContactEvent::Exit: receiver.OnTriggerExit(*other); break;
                }
                return;
            }
            if (!collision) collision = CollisionWith(event, *other);
            switch (event.kind) {
                case ContactEvent::Enter: receiver.OnCollisionEnter(*collision); break;
                case ContactEvent::Stay: receiver.OnCollisionStay(*collision); break;
                case ContactEvent::Exit: receiver.OnCollisionExit(*collision); break;
            }
        };
        // The collider's own object hears it, and the object of its body when that is another one.
        GameObject* owner = self->gameObject();
        Rigidbody* body = self->attachedRigidbody();
        if (owner->HasReceiver(CallKind::Message, callback)) owner->ForEachReceiver(CallKind::Message, callback, deliver);
        GameObject* bodyObject = body ? body->gameObject() : owner;
        if (bodyObject != owner && bodyObject->HasReceiver(CallKind::Message, callback))
            bodyObject->ForEachReceiver(CallKind::Message, callback, deliver);
    }
    dispatching_ = false;
}

namespace {
// Drops every broadphase pair that involves one of the proxies.
struct DropPairsOf : btOverlapCallback {
    std::unordered_set<const btBroadphaseProxy*> proxies;
    // Returning true tells the pair cache to delete the pair together with its algorithm.
    bool processOverlap(btBroadphasePair& pair) override {
        return proxies.count(pair.m_pProxy0) > 0 || proxies.count(pair.m_pProxy1) > 0;
    }
};
}  // namespace

// Bullet looks through all broadphase pairs for each object it removes; their pairs go first,
// in one pass, so a batch of removals costs what the batch holds.
void PhysicsWorld::DropBroadphasePairsOfDestroyed() {
    DropPairsOf drop;
    // The entries are used without a null check, because FlushDestroyed closes the gaps just
    // before.
    for (Collider* collider : colliders_)
        if (collider->isDestroying() && collider->inWorldObject_) drop.proxies.insert(collider->object_->getBroadphaseHandle());
    for (Rigidbody* body : bodies_)
        if (body->isDestroying() && body->inWorld_) drop.proxies.insert(body->body_->getBroadphaseHandle());
    if (drop.proxies.empty()) return;
    btDiscreteDynamicsWorld& world = internals_->world;
    world.getBroadphase()->getOverlappingPairCache()->processAllOverlappingPairs(&drop, world.getDispatcher());
}

// Removals leave gaps in the lists of colliders and bodies (closed at the end), so the loops need
// no copies of them.
void PhysicsWorld::FlushDestroyed() {
    CompactRegistries();
    DropBroadphasePairsOfDestroyed();
    for (Joint* joint : std::vector<Joint*>(joints_))
        if (joint->isDestroying()) RemoveJoint(joint);
    // Joints are gone by now and no body may be added until EndRemovals, because the bodies' noted
    // places have to stay right.
    internals_->world.BeginRemovals();
    // Colliders go before bodies, while their body and its compound are still there to be detached
    // from.
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (Collider* collider = colliders_[i]; collider && collider->isDestroying()) RemoveCollider(collider);
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (Rigidbody* body = bodies_[i]; body && body->isDestroying()) RemoveBody(body);
    internals_->world.EndRemovals();
    CompactRegistries();
}

// ---- queries ----

namespace {

// Hands each broadphase candidate of a ray to a visitor as Bullet finds it.
template <class Visit>
struct RayCandidates : btCollisionWorld::RayResultCallback {
    explicit RayCandidates(Visit& visit_) : visit(visit_) {}
    Visit& visit;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Refusing the object keeps Bullet from running its own shape test on it; the visitor has
        // already had it.
        visit(proxy->m_clientObject);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }
};

// The same for a swept shape, except that the objects are gathered for later. The list is mutable
// because Bullet declares needsCollision const.
struct SweepCandidates : btCollisionWorld::ConvexResultCallback {
    mutable std::vector<const void*> objects;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        objects.push_back(proxy->m_clientObject);
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override { return 1; }
};

struct AabbCandidates : btBroadphaseAabbCallback {
    std::vector<const void*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(proxy->m_clientObject);
        // Returning true asks for the next candidate.
        return true;
    }
};

// Bullet may also report points with a gap between the shapes, so a distance of zero or less is
// what counts as overlap.
struct OverlapResult : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) hit = true;
        return 0;
    }
};


// Bullet's ray test against convex shapes converges only to a tolerance that grows with the shape
// (centimetres on a large ground box); boxes get an exact slab test instead.
bool RayBoxExact(const btVector3& from, const btVector3& to, const btBoxShape& box, const btTransform& pose,
                 btScalar& fraction, btVector3& normal) {
    btTransform inverse = pose.inverse();
    // In the box's own space the ray is a + t * d with t from 0 to 1, and the box is the part
    // common to three slabs around the origin. The ray is inside from the latest entry to the
    // earliest exit.
    btVector3 a = inverse * from, d = inverse * to - a;
    btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = 0, exit = 1;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to the slab: outside it there can be no hit, inside it the slab sets no limit,
        // and the division by almost zero is avoided.
        if (btFabs(d[axis]) < SIMD_EPSILON) {
            if (btFabs(a[axis]) > half[axis]) return false;
            continue;
        }
        // With half size 1, a = -3 and d = 4 this gives t0 = 0.5 and t1 = 1: the ray enters
        // halfway, through the negative face, so the sign is -1.
        btScalar t0 = (-half[axis] - a[axis]) / d[axis], t1 = (half[axis] - a[axis]) / d[axis];
        btScalar sign = -1;
        // A ray going in the negative direction meets the positive face first.
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        // One slab is left before another is entered, so the ray passes by the box.
        if (enter > exit) return false;
    }
    if (enterAxis < 0) return false;  // starts inside: Bullet reports no hit either
    btVector3 local(0, 0, 0);
    local[enterAxis] = enterSign;
    fraction = enter;
    // A direction needs the rotation alone, not the position.
    normal = pose.getBasis() * local;
    return true;
}

}  // namespace

// Tests the layer of the collider's own object, then the body to ignore, then the trigger rule.
// The null check matters: without it, a filter that ignores no body would turn down the colliders
// that have none.
bool PhysicsWorld::Accepts(const Collider& collider, const QueryFilter& filter) const {
    if (!filter.layerMask.Contains(collider.gameObject()->layer())) return false;
    if (filter.ignoreBody && collider.attachedRigidbody() == filter.ignoreBody) return false;
    if (collider.isTrigger) {
        bool hitTriggers = filter.triggers == QueryTriggerInteraction::UseGlobal
                               ? settings_.queriesHitTriggers
                               : filter.triggers == QueryTriggerInteraction::Collide;
        if (!hitTriggers) return false;
    }
    return true;
}

// Keeps the pairs by second collider as well, with (4, 9) stored as (9, 4), so RemoveCollider need
// not search all of them.
void PhysicsWorld::ReindexPairs() {
    pairsBySecond_.clear();
    for (const auto& entry : pairs_) pairsBySecond_.insert(PairKey{entry.first.b, entry.first.a});
}

// Only bodies move between a step and a query: static colliders and triggers got their boxes
// where they were placed, and a kinematic body's box is current unless it was placed by hand (a
// second refresh of the same box would change nothing: the body is refreshed again by every step
// before Bullet looks for new pairs).
void PhysicsWorld::RefreshBounds() {
    // Many queries between two steps share one refresh; a step or a sync marks the boxes as stale
    // again.
    if (!internals_->aabbsStale) return;
    internals_->aabbsStale = false;
    for (Rigidbody* rb : bodies_) {
        // A query may come after a removal but before the gaps are closed, hence the null check.
        // Inactive bodies have not moved, so their boxes still hold.
        if (!rb || !rb->inWorld_ || !rb->body_->isActive() || rb->kinematicBoundsCurrent_) continue;
        internals_->world.updateSingleAabb(rb->body_.get());
        rb->kinematicBoundsCurrent_ = rb->body_->isKinematicObject();
    }
}

// Leads from a Bullet object back to its colliders: an own object has one, a body has its solid
// ones. A body's triggers are left out because they have objects of their own and would come up
// twice.
template <class Visit>
void PhysicsWorld::ForEachColliderOf(const void* object, Visit visit) {
    auto* bullet = static_cast<const btCollisionObject*>(object);
    if (bullet->getUserIndex() == kColliderObject) {
        visit(*static_cast<Collider*>(bullet->getUserPointer()));
    } else if (bullet->getUserIndex() == kBodyObject) {
        for (Collider* c : static_cast<Rigidbody*>(bullet->getUserPointer())->colliders_)
            if (!c->isTrigger) visit(*c);
    }
}

template <class Visit>
void PhysicsWorld::ForEachCollider(std::vector<const void*> objects, Visit visit) {
    // This order serves to bring equal pointers together; the visiting order is set below.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    std::vector<Collider*> found;
    for (const void* object : objects) ForEachColliderOf(object, [&](Collider& c) { found.push_back(&c); });
    // Visit in creation order so that equal results come out the same every run.
    std::sort(found.begin(), found.end(), [](Collider* x, Collider* y) { return x->id_ < y->id_; });
    for (Collider* c : found) {
        if (!c->shape_) continue;
        PlaceForQuery(*c);
        visit(*c);
    }
}

// A body's collider has no Bullet object of its own in the world: its object is put where the
// body holds the shape.
void PhysicsWorld::PlaceForQuery(Collider& collider) {
    if (!collider.inWorldObject_) collider.object_->setWorldTransform(ShapeWorldTransform(collider));
}

RaycastHit PhysicsWorld::MakeHit(Collider& collider, Vector3 point, Vector3 normal, float distance) const {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.collider = &collider;
    hit.rigidbody = collider.attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : collider.transform();
    return hit;
}

// The length comes first because members are initialised in the order they are declared, and the
// end point is worked out from it. An infinite distance is cut to the query limit.
struct PhysicsWorld::RaySegment {
    RaySegment(const Ray& ray, float maxDistance)
        : length(std::min(maxDistance, kMaxQueryDistance)),
          from(ToBt(ray.origin)),
          to(ToBt(ray.origin + ray.direction * length)) {}
    float length;  // m
    btVector3 from, to;
};

struct PhysicsWorld::RayContact {
    btVector3 point, normal;
    float distance = 0.0f;  // m
};

// Where the segment first enters the collider's shape.
bool PhysicsWorld::RayTest(const Collider& c, const RaySegment& ray, RayContact& contact) const {
    // Boxes take the exact test, other shapes Bullet's. Both read the pose from the collider's
    // object, so PlaceForQuery has to run first.
    if (c.shape_->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        btScalar fraction;
        if (!RayBoxExact(ray.from, ray.to, static_cast<const btBoxShape&>(*c.shape_), c.object_->getWorldTransform(),
                         fraction, contact.normal))
            return false;
        contact.point = ray.from.lerp(ray.to, fraction);
        contact.distance = static_cast<float>(fraction) * ray.length;
        return true;
    }
    btCollisionWorld::ClosestRayResultCallback result(ray.from, ray.to);
    btTransform fromPose(btQuaternion::getIdentity(), ray.from), toPose(btQuaternion::getIdentity(), ray.to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, c.object_.get(), c.shape_.get(), c.object_->getWorldTransform(),
                                    result);
    if (!result.hasHit()) return false;
    contact.point = result.m_hitPointWorld;
    contact.normal = result.m_hitNormalWorld;
    // The fraction runs along the whole segment: 0.25 of a 40 m ray is 10 m.
    contact.distance = static_cast<float>(result.m_closestHitFraction) * ray.length;
    return true;
}

RaycastHit PhysicsWorld::MakeHit(Collider& collider, const RayContact& contact) const {
    return MakeHit(collider, FromBt(contact.point), FromBt(contact.normal), contact.distance);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter) {
    RefreshBounds();
    RaySegment segment(ray, maxDistance);
    std::vector<const void*> objects;
    auto collect = [&](const void* object) { objects.push_back(object); };
    RayCandidates<decltype(collect)> candidates(collect);
    internals_->world.rayTest(segment.from, segment.to, candidates);
    std::vector<RaycastHit> hits;
    ForEachCollider(objects, [&](Collider& c) {
        RayContact contact;
        if (Accepts(c, filter) && RayTest(c, segment, contact)) hits.push_back(MakeHit(c, contact));
    });
    // A stable sort keeps the creation order among hits at the same distance, which Raycast
    // matches by comparing ids.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

// The nearest hit, tested as the broadphase finds the candidates: the first of RaycastAll's hits
// (the smallest distance, of equal ones the collider made first), without gathering or sorting.
bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit* hit, const QueryFilter& filter) {
    RefreshBounds();
    RaySegment segment(ray, maxDistance);
    Collider* nearest = nullptr;
    RayContact best;
    auto consider = [&](Collider& c) {
        if (!c.shape_ || !Accepts(c, filter)) return;
        PlaceForQuery(c);
        RayContact contact;
        if (!RayTest(c, segment, contact)) return;
        // The broadphase gives the candidates in no promised order, so a tie in distance is
        // settled by the lower id.
        bool closer = !nearest || contact.distance < best.distance ||
                      (contact.distance == best.distance && c.id_ < nearest->id_);
        if (!closer) return;
        nearest = &c;
        best = contact;
    };
    auto visit = [&](const void* object) { ForEachColliderOf(object, consider); };
    RayCandidates<decltype(visit)> candidates(visit);
    internals_->world.rayTest(segment.from, segment.to, candidates);
    // The hit is left untouched on a miss, and may be null when the caller just wants to know
    // whether there is one.
    if (nearest && hit) *hit = MakeHit(*nearest, best);
    return nearest != nullptr;
}

// Sweeps the sphere through the broadphase for candidates, then against each accepted collider.
// Colliders are visited in creation order and a later one has to be strictly nearer, so of equal
// hits the oldest collider's is kept.
bool PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit* hit, const QueryFilter& filter) {
    RefreshBounds();
    float length = std::min(maxDistance, kMaxQueryDistance);
    btSphereShape sphere(radius);
    btTransform fromT(btQuaternion::getIdentity(), ToBt(ray.origin));
    btTransform toT(btQuaternion::getIdentity(), ToBt(ray.origin + ray.direction * length));
    SweepCandidates candidates;
    internals_->world.convexSweepTest(&sphere, fromT, toT, candidates);
    bool found = false;
    RaycastHit best;
    best.distance = Mathf::Infinity;
    ForEachCollider(candidates.objects, [&](Collider& c) {
        if (!Accepts(c, filter)) return;
        btCollisionWorld::ClosestConvexResultCallback result(fromT.getOrigin(), toT.getOrigin());
        btCollisionWorld::objectQuerySingle(&sphere, fromT, toT, c.object_.get(), c.shape_.get(),
                                            c.object_->getWorldTransform(), result, 0);
        float distance = static_cast<float>(result.m_closestHitFraction) * length;
        if (result.hasHit() && distance < best.distance) {
            best = MakeHit(c, FromBt(result.m_hitPointWorld), FromBt(result.m_hitNormalWorld), distance);
            found = true;
        }
    });
    if (found && hit) *hit = best;
    return found;
}

// Takes the candidates whose boxes meet the box of the shape, then tests each collider's own
// object against a probe. The probe is never added to the world, so it needs no removal and cannot
// turn up as a result.
std::vector<Collider*> PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose,
                                             const QueryFilter& filter) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    RefreshBounds();
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    AabbCandidates candidates;
    internals_->world.getBroadphase()->aabbTest(lo, hi, candidates);
    std::vector<Collider*> result;
    ForEachCollider(candidates.objects, [&](Collider& c) {
        if (!Accepts(c, filter)) return;
        OverlapResult overlap;
        internals_->world.contactPairTest(&probe, c.object_.get(), overlap);
        if (overlap.hit) result.push_back(&c);
    });
    return result;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, const QueryFilter& filter) {
    btSphereShape sphere(radius);
    return Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), filter);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                const QueryFilter& filter) {
    btBoxShape box(ToBt(halfExtents));
    return Overlap(box, ToBt(center, orientation), filter);
}

// ---- debug drawing ----

namespace {
// Stands in for a renderer in Bullet's debug drawing and stores the lines it is given. Contact
// points become red lines of 0.2 m along the normal, while texts and warnings are dropped.
class LineCollector : public btIDebugDraw {
public:
    std::vector<DebugLine> lines;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        lines.push_back({FromBt(from), FromBt(to), Color(color.x(), color.y(), color.z())});
    }
    void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar, int, const btVector3&) override {
        lines.push_back({FromBt(point), FromBt(point + normal * 0.2f), Color(1, 0, 0)});
    }
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override {
        return DBG_DrawWireframe | DBG_DrawContactPoints | DBG_DrawConstraints | DBG_DrawConstraintLimits;
    }
};
}  // namespace

// Syncs first, so that changes made since the last step are drawn too.
std::vector<DebugLine> PhysicsWorld::DebugLines() {
    SyncTransforms();
    LineCollector collector;
    internals_->world.setDebugDrawer(&collector);
    internals_->world.debugDrawWorld();
    // The collector is a local variable, so the world must not keep its address after this call.
    internals_->world.setDebugDrawer(nullptr);
    // The lines are a member of a local, which a plain return would copy, hence the move.
    return std::move(collector.lines);
}

}  // namespace mw
