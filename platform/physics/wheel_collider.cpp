#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace mw {

MW_REGISTER_TYPE(WheelCollider);

namespace {

// Slips are measured against at least this ground speed (m/s), so they stay finite at rest.
constexpr float kSlipReferenceSpeed = 1.0f;
// A tyre whose contact patch stays put also grips like static friction, up to the curve's
// extremum value, so a parked car neither creeps nor jitters. The static grip fades as the patch
// slides (gone at this speed, m/s) and as the tyre rolls (gone at this surface speed, m/s): a
// rolling tyre lays down new rubber and follows its slip curve, so a car creeps at full lock.
constexpr float kStaticGripSpeed = 1.0f;
constexpr float kStaticRollSpeed = 0.1f;
// Rolling resistance as a share of the load, a torque against the spin at the radius. It fades
// in below this tyre speed (m/s), so it slows a rolling wheel but never holds one at rest.
constexpr float kRollingResistance = 0.01f;
constexpr float kRollingResistanceSpeed = 0.1f;

float StaticShare(float slideSpeed, float rollSpeed) {
    return Mathf::Clamp01(1.0f - slideSpeed / kStaticGripSpeed) * Mathf::Clamp01(1.0f - rollSpeed / kStaticRollSpeed);
}

float GripLimit(const WheelFrictionCurve& curve, float slip, float staticShare) {
    return curve.stiffness * std::max(std::fabs(curve.Evaluate(slip)), curve.extremumValue * staticShare);
}

// Forward and sideways forces share one grip: scaled back together onto the ellipse whose radii
// are the most each curve gives at the load.
void CombineGrip(float& forward, float& sideways, float forwardMost, float sidewaysMost) {
    float x = forwardMost > 0.0f ? forward / forwardMost : 0.0f;
    float y = sidewaysMost > 0.0f ? sideways / sidewaysMost : 0.0f;
    float used = x * x + y * y;
    if (used <= 1.0f) return;
    float scale = 1.0f / std::sqrt(used);
    forward *= scale;
    sideways *= scale;
}

// Force towards the target, or the limit when it is out of reach; sliding, the creep starts over,
// so that a tyre that slid to rest does not spring back.
float Grip(float target, float limit, float& creep) {
    if (std::fabs(target) <= limit) return target;
    creep = 0.0f;
    return Mathf::Sign(target) * limit;
}

float Slip(float slipSpeed, float groundSpeed) {
    return slipSpeed / std::max(std::fabs(groundSpeed), kSlipReferenceSpeed);
}

// Brings the spin towards zero by a brake torque, never past it.
float ApplyBrake(float angularVelocity, float brakeTorque, float inertia, float seconds) {
    float drop = brakeTorque * seconds / inertia;
    return std::fabs(angularVelocity) <= drop ? 0.0f : angularVelocity - Mathf::Sign(angularVelocity) * drop;
}

}  // namespace

struct WheelCollider::Contact {
    Vector3 point, normal, up, forward, sideways;
    float compression = 0.0f;  // m, may exceed the travel when bottomed out
    Vector3 velocity;          // contact point relative to the ground, m/s
    Rigidbody* groundBody = nullptr;
    Collider* collider = nullptr;
};

WheelCollider::WheelCollider() = default;

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold) {
    substepThreshold_ = speedThreshold;
    substepsBelow_ = std::max(1, stepsBelowThreshold);
    substepsAbove_ = std::max(1, stepsAboveThreshold);
}

void WheelCollider::OnEnable() {
    world_ = &gameObject()->scene()->GetWorld<PhysicsWorld>();
    callbackId_ = world_->AddPreStepCallback([this](float dt) { PhysicsStep(dt); }, this);
}

void WheelCollider::OnDisable() {
    if (world_) world_->RemovePreStepCallback(callbackId_);
    grounded_ = false;
    hit_ = WheelHit{};
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    position = t->TransformPoint(center) - t->up() * (suspensionDistance - compression_);
    rotation = t->rotation() * Quaternion::Euler(0.0f, steerAngle, 0.0f) * Quaternion::Euler(spinDegrees_, 0.0f, 0.0f);
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * Mathf::PI); }

float WheelCollider::suspensionPosition() const {
    return suspensionDistance > 0.0f ? compression_ / suspensionDistance : 0.0f;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    RefreshLookups();
    return lookups_.body;
}

float WheelCollider::Inertia() const { return std::max(0.5f * mass * radius * radius, 1e-4f); }

float WheelCollider::SprungMass(const Rigidbody& body) const {
    RefreshLookups();
    return body.mass / static_cast<float>(lookups_.wheelsOnBody);
}

void WheelCollider::RefreshLookups() const {
    uint64_t version = gameObject()->scene()->hierarchyVersion();
    if (lookups_.version == version) return;
    lookups_.version = version;
    lookups_.body = GetComponentInParent<Rigidbody>();
    int wheels = 0;
    if (lookups_.body)
        for (WheelCollider* wheel : lookups_.body->GetComponentsInChildren<WheelCollider>())
            if (wheel->isActiveAndEnabled() && wheel->attachedRigidbody() == lookups_.body) ++wheels;
    lookups_.wheelsOnBody = std::max(1, wheels);
}

void WheelCollider::PhysicsStep(float deltaSeconds) {
    Rigidbody* body = attachedRigidbody();
    Contact contact;
    if (!body || body->isKinematic || deltaSeconds <= 0.0f || !CastSuspension(*body, contact)) {
        grounded_ = false;
        compression_ = 0.0f;
        forwardCreep_ = sidewaysCreep_ = 0.0f;
        hit_ = WheelHit{};
        SpinFree(deltaSeconds);
        return;
    }
    compression_ = Mathf::Clamp(contact.compression, 0.0f, suspensionDistance);
    Vector3 gravity = world_->settings().gravity;
    float sprungMass = SprungMass(*body);
    float load = SuspensionForce(contact, sprungMass, -Vector3::Dot(gravity, contact.up), deltaSeconds);
    TyreForces tyre = RunSubsteps(contact, sprungMass, load, deltaSeconds);
    spinDegrees_ = std::fmod(spinDegrees_ + angularVelocity_ * deltaSeconds * Mathf::Rad2Deg, 360.0f);

    Vector3 suspension = contact.up * load;
    Vector3 tyreForce = contact.forward * tyre.forward + contact.sideways * tyre.sideways;
    body->AddForceAtPosition(suspension, contact.point);
    body->AddForceAtPosition(tyreForce, contact.point + contact.up * forceAppPointDistance);
    if (contact.groundBody && !contact.groundBody->isKinematic)
        contact.groundBody->AddForceAtPosition(-(suspension + tyreForce), contact.point);

    grounded_ = true;
    hit_ = WheelHit{contact.point, contact.normal, contact.forward, contact.sideways,
                    tyre.forwardSlip, tyre.sidewaysSlip, load, contact.collider};
}

bool WheelCollider::CastSuspension(Rigidbody& body, Contact& contact) const {
    const Transform* t = transform();
    Vector3 top = t->TransformPoint(center);
    Vector3 up = t->up();
    RaycastHit ray;
    QueryFilter filter{LayerMask::Everything(), QueryTriggerInteraction::Ignore, &body};
    if (!world_->Raycast(Ray(top, -up), suspensionDistance + radius, &ray, filter)) return false;

    contact.point = ray.point;
    contact.normal = ray.normal;
    contact.up = up;
    contact.compression = suspensionDistance + radius - ray.distance;
    Vector3 heading = t->rotation() * (Quaternion::Euler(0.0f, steerAngle, 0.0f) * Vector3::forward());
    contact.forward = Vector3::ProjectOnPlane(heading, ray.normal).normalized();
    contact.sideways = Vector3::Cross(ray.normal, contact.forward);
    contact.velocity = body.GetPointVelocity(ray.point);
    contact.groundBody = ray.rigidbody;
    if (ray.rigidbody) contact.velocity -= ray.rigidbody->GetPointVelocity(ray.point);
    contact.collider = ray.collider;
    return true;
}

// Carries the sprung weight at the target position; spring and damper act on the difference.
// Spring and damper are capped at what one step can integrate without overshooting.
float WheelCollider::SuspensionForce(const Contact& contact, float sprungMass, float gravityAlongUp,
                                     float deltaSeconds) const {
    float spring = std::min(suspensionSpring.spring, 0.25f * sprungMass / (deltaSeconds * deltaSeconds));
    float damper = std::min(suspensionSpring.damper, sprungMass / deltaSeconds);
    float target = Mathf::Clamp01(suspensionSpring.targetPosition) * suspensionDistance;
    float compressionSpeed = -Vector3::Dot(contact.velocity, contact.up);
    float force = sprungMass * std::max(0.0f, gravityAlongUp) + spring * (contact.compression - target) +
                  damper * compressionSpeed;
    return std::max(0.0f, force);
}

// Spin and tyre forces in sub-steps, the body's contact velocity carried along with the forces
// (the wheel's share of the body's mass) and gravity. Each sub-step the tyre force is the one that
// would stop the slip, capped by load × stiffness × the curve at the slip (at low speed, at least
// its extremum value).
WheelCollider::TyreForces WheelCollider::RunSubsteps(const Contact& contact, float sprungMass, float load,
                                                     float deltaSeconds) {
    Vector3 gravity = world_->settings().gravity;
    float vf = Vector3::Dot(contact.velocity, contact.forward);
    float vs = Vector3::Dot(contact.velocity, contact.sideways);
    const float vf0 = vf, vs0 = vs;
    float gf = Vector3::Dot(gravity, contact.forward);
    float gs = Vector3::Dot(gravity, contact.sideways);
    int steps = contact.velocity.magnitude() < substepThreshold_ ? substepsBelow_ : substepsAbove_;
    float h = deltaSeconds / static_cast<float>(steps);
    float inertia = Inertia();
    float r = radius;
    float brake = std::max(0.0f, brakeTorque);
    float rollingTorque = kRollingResistance * load * r;
    float forwardMost = load * forwardFriction.stiffness * forwardFriction.PeakValue();
    float sidewaysMost = load * sidewaysFriction.stiffness * sidewaysFriction.PeakValue();

    // Static grip settles the slip over two physics steps (faster rings against the body's roll
    // and yaw) and pulls back the creep since it began, as a critically damped spring. The creep
    // is measured from the contact's real motion, which includes forces the wheel does not know
    // of (a push, a tow, a collision).
    float settle = 2.0f * deltaSeconds;
    float creepGain = 1.0f / (4.0f * settle * settle);
    auto staticShareNow = [&] {
        float slide = vf - angularVelocity_ * r;
        return StaticShare(std::sqrt(slide * slide + vs * vs), std::fabs(angularVelocity_ * r));
    };
    if (staticShareNow() > 0.0f) {
        forwardCreep_ += deltaSeconds * (vf - angularVelocity_ * r);
        sidewaysCreep_ += deltaSeconds * vs;
    }
    TyreForces sum;
    for (int i = 0; i < steps; ++i) {
        float staticShare = staticShareNow();
        if (staticShare == 0.0f) forwardCreep_ = sidewaysCreep_ = 0.0f;
        bool locked = brake > 0.0f && std::fabs(angularVelocity_) <= brake * h / inertia;
        if (locked) angularVelocity_ = 0.0f;
        float slipSpeed = angularVelocity_ * r - vf;
        float rolling = rollingTorque * Mathf::Clamp(angularVelocity_ * r / kRollingResistanceSpeed, -1.0f, 1.0f);
        float driveTorque = motorTorque - rolling;
        // Locked, the slip answers to the body alone and settles with it; rolling, the light wheel
        // answers fastest and the slip can be stopped within the sub-step.
        float inverseMass = 1.0f / sprungMass + (locked ? 0.0f : r * r / inertia);
        float freeSlipAccel = -gf + (locked ? 0.0f : r * (driveTorque - Mathf::Sign(angularVelocity_) * brake) / inertia);
        float tau = locked ? settle : h;
        float forwardSlip = Slip(slipSpeed, vf);
        float creepAccel = creepGain * staticShare;  // 1/s² on the creep
        float fx = Grip((slipSpeed / tau + freeSlipAccel - forwardCreep_ * creepAccel) / inverseMass,
                        load * GripLimit(forwardFriction, forwardSlip, staticShare), forwardCreep_);

        float sidewaysSlip = Mathf::Atan2(vs, std::max(std::fabs(vf), kSlipReferenceSpeed));
        float fy = Grip(-(vs / settle + gs + sidewaysCreep_ * creepAccel) * sprungMass,
                        load * GripLimit(sidewaysFriction, sidewaysSlip, staticShare), sidewaysCreep_);
        CombineGrip(fx, fy, forwardMost, sidewaysMost);

        float wheelTorque = driveTorque - fx * r;
        if (locked && std::fabs(wheelTorque) <= brake)
            angularVelocity_ = 0.0f;
        else if (locked)
            angularVelocity_ += h * (wheelTorque - Mathf::Sign(wheelTorque) * brake) / inertia;
        else
            angularVelocity_ = ApplyBrake(angularVelocity_ + h * wheelTorque / inertia, brake, inertia, h);

        vf += h * (fx / sprungMass + gf);
        vs += h * (fy / sprungMass + gs);
        sum.forward += fx;
        sum.sideways += fy;
        sum.tyreSpeed += angularVelocity_ * r;
    }
    // Reported slips: the contact's measured motion against the tyre's mean surface speed.
    float n = static_cast<float>(steps);
    return {sum.forward / n, sum.sideways / n, Slip(sum.tyreSpeed / n - vf0, vf0),
            Mathf::Atan2(vs0, std::max(std::fabs(vf0), kSlipReferenceSpeed))};
}

void WheelCollider::SpinFree(float deltaSeconds) {
    float inertia = Inertia();
    angularVelocity_ = ApplyBrake(angularVelocity_ + deltaSeconds * motorTorque / inertia,
                                  std::max(0.0f, brakeTorque), inertia, deltaSeconds);
    spinDegrees_ = std::fmod(spinDegrees_ + angularVelocity_ * deltaSeconds * Mathf::Rad2Deg, 360.0f);
}

}  // namespace mw
