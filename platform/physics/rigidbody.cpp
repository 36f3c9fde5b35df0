/*
 * Wraps one btRigidBody, created on first need, and converts between the object's frame and
 * Bullet's centre-of-mass frame. Outside the world, poses come from the transform; inside it, they
 * are read from Bullet. Velocity writes and pushes go straight to the body, hand-set poses go
 * through Teleport, and kinematic moves and centre-of-mass changes are only recorded here for a
 * later step.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_internals.h"

namespace mw {

MW_REGISTER_TYPE(Rigidbody);

Rigidbody::Rigidbody() : motionState_(std::make_unique<BodyMotionState>()) {}

Rigidbody::~Rigidbody() {
    // The world's list holds a raw pointer to this body, so it must leave before its members are
    // destroyed.
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::EnsureBody() {
    if (body_) return;
    // No shape is given, and Bullet's default inertia is zero, so torques turn nothing until mass
    // properties arrive.
    btRigidBody::btRigidBodyConstructionInfo info(mass, motionState_.get(), nullptr);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(kBodyObject);
    body_->setUserPointer(this);
}

void Rigidbody::Awake() { EnsureBody(); }

void Rigidbody::OnEnable() {
    EnsureBody();
    gameObject()->scene()->GetWorld<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

Rigidbody::Pose Rigidbody::ObjectPose() const { return {transform()->position(), transform()->rotation()}; }

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : Vector3(); }

void Rigidbody::SetVelocity(Vector3 v) {
    EnsureBody();
    body_->setLinearVelocity(ToBt(v));
    // Bullet does not move sleeping bodies, so a nonzero velocity has to wake this one; zero
    // leaves its sleep state alone.
    if (v.sqrMagnitude() > 0) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : Vector3(); }

void Rigidbody::SetAngularVelocity(Vector3 w) {
    EnsureBody();
    body_->setAngularVelocity(ToBt(w));
    if (w.sqrMagnitude() > 0) body_->activate(true);
}

Vector3 Rigidbody::position() const {
    if (!inWorld_) return transform()->position();
    // Bullet's pose is object pose times centre-of-mass frame, so the inverse of that frame gives
    // the object back. Unrotated, with the centre at (0, 1, 0), a Bullet origin of (5, 3, 0) means
    // the object is at (5, 2, 0).
    return FromBt((body_->getWorldTransform() * ToBt(comLocal_, comRotation_).inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!inWorld_) return transform()->rotation();
    return FromBt((body_->getWorldTransform() * ToBt(comLocal_, comRotation_).inverse()).getRotation());
}

void Rigidbody::SetPosition(Vector3 p) { Teleport(p, rotation()); }

void Rigidbody::SetRotation(Quaternion r) { Teleport(position(), r); }

void Rigidbody::Teleport(Vector3 p, Quaternion r) {
    transform()->SetPositionAndRotation(p, r);
    if (!inWorld_) return;
    btTransform pose = ToBt(p, r) * ToBt(comLocal_, comRotation_);
    body_->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the change against this pose; left behind,
    // it would turn the jump into speed.
    body_->setInterpolationWorldTransform(pose);
    kinematicBoundsCurrent_ = false;
    world_->internals().aabbsStale = true;  // a query right after finds it there
    // Bullet reads kinematic poses from the motion state, so a stale one would pull the body back.
    static_cast<BodyMotionState*>(motionState_.get())->pose = pose;
    // With both ends equal, interpolation has no jump to blend across.
    previousPose_ = currentPose_ = {p, r};
    transform()->hasChanged = false;
    body_->activate(true);
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!isKinematic) return SetPosition(p);
    // Keeps a rotation already requested, so MovePosition and MoveRotation combine into one target
    // in either order.
    moveTarget_ = {p, hasMoveTarget_ ? moveTarget_.rotation : rotation()};
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(Quaternion r) {
    if (!isKinematic) return SetRotation(r);
    moveTarget_ = {hasMoveTarget_ ? moveTarget_.position : position(), r};
    hasMoveTarget_ = true;
}

// A newly set centre is reported at once, although comLocal_ still describes the frame Bullet is
// using. After a reset the old value shows until the shape is rebuilt.
Vector3 Rigidbody::centerOfMass() const { return customCenterOfMass_ && shapeDirty_ ? customCenter_ : comLocal_; }

void Rigidbody::SetCenterOfMass(Vector3 local) {
    customCenterOfMass_ = true;
    customCenter_ = local;
    // comLocal_ must stay as it is here: changed without moving the Bullet body, it would shift
    // position().
    shapeDirty_ = true;
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    shapeDirty_ = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!inWorld_) return transform()->TransformPoint(centerOfMass());
    return FromBt(body_->getWorldTransform().getOrigin());
}

Vector3 Rigidbody::inertiaTensor() const { return inertia_; }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    EnsureBody();
    if (isKinematic) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        // Bullet divides by mass again: 3 m/s² on 2 kg is applied as 6 N.
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // Setting a velocity bypasses the linear factor that Bullet applies to forces, so it
            // is applied here; a factor of (1, 0, 1) turns (2, 5, 0) into (2, 0, 0).
            body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    EnsureBody();
    if (isKinematic) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        case ForceMode::Acceleration:
            // Inverting the inverse inertia gives the world inertia: 3 rad/s² about an axis with
            // moment 4 needs a torque of 12.
            body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    EnsureBody();
    if (isKinematic) return;
    btVector3 f = ToBt(force);
    // Bullet expects the lever from the centre of mass in world axes; a force at the centre has no
    // lever and adds no spin.
    btVector3 arm = ToBt(worldPoint - worldCenterOfMass());
    switch (mode) {
        case ForceMode::Force: body_->applyForce(f, arm); break;
        case ForceMode::Acceleration: body_->applyForce(f * mass, arm); break;
        case ForceMode::Impulse: body_->applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: body_->applyImpulse(f * mass, arm); break;
    }
    body_->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (!body_) return Vector3();
    // Adds spin times lever to the linear velocity, with the lever in world axes despite Bullet's
    // name: spinning at (0, 2, 0), a point at (1, 0, 0) from the centre gains (0, 0, -2).
    return FromBt(body_->getVelocityInLocalPoint(ToBt(worldPoint - worldCenterOfMass())));
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    EnsureBody();
    if (isKinematic) return;
    // Velocities are cleared first, or the body would resume its old motion on waking.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    EnsureBody();
    body_->activate(true);
}

}  // namespace mw
