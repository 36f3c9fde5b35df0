#pragma once
#include <limits>
#include <memory>

#include "platform/core/component.h"
#include "platform/math/vector3.h"

class btGeneric6DofSpring2Constraint;

namespace mw {

class PhysicsWorld;
class Rigidbody;

// Base of the joints: ties the Rigidbody on this object to connectedBody (or to the world).
// The joint frame's x is axis, its y is secondaryAxis (both local to this object).
// A joint that breaks calls OnJointBreak(force) on its object once and is destroyed.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;            // local to this object
    Vector3 connectedAnchor;   // local to the connected body (or world), used unless autoConfigured
    bool autoConfigureConnectedAnchor = true;
    Vector3 axis = Vector3::right();
    Vector3 secondaryAxis = Vector3::up();
    float breakForce = std::numeric_limits<float>::infinity();   // N
    float breakTorque = std::numeric_limits<float>::infinity();  // N·m
    bool enableCollision = false;

    bool isBroken() const { return broken_; }
    // Force the joint applied in the last step, N.
    Vector3 currentForce() const;

    void OnEnable() override;
    void OnDisable() override;

    // Used by the physics world: sets the axes of the Bullet constraint from the fields.
    virtual void ConfigureAxes(btGeneric6DofSpring2Constraint& constraint) const = 0;

protected:
    btGeneric6DofSpring2Constraint* constraint() const { return constraint_.get(); }

private:
    friend class PhysicsWorld;
    bool Build();  // false while a body is missing
    void Release();

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    Rigidbody* builtBody_ = nullptr;
    Rigidbody* builtConnected_ = nullptr;
    bool broken_ = false;
};

}  // namespace mw
