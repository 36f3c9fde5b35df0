/*
 * Models a vehicle wheel as a ray cast down its suspension, and pushes the body with the resulting
 * spring, damper and tyre forces. While enabled, a callback ahead of the physics step finds the
 * contact, works out the load, runs the tyre sub-steps with that load and applies the forces.
 * Spin, creep and compression carry over between steps, while the contact is rebuilt each time.
 * The pose and ground-hit getters read what the last step left behind. Body and wheel count are
 * cached per hierarchy version.
 */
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


// One step's ground contact, filled by CastSuspension and passed on by PhysicsStep. forward and
// sideways lie in the ground plane, while up is the suspension axis and may differ from normal.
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
    // At least one sub-step is kept, so 0 or a negative count becomes 1.
    substepsBelow_ = std::max(1, stepsBelowThreshold);
    substepsAbove_ = std::max(1, stepsAboveThreshold);
}

void WheelCollider::OnEnable() {
    world_ = &gameObject()->scene()->GetWorld<PhysicsWorld>();
    callbackId_ = world_->AddPreStepCallback([this](float dt) { PhysicsStep(dt); }, this);
}

// The callback captures this, so it must be removed here. Spin and compression are left as they
// are, so the pose holds its last value.
void WheelCollider::OnDisable() {
    if (world_) world_->RemovePreStepCallback(callbackId_);
    grounded_ = false;
    hit_ = WheelHit{};
}

// On false, hit is left untouched.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

// center is the wheel's place at full compression. With 0.3 m of travel and 0.1 m compressed, the
// wheel sits 0.2 m below it; airborne, compression is 0 and it hangs the full 0.3 m down.
Vector3 WheelCollider::GetWorldPosition() const {
    const Transform* t = transform();
    return t->TransformPoint(center) - t->up() * (suspensionDistance - compression_);
}

// The travel is in metres along the world's up of the object: its scale shrinks it in local units.
Vector3 WheelCollider::GetLocalPosition() const {
    return center - Vector3::up() * ((suspensionDistance - compression_) / transform()->lossyScale().y);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    position = GetWorldPosition();
    // Applied right to left: roll about the axle, then steer, then the object's rotation. Steering
    // before rolling would turn the wheel about an axis that is no longer its axle.
    rotation = transform()->rotation() * SteerRotation() * Quaternion::AngleAxis(spinDegrees_, Vector3::right());
}

Quaternion WheelCollider::SteerRotation() const {
    if (steer_.degrees != steerAngle) steer_ = {steerAngle, Quaternion::AngleAxis(steerAngle, Vector3::up())};
    return steer_.rotation;
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * Mathf::PI); }

float WheelCollider::suspensionPosition() const {
    // 0 is fully extended and 1 fully compressed; a wheel without travel reports 0 instead of
    // dividing by zero.
    return suspensionDistance > 0.0f ? compression_ / suspensionDistance : 0.0f;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    RefreshLookups();
    return lookups_.body;
}

// Solid disc, ½mr²: 20 kg at 0.35 m gives 1.225 kg·m². The floor keeps it above zero for a
// massless wheel.
float WheelCollider::Inertia() const { return std::max(0.5f * mass * radius * radius, 1e-4f); }

// Equal shares wherever the wheels sit: 1200 kg on four wheels is 300 kg each.
float WheelCollider::SprungMass(const Rigidbody& body) const {
    RefreshLookups();
    return body.mass / static_cast<float>(lookups_.wheelsOnBody);
}

void WheelCollider::RefreshLookups() const {
    uint64_t version = gameObject()->scene()->hierarchyVersion();
    if (lookups_.version == version) return;
    // Version and body must be stored before the loop: the other wheels' attachedRigidbody()
    // refreshes their own lookups and calls back into this one, which would otherwise recurse
    // without end.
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
    // The order matters: the body is checked before it is dereferenced, and a zero step never
    // reaches the divisions in SuspensionForce.
    if (!body || body->isKinematic || deltaSeconds <= 0.0f || !CastSuspension(*body, contact)) {
        grounded_ = false;
        compression_ = 0.0f;
        forwardCreep_ = sidewaysCreep_ = 0.0f;
        hit_ = WheelHit{};
        SpinFree(deltaSeconds);
        return;
    }
    // Only the stored value, used for the pose, is clamped; the spring still sees the full
    // bottomed-out compression.
    compression_ = Mathf::Clamp(contact.compression, 0.0f, suspensionDistance);
    Vector3 gravity = world_->settings().gravity;
    float sprungMass = SprungMass(*body);
    float load = SuspensionForce(contact, sprungMass, -Vector3::Dot(gravity, contact.up), deltaSeconds);
    TyreIntegrator::Forces tyre = RunSubsteps(contact, sprungMass, load, deltaSeconds);
    // Wrapping keeps the angle small enough for float precision: 350° plus 50 rad/s over 0.02 s
    // (57.3°) becomes 47.3°. Reverse spin gives negative angles.
    spinDegrees_ = std::fmod(spinDegrees_ + angularVelocity_ * deltaSeconds * Mathf::Rad2Deg, 360.0f);

    Vector3 suspension = contact.up * load;
    Vector3 tyreForce = contact.forward * tyre.forward + contact.sideways * tyre.sideways;
    body->AddForceAtPosition(suspension, contact.point);
    // Raising the point along the suspension axis shortens the tyre force's lever arm about a
    // centre of mass above it, so the body rolls and pitches less.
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
    // The ray covers the travel plus the radius, so it reaches the tread's lowest point at full
    // extension. The filter skips triggers and the wheel's own body.
    if (!world_->Raycast(Ray(top, -up), suspensionDistance + radius, &ray, filter)) return false;
    if (Vector3::Dot(ray.normal, up) < kTreadConeCosine) return false;

    contact.point = ray.point;
    contact.normal = ray.normal;
    contact.up = up;
    // With 0.3 m travel and 0.35 m radius, a hit at 0.5 m gives 0.15 m, and one at 0.25 m gives
    // 0.4 m, beyond the travel.
    contact.compression = suspensionDistance + radius - ray.distance;
    Vector3 heading = t->rotation() * (SteerRotation() * Vector3::forward());
    contact.forward = Vector3::ProjectOnPlane(heading, ray.normal).normalized();
    contact.sideways = Vector3::Cross(ray.normal, contact.forward);
    contact.velocity = body.GetPointVelocity(ray.point);
    contact.groundBody = ray.rigidbody;
    // On a moving body, slip must be measured against its surface, so a wheel at rest on a moving
    // platform sees no speed.
    if (ray.rigidbody) contact.velocity -= ray.rigidbody->GetPointVelocity(ray.point);
    contact.collider = ray.collider;
    return true;
}

// Carries the sprung weight at the target position; spring and damper act on the difference.
// Spring and damper are capped at what one step can integrate without overshooting.
float WheelCollider::SuspensionForce(const Contact& contact, float sprungMass, float gravityAlongUp,
                                     float deltaSeconds) const {
    // At this cap the spring's natural frequency times the step is 0.5; 300 kg at 0.02 s allows
    // 187,500 N/m. The damper cap of 15,000 N·s/m would cancel that mass's compression speed in
    // exactly one step.
    float spring = std::min(suspensionSpring.spring, 0.25f * sprungMass / (deltaSeconds * deltaSeconds));
    float damper = std::min(suspensionSpring.damper, sprungMass / deltaSeconds);
    float target = Mathf::Clamp01(suspensionSpring.targetPosition) * suspensionDistance;
    float compressionSpeed = -Vector3::Dot(contact.velocity, contact.up);
    float force = sprungMass * std::max(0.0f, gravityAlongUp) + spring * (contact.compression - target) +
                  damper * compressionSpeed;
    // The suspension can push but not pull, so a fast rebound gives zero load rather than dragging
    // the body down.
    return std::max(0.0f, force);
}

TyreIntegrator::Forces WheelCollider::RunSubsteps(const Contact& contact, float sprungMass, float load,
                                                  float deltaSeconds) {
    Vector3 gravity = world_->settings().gravity;
    // Filled by position, so the values must follow the field order of TyreIntegrator::Wheel; the
    // same goes for Contact and Spin below.
    TyreIntegrator::Wheel wheel{radius, Inertia(), motorTorque, brakeTorque, forwardFriction, sidewaysFriction};
    TyreIntegrator::Contact ground{Vector3::Dot(contact.velocity, contact.forward),
                                   Vector3::Dot(contact.velocity, contact.sideways),
                                   Vector3::Dot(gravity, contact.forward),
                                   Vector3::Dot(gravity, contact.sideways),
                                   sprungMass,
                                   load};
    // The speed includes the vertical part, and a speed equal to the threshold takes the upper
    // count.
    int steps = contact.velocity.magnitude() < substepThreshold_ ? substepsBelow_ : substepsAbove_;
    TyreIntegrator::Spin spin{angularVelocity_, forwardCreep_, sidewaysCreep_};
    TyreIntegrator::Forces forces = TyreIntegrator(wheel, ground, deltaSeconds, steps).Run(spin);
    // Run updates spin in place, so it must be copied back or the wheel would lose its rotation
    // and static grip between steps.
    angularVelocity_ = spin.angularVelocity;
    forwardCreep_ = spin.forwardCreep;
    sidewaysCreep_ = spin.sidewaysCreep;
    return forces;
}

void WheelCollider::SpinFree(float deltaSeconds) {
    angularVelocity_ = TyreIntegrator::SpinFree(angularVelocity_, motorTorque, brakeTorque, Inertia(), deltaSeconds);
    spinDegrees_ = std::fmod(spinDegrees_ + angularVelocity_ * deltaSeconds * Mathf::Rad2Deg, 360.0f);
}

}  // namespace mw
