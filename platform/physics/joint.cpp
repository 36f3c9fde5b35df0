/*
 * Connects a joint to the physics world and builds its Bullet constraint. Build needs world_ set
 * and both bodies in the world; it computes one shared frame, expresses it relative to each body,
 * lets the subclass set the axes, then adds the constraint. Release undoes this.
 */
#include "platform/physics/joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/core/scene.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_internals.h"
#include "platform/physics/rigidbody.h"

namespace mw {

Joint::Joint() = default;

Joint::~Joint() {
    if (world_) world_->RemoveJoint(this);
}

void Joint::OnEnable() { gameObject()->scene()->GetWorld<PhysicsWorld>().AddJoint(this); }

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(this);
}

Vector3 Joint::currentForce() const {
    if (!constraint_) return Vector3();
    const btJointFeedback* feedback = constraint_->getJointFeedback();
    return feedback ? FromBt(feedback->m_appliedForceBodyA) : Vector3();
}

bool Joint::Build() {
    Rigidbody* own = GetComponent<Rigidbody>();
    Rigidbody* other = connectedBody.get();
    if (!own || !own->inWorld_ || (other && !other->inWorld_)) return false;
    Vector3 x = axis.sqrMagnitude() > 0 ? axis.normalized() : Vector3::right();
    Vector3 z = Vector3::Cross(x, secondaryAxis);
    // A secondaryAxis parallel to axis gives no usable cross product, so another helper is chosen.
    // With both pointing up, x.y is 1, forward is used, and z becomes right.
    if (z.sqrMagnitude() < 1e-8f) z = Vector3::Cross(x, std::abs(x.y) < 0.9f ? Vector3::up() : Vector3::forward());
    z = z.normalized();
    // Recomputed so the frame is orthogonal even if secondaryAxis was not perpendicular to axis.
    Vector3 y = Vector3::Cross(z, x);
    Quaternion frameRotation = transform()->rotation() * Quaternion::FromBasis(x, y, z);
    Vector3 worldAnchor = transform()->TransformPoint(anchor);
    Vector3 worldConnected = worldAnchor;
    if (!autoConfigureConnectedAnchor)
        worldConnected = other ? other->transform()->TransformPoint(connectedAnchor) : connectedAnchor;
    btRigidBody& a = *own->body_;
    // With no connected body, Bullet's fixed body stands for the world, and frameB stays in world
    // coordinates.
    btRigidBody& b = other ? *other->body_ : btTypedConstraint::getFixedBody();
    btTransform frameA = a.getWorldTransform().inverse() * ToBt(worldAnchor, frameRotation);
    btTransform frameB = ToBt(worldConnected, frameRotation);
    if (other) frameB = b.getWorldTransform().inverse() * frameB;
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
    constraint_->enableFeedback(true);
    ConfigureAxes(*constraint_);
    // Bullet's flag disables collision between the linked bodies, hence the negation.
    world_->internals().world.addConstraint(constraint_.get(), !enableCollision);
    builtBody_ = own;
    builtConnected_ = other;
    // A sleeping body would not respond to the new constraint.
    a.activate(true);
    return true;
}

void Joint::Release() {
    if (!constraint_) return;
    // Bullet's world keeps a raw pointer, so the constraint must leave it before being destroyed.
    world_->internals().world.removeConstraint(constraint_.get());
    constraint_.reset();
    builtBody_ = builtConnected_ = nullptr;
}

}  // namespace mw
