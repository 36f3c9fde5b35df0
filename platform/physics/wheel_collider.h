#pragma once
#include <cstdint>
#include <limits>

#include "platform/core/component.h"
#include "platform/core/serializer.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/tyre_integrator.h"
#include "platform/physics/wheel_friction_curve.h"
#include "platform/physics/wheel_hit.h"

namespace mw {

class PhysicsWorld;
class Rigidbody;

// A ray-cast wheel on the nearest Rigidbody above it. Each physics step, just before the Bullet
// step, it casts its suspension down the object's up axis (skipping the body's own colliders),
// spins the wheel from motor, brake and tyre torques in sub-steps, and pushes the body at the
// contact point with the suspension and tyre forces. The wheel has no Bullet shape of its own.
// Units: metres, kilograms, N·m, degrees; rpm in revolutions per minute.
class WheelCollider : public Component {
    MW_TYPE(WheelCollider)
public:
    WheelCollider();

    Vector3 center;                 // m, wheel centre at full compression, object-local
    float radius = 0.5f;            // m
    float suspensionDistance = 0.3f;  // m of travel below center
    float mass = 20.0f;             // kg; the wheel's spin inertia is ½·mass·radius²
    // m above the contact point, along the suspension axis, where the tyre forces push the body:
    // 0 is the real contact; higher takes roll and pitch out of cornering and braking.
    float forceAppPointDistance = 0.0f;
    // spring N/m, damper N·s/m; targetPosition 0..1 is the rest point (0 extended, 1 compressed).
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};    // by slip ratio
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};  // by slip angle, radians
    float motorTorque = 0.0f;  // N·m, positive drives forward
    float brakeTorque = 0.0f;  // N·m, never negative
    float steerAngle = 0.0f;   // degrees about the object's up axis

    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

    bool isGrounded() const { return grounded_; }
    bool GetGroundHit(WheelHit& hit) const;
    // Wheel centre with suspension travel; rotation with steer and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    Vector3 GetWorldPosition() const;
    // The same centre in the object's own coordinates.
    Vector3 GetLocalPosition() const;
    float rpm() const;
    Rigidbody* attachedRigidbody() const;
    // 0 fully extended, 1 fully compressed (as of the last step).
    float suspensionPosition() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("center", &WheelCollider::center).Field("radius", &WheelCollider::radius)
            .Field("suspensionDistance", &WheelCollider::suspensionDistance).Field("mass", &WheelCollider::mass)
            .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
            .Field("suspensionSpring", &WheelCollider::suspensionSpring)
            .Field("forwardFriction", &WheelCollider::forwardFriction)
            .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
            .Field("motorTorque", &WheelCollider::motorTorque).Field("brakeTorque", &WheelCollider::brakeTorque)
            .Field("steerAngle", &WheelCollider::steerAngle);
    }

private:
    struct Contact;

    void PhysicsStep(float deltaSeconds);
    bool CastSuspension(Rigidbody& body, Contact& contact) const;
    float SuspensionForce(const Contact& contact, float sprungMass, float gravityAlongUp, float deltaSeconds) const;
    TyreIntegrator::Forces RunSubsteps(const Contact& contact, float sprungMass, float load, float deltaSeconds);
    void SpinFree(float deltaSeconds);
    // The body's mass shared by the enabled wheels on it.
    float SprungMass(const Rigidbody& body) const;
    // Body and wheel count searched again only when the scene's hierarchy changed.
    void RefreshLookups() const;
    float Inertia() const;
    // AngleAxis(steerAngle, up), made again only when steerAngle changed.
    Quaternion SteerRotation() const;

    // cos 45°: a face whose normal leans further from the suspension axis touches the tyre's side
    // or its front, not the tread under the wheel, and gives no suspension or tyre force.
    static constexpr float kTreadConeCosine = 0.70710678f;

    PhysicsWorld* world_ = nullptr;
    int callbackId_ = 0;
    float substepThreshold_ = 1.0f;  // m/s
    int substepsBelow_ = 1;
    int substepsAbove_ = 1;
    float angularVelocity_ = 0.0f;  // rad/s about the axle
    float spinDegrees_ = 0.0f;
    float compression_ = 0.0f;      // m, 0..suspensionDistance
    float forwardCreep_ = 0.0f;     // m the ground moved under the tyre while gripping statically
    float sidewaysCreep_ = 0.0f;
    bool grounded_ = false;
    WheelHit hit_;
    struct Lookups {
        uint64_t version = UINT64_MAX;  // the scene's hierarchy version they were made at
        Rigidbody* body = nullptr;
        int wheelsOnBody = 1;
    };
    mutable Lookups lookups_;
    struct Steer {
        float degrees = std::numeric_limits<float>::quiet_NaN();  // none made yet
        Quaternion rotation;
    };
    mutable Steer steer_;
};

}  // namespace mw
