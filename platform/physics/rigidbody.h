#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/serializer.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

class btRigidBody;
class btCompoundShape;
class btMotionState;
class btTransform;

namespace mw {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };
enum class RigidbodyInterpolation { None = 0, Interpolate = 1 };

// Bit flags of Rigidbody::constraints: frozen world axes.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

// A simulated body. Its shape is the compound of the enabled non-trigger colliders on its object
// and below (down to another body). Velocities in m/s, angular velocity in rad/s, forces in newtons.
class Rigidbody : public Component {
    MW_TYPE(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    // Serialized settings; changes apply at the next physics step.
    float mass = 1.0f;         // kg
    float drag = 0.0f;         // 1/s: v *= 1 / (1 + drag·dt) each step
    float angularDrag = 0.05f; // 1/s, as drag
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = FreezeNone;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);

    // The body's pose (the object's pose as the physics sees it).
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // Kinematic bodies travel to the pose during the next step, pushing what they meet.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Local centre of mass; automatic (from the colliders) until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Principal moments of inertia (kg·m²), derived from the colliders.
    Vector3 inertiaTensor() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    const std::vector<Collider*>& colliders() const { return colliders_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("mass", &Rigidbody::mass).Field("drag", &Rigidbody::drag)
            .Field("angularDrag", &Rigidbody::angularDrag).Field("useGravity", &Rigidbody::useGravity)
            .Field("isKinematic", &Rigidbody::isKinematic).Field("constraints", &Rigidbody::constraints)
            .Field("interpolation", &Rigidbody::interpolation);
    }

private:
    friend class PhysicsWorld;
    friend class Joint;
    friend btTransform ShapeWorldTransform(const Collider& collider);
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    void EnsureBody();
    Pose ObjectPose() const;
    // Puts the body at the pose at once, with no motion in between.
    void Teleport(Vector3 position, Quaternion rotation);

    PhysicsWorld* world_ = nullptr;
    int id_ = 0;
    size_t registryIndex_ = 0;  // in the world's list of bodies
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btMotionState> motionState_;
    std::vector<Collider*> colliders_;   // attached, non-trigger ones are in compound_
    Vector3 comLocal_;                   // centre-of-mass frame in the object's frame
    Quaternion comRotation_;
    bool customCenterOfMass_ = false;
    Vector3 customCenter_;
    Vector3 inertia_ = Vector3::one();
    bool shapeDirty_ = true;
    bool inWorld_ = false;
    bool hasMoveTarget_ = false;
    // A kinematic body's box in the broadphase is that of its Bullet pose: Bullet moves it only in
    // the step, which refreshes its box, so queries need not until it is placed by hand.
    bool kinematicBoundsCurrent_ = false;
    Pose moveTarget_;
    Pose previousPose_, currentPose_;  // for interpolation
    Vector3 velocityBeforeStep_;
    // Settings last given to Bullet.
    float appliedMass_ = -1.0f;
    bool appliedKinematic_ = false;
    int appliedConstraints_ = -1;
    bool appliedGravity_ = false;
};

}  // namespace mw
