/*
 * Steps one wheel through physics and drawing. Each physics step reads the collider's pose and
 * ground contact, turns them into smoothed slip, surface grip and suspension travel, then feeds
 * those back as tyre stiffness, brake torque and an anti-roll push on the body. Torque and steer
 * setters are called from outside; brake requests are only stored and reach the collider in the
 * next physics step. Each drawn frame poses the visible wheel from the latest step, and only while
 * the vehicle is visible. Death disables the component and its collider and turns the view into a
 * loose body; restoring reverses this.
 */
#include "vehicle/sim/wheel.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "vehicle/sim/ground_detection.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {

MW_REGISTER_TYPE(Wheel);

namespace {
constexpr float kSubstepSpeed = 40.0f;  // m/s
constexpr int kSubstepsBelow = 100;
constexpr int kSubstepsAbove = 20;
constexpr float kViewFollow = 0.3f;     // share of the gap to the pose the view closes per frame
constexpr float kAntiRollScale = 3.0f;
constexpr float kMinSidewaysGrip = 0.3f;  // share of the sideways stiffness left at a full wheelspin
}  // namespace

float Wheel::RPM() const { return wheelCollider ? wheelCollider->rpm() : 0.0f; }
float Wheel::Radius() const { return wheelCollider ? wheelCollider->radius : 0.0f; }

// Compares with the asymptote slip, where the tyre curve has flattened out, whereas the normalized
// slips divide by the extremum, where grip peaks. A normalized slip just above 1 therefore need
// not count as slipping here.
bool Wheel::HasForwardSlip() const {
    return wheelCollider && CurrentForwardSlip > wheelCollider->forwardFriction.asymptoteSlip;
}

bool Wheel::HasSideSlip() const {
    return wheelCollider && CurrentSidewaysSlip > wheelCollider->sidewaysFriction.asymptoteSlip;
}

bool Wheel::IsGrounded() const { return !IsDead() && wheelCollider && wheelCollider->isGrounded(); }

bool Wheel::IsSteeringWheel() const { return !Mathf::Approximately(SteerPercent, 0.0f); }

const GroundConfig* Wheel::DefaultGroundConfig() {
    const GroundConfig* config = GroundDetection::GetDefaultGroundConfig();
    return config ? config : GroundConfig::Empty();
}

// GroundStiffness is a copy taken when the config pointer changes, so editing WheelStiffness on
// the config already in use has no effect until the wheel changes surface. A null config gives
// zero stiffness, hence no tyre grip.
void Wheel::SetCurrentGroundConfig(const GroundConfig* config) {
    if (config == _CurrentGroundConfig) return;
    _CurrentGroundConfig = config;
    GroundStiffness = config ? config->WheelStiffness : 0.0f;
}

void Wheel::SetMotorTorque(float motorTorque, bool forceSetTroque) {
    if ((DriveWheel || forceSetTroque) && wheelCollider) wheelCollider->motorTorque = motorTorque;
}

// A negative share steers against the car: -0.3 with a 30 degree input gives -9 degrees. A wheel
// with a zero share leaves its collider's angle untouched.
void Wheel::SetSteerAngle(float steerAngle) {
    if (IsSteeringWheel() && wheelCollider) wheelCollider->steerAngle = SteerPercent * steerAngle;
}

// Writes the same field as SetBrakeTorque, so the later call before a physics step wins. Passing
// false, or calling it on a wheel without a handbrake, sets the request to zero.
void Wheel::SetHandBrake(bool handBrake) { CurrentBrakeTorque = handBrake && HandBrakeWheel ? MaxBrakeTorque : 0.0f; }

void Wheel::SetBrakeTorque(float brakeTorque) { CurrentBrakeTorque = MaxBrakeTorque * brakeTorque; }

void Wheel::Awake() {
    // Both failure exits leave wheelCollider null until the component is destroyed, which is why
    // the other methods test it before use.
    Vehicle = GetComponentInParent<VehicleController>(true);
    if (!Vehicle) {
        Log::Error("[Wheel] Parents without CarController");
        Object::Destroy(this);
        return;
    }
    wheelCollider = GetComponent<::mw::WheelCollider>();
    if (!wheelCollider) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] Wheel without WheelCollider"));
        Object::Destroy(this);
        return;
    }
    wheelCollider->ConfigureVehicleSubsteps(kSubstepSpeed, kSubstepsBelow, kSubstepsAbove);
    MoveableDO::Awake();  // records the initial local position and health
    LocalPositionOnAwake = transform()->localPosition();
    // The child rotations must be recorded before any damage bends them, since RestoreObject puts
    // these values back.
    if (WheelView) {
        for (int i = 0; i < WheelView->childCount(); ++i) {
            Transform* child = WheelView->GetChild(i);
            ViewChilds.emplace_back(child);
            InitialChildRotations.emplace_back(child, child->localRotation());
        }
        InitialParent = WheelView->parent();
    }
    SetCurrentGroundConfig(DefaultGroundConfig());
    Vehicle->AfterResetVehicleAction.Add([this] { OnResetAction(); }, this);
    ReadPose();
    LocalPosition = wheelCollider->GetLocalPosition();
    // LocalPosition has to be read first, as the travel is derived from it. Starting both values
    // equal keeps the first difference from showing a false jump.
    SuspensionPos = PrevSuspensionPos = SuspensionPosFromPose();
}

void Wheel::ReadPose() { wheelCollider->GetWorldPose(Position, Rotation); }

void Wheel::AdvanceSpin() { CurrentRotateAngle += RPM() * Time::deltaTime() * kSpinDegreesPerRpmSecond; }

// Maps the wheel's height between full droop and full compression to 0..1. With the collider
// centre at 0 and 0.2 m of travel, a local height of -0.05 gives 0.75.
float Wheel::SuspensionPosFromPose() const {
    float top = wheelCollider->center.y;
    return Mathf::InverseLerp(top - wheelCollider->suspensionDistance, top, LocalPosition.y);
}

// Contact data comes first because the calls at the end depend on it: stiffness uses the surface
// and forward slip, and the anti-roll force uses the suspension travel.
void Wheel::FixedUpdate() {
    if (!wheelCollider) return;
    Position = wheelCollider->GetWorldPosition();  // Rotation is for drawing: refreshed in LateUpdate
    LocalPosition = wheelCollider->GetLocalPosition();
    float temperatureTarget = 0.0f;
    if (wheelCollider->GetGroundHit(Hit)) {
        ReadGroundHit();
        temperatureTarget = HasForwardSlip() || HasSideSlip() ? 1.0f : 0.0f;
    } else {
        ClearGroundState();
    }
    // Heating and cooling run at the same rate, so at 0.1 per second a cold wheel needs 10 s of
    // steady slip to reach 1.
    WheelTemperature = Mathf::MoveTowards(WheelTemperature, temperatureTarget, TemperatureChangeSpeed * Time::deltaTime());
    ApplyStiffness();
    ApplyBrake();
    ApplyAntiRollForce();
}

// Running average of two keeps effects and assists from flickering.
void Wheel::ReadGroundHit() {
    // From zero, a steady raw slip of 0.8 reads 0.4, 0.6, then 0.7. The signs are dropped, so
    // wheelspin and lock-up look alike.
    CurrentForwardSlip = (CurrentForwardSlip + std::fabs(Hit.forwardSlip)) / 2.0f;
    CurrentSidewaysSlip = (CurrentSidewaysSlip + std::fabs(Hit.sidewaysSlip)) / 2.0f;
    HitPoint = Hit.point;
    ForwardSlipNormalized = CurrentForwardSlip / wheelCollider->forwardFriction.extremumSlip;
    SidewaysSlipNormalized = CurrentSidewaysSlip / wheelCollider->sidewaysFriction.extremumSlip;
    SlipNormalized = ForwardSlipNormalized > SidewaysSlipNormalized ? ForwardSlipNormalized : SidewaysSlipNormalized;

    // The default surface applies unless the object hit is a ground entity that supplies its own
    // config for this exact point, so one object can hold several surfaces.
    const GroundConfig* config = DefaultGroundConfig();
    IGroundEntity* entity = Hit.collider ? GroundDetection::GetGroundEntity(Hit.collider->gameObject()) : nullptr;
    if (entity)
        if (const GroundConfig* own = entity->GetGroundConfig(Hit.point)) config = own;
    SetCurrentGroundConfig(config);

    PrevSuspensionPos = SuspensionPos;
    SuspensionPos = SuspensionPosFromPose();
    SuspensionPosDiff = SuspensionPos - PrevSuspensionPos;
}

void Wheel::ClearGroundState() {
    CurrentForwardSlip = CurrentSidewaysSlip = 0.0f;
    SlipNormalized = ForwardSlipNormalized = SidewaysSlipNormalized = 0.0f;
    SetCurrentGroundConfig(DefaultGroundConfig());
    // An airborne wheel counts as fully extended, which gives the opposite wheel the full travel
    // gap in its anti-roll force.
    SuspensionPos = PrevSuspensionPos = SuspensionPosDiff = 0.0f;
}

// Full sideways grip up to the forward extremum, falling to 30 % at twice the extremum.
void Wheel::ApplyStiffness() {
    // At 1.5 times the extremum t is 0.5, leaving 0.3 + 0.7 × 0.5 = 65 % of the sideways
    // stiffness. Forward stiffness depends on the surface alone.
    float t = Mathf::Clamp01(2.0f - ForwardSlipNormalized);
    wheelCollider->forwardFriction.stiffness = GroundStiffness;
    wheelCollider->sidewaysFriction.stiffness = GroundStiffness * (kMinSidewaysGrip + (1.0f - kMinSidewaysGrip) * t);
}

// Brakes come on smoothly and release at once.
void Wheel::ApplyBrake() {
    // With BrakeSpeed 2 and a 0.02 s step, 4 % of the gap closes per step: a 1000 N·m request
    // gives 40, then 78.4. The clamp stops a long step from overshooting.
    float present = wheelCollider->brakeTorque;
    if (CurrentBrakeTorque > present)
        wheelCollider->brakeTorque = present + (CurrentBrakeTorque - present) * Mathf::Clamp01(BrakeSpeed * Time::deltaTime());
    else
        wheelCollider->brakeTorque = CurrentBrakeTorque;
}

void Wheel::ApplyAntiRollForce() {
    if (!AntiRollWheel || !IsGrounded()) return;
    Rigidbody* body = wheelCollider->attachedRigidbody();
    if (!body) return;
    // The more compressed side is pushed up and the other, if grounded and linked back, down.
    // Travel 0.8 against 0.3 with a bar of 0.5 on 1000 kg gives 0.5 × 0.5 × 3 × 1000 = 750 N.
    Vector3 force = transform()->up() * body->mass * ((SuspensionPos - AntiRollWheel->SuspensionPos) * AntiRollBar * kAntiRollScale);
    body->AddForceAtPosition(force, transform()->position());
}

// An independent wheel leans by its own travel, mirrored on the left: 0.75 with a 10 degree
// maximum gives 2.5 on the right and -2.5 on the left. With dependent suspension both sides take
// right minus left, so two linked wheels with equal maximums lean by the same angle, like a solid
// axle.
float Wheel::LeanAngle() const {
    if (!DependentSuspension || !AntiRollWheel) {
        float lean = (SuspensionPos - 0.5f) * MaxSuspensionWheelAngle;
        return transform()->localPosition().x < 0.0f ? -lean : lean;
    }
    float other = AntiRollWheel->SuspensionPos;
    if (transform()->localPosition().x < AntiRollWheel->transform()->localPosition().x)
        return (other - SuspensionPos) * 0.5f * MaxSuspensionWheelAngle;
    return (SuspensionPos - other) * 0.5f * MaxSuspensionWheelAngle;
}

void Wheel::LateUpdate() {
    if (!wheelCollider || !Vehicle || !Vehicle->VehicleIsVisible()) return;
    ReadPose();
    AdvanceSpin();
    if (!WheelView) return;
    Vector3 viewPosition = WheelView->localPosition() + (LocalPosition - WheelView->localPosition()) * kViewFollow;
    WheelView->SetLocalPosition(viewPosition);
    // Spin is applied innermost so that the wheel turns about its own axle, which is then steered
    // and leaned. The hub shares the outer part only.
    Quaternion leanAndSteer = Quaternion::AngleAxis(LeanAngle(), Vector3::forward()) *
                              Quaternion::AngleAxis(wheelCollider->steerAngle, Vector3::up());
    WheelView->SetLocalRotation(leanAndSteer * Quaternion::AngleAxis(CurrentRotateAngle, Vector3::right()));
    if (WheelHub) {
        WheelHub->SetLocalPosition(viewPosition);
        WheelHub->SetLocalRotation(leanAndSteer);
    }
}

void Wheel::SetDamage(float damage) {
    float d = Mathf::Clamp(damage, 0.0f, MaxDamage);
    MoveableDO::SetDamage(d);
    // Guards the division below. For 30 damage on 100 initial health and a 5 degree maximum the
    // bend is 1.5 degrees, added to the children's current rotation, so successive calls add up
    // until RestoreObject.
    if (InitHealth() <= 0.0f) return;
    Quaternion bend = Quaternion::AngleAxis(MaxVisualDamageAngle * d / InitHealth(), Vector3::up());
    for (const Ref<Transform>& child : ViewChilds)
        if (child) child->SetLocalRotation(child->localRotation() * bend);
}

void Wheel::DoDeath() {
    MoveableDO::DoDeath();
    // Cleared by hand because the disabled component no longer runs the physics step that would do
    // it, and effects or assists would keep reading the last slip.
    CurrentForwardSlip = CurrentSidewaysSlip = SlipNormalized = 0.0f;
    Hit = WheelHit{};
    SetEnabled(false);
    if (wheelCollider) wheelCollider->SetEnabled(false);
    if (!WheelView) return;
    // Detaching with the world pose kept lets the view drop from where it was, and its new body
    // then moves apart from the vehicle.
    WheelView->SetParent(nullptr, true);
    if (auto* collider = WheelView->gameObject()->GetComponentInChildren<MeshCollider>(true)) collider->SetEnabled(true);
    auto* body = WheelView->gameObject()->AddComponent<Rigidbody>();
    body->mass = wheelCollider ? wheelCollider->mass : 1.0f;
}

void Wheel::RestoreObject() {
    MoveableDO::RestoreObject();
    for (auto& [child, rotation] : InitialChildRotations)
        if (child) child->SetLocalRotation(rotation);
    SetEnabled(true);
    if (wheelCollider) {
        wheelCollider->SetEnabled(true);
        wheelCollider->ConfigureVehicleSubsteps(kSubstepSpeed, kSubstepsBelow, kSubstepsAbove);
    }
    if (!WheelView) return;
    WheelView->SetParent(InitialParent.get(), true);
    if (auto* collider = WheelView->gameObject()->GetComponentInChildren<MeshCollider>(true)) collider->SetEnabled(false);
    // The body exists only after a death, so restoring a wheel that never fell off finds none to
    // remove.
    if (auto* body = WheelView->gameObject()->GetComponent<Rigidbody>()) Object::Destroy(body);
}

void Wheel::OnResetAction() {
    // Without this, slip from before the reset would linger in the running average for several
    // steps.
    CurrentForwardSlip = CurrentSidewaysSlip = SlipNormalized = 0.0f;
    SetCurrentGroundConfig(DefaultGroundConfig());
}

}  // namespace mw
