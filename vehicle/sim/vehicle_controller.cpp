/*
 * Measures a vehicle once in Awake, then turns its rigid body's velocity into speed, travel angle
 * and grounded state on each physics step. Awake needs the Rigidbody first: without one the
 * component disables itself, and the entry points that use the body test it for null. The speed
 * and direction queries read what the last FixedUpdate stored, while GetVelocity asks the body
 * directly. Collisions and resets are handed on through events, which is how wheels learn of a
 * reset.
 */
#include "vehicle/sim/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/sim/b.h"
#include "vehicle/sim/c.h"
#include "vehicle/sim/game_settings.h"
#if __has_include("vehicle/sim/wheel.h")
#include "vehicle/sim/wheel.h"
#define MW_VEHICLE_HAS_WHEEL 1
#endif

namespace mw {

MW_REGISTER_TYPE(VehicleController);

namespace {
constexpr float kMinHorizontalSqrSpeed = 0.01f;  // (0.1 m/s)^2: below it the travel direction is noise
constexpr float kVisibilityPeriod = 0.5f;        // s
constexpr float kStraightBackDegrees = 1e-3f;    // rounding of the local velocity near the wrap
}  // namespace

void VehicleController::Awake() {
    RB = GetComponent<Rigidbody>();
    if (!RB) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] VehicleController without Rigidbody"));
        SetEnabled(false);
        return;
    }
    if (COM)
        RB->SetCenterOfMass(COM->localPosition());
    else
        Log::Error(Log::Cat("[", gameObject()->name(), "] VehicleController without COM"));

    // Renderer bounds are boxes along the world axes, so the vehicle is turned to identity while
    // they are measured; at a 45° heading a long body would read too wide. The rotation returns
    // after the collider is built.
    Quaternion rotation = transform()->rotation();
    transform()->SetRotation(Quaternion::identity());
    if (MeasureBounds()) CreateAiDetectionCollider();
    transform()->SetRotation(rotation);
}

// Active up to the vehicle, whether or not the activation has reached the object yet.
bool VehicleController::ActiveBelowVehicle(const GameObject& object) const {
    // The walk ends before the vehicle itself, so a vehicle that is still inactive can be
    // measured; a switched-off parent in between rules the object out.
    for (const GameObject* o = &object; o && o != gameObject(); o = o->parentObject())
        if (!o->activeSelf()) return false;
    return true;
}

// Bounds of every active renderer below the vehicle, measured while it stands unrotated; false without one.
bool VehicleController::MeasureBounds() {
    std::vector<MeshRenderer*> renderers;
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>(true))
        if (renderer->enabled() && ActiveBelowVehicle(*renderer->gameObject())) renderers.push_back(renderer);
    if (renderers.empty()) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] VehicleController without a MeshRenderer"));
        return false;
    }
    ::mw::Bounds box = renderers.front()->bounds();
    MeshRenderer* largest = nullptr;
    float largestSqrSize = -1.0f;
    for (MeshRenderer* renderer : renderers) {
        ::mw::Bounds own = renderer->bounds();
        box.Encapsulate(own);
        // Starting from -1 lets even a renderer of zero size win, so largest is set after the
        // first pass; on a tie the earlier one stays.
        if (own.size().sqrMagnitude() > largestSqrSize) {
            largestSqrSize = own.size().sqrMagnitude();
            largest = renderer;
        }
    }
    Bounds = ::mw::Bounds(transform()->InverseTransformPoint(box.center), box.size());
    Vector3 size = Bounds.size();
    Size = std::max({size.x, size.y, size.z});
    if (BaseViews.empty()) BaseViews.push_back(largest);
    return true;
}

// The trigger box by which AI drivers see this vehicle.
void VehicleController::CreateAiDetectionCollider() {
    GameObject* child = gameObject()->scene()->CreateObject("Collider for AI detection", transform());
    // With no offset or rotation against the vehicle, the child can take Bounds unchanged as its
    // box size and centre.
    child->transform()->SetLocalPosition(Vector3::zero());
    child->transform()->SetLocalRotation(Quaternion::identity());
    GameSettings* settings = B::GameSettings();
    child->SetLayer(settings ? settings->LayerForAiDetection : 0);
    auto* box = child->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Bounds.size();
    box->center = Bounds.center;
}

void VehicleController::FixedUpdate() {
    if (!RB) return;
    CurrentSpeed = RB->velocity().magnitude();
    // Saved before the update, so the two fields hold the angles of successive steps.
    PrevVelocityAngle = VelocityAngle;
    UpdateVelocityAngle();
    VehicleIsGrounded = AnyWheelGrounded();
}

void VehicleController::UpdateVelocityAngle() {
    Vector3 local = transform()->InverseTransformDirection(RB->velocity());
    local.y = 0.0f;
    if (local.sqrMagnitude() <= kMinHorizontalSqrSpeed) {
        VelocityAngle = 0.0f;
        return;
    }
    // Clockwise from above, in [-180, 180): straight back, within rounding, reads -180.
    float angle = Mathf::Atan2(local.x, local.z) * Mathf::Rad2Deg;
    // Atan2 jumps between +180 and -180 at straight back; snapping both ends keeps the sign steady
    // there. Local (5, 0, 5) reads 45, local (0, 0, -5) gives 180 and is stored as -180.
    VelocityAngle = std::abs(angle) > 180.0f - kStraightBackDegrees ? -180.0f : angle;
}

bool VehicleController::AnyWheelGrounded() const {
#ifdef MW_VEHICLE_HAS_WHEEL
    return std::any_of(Wheels.begin(), Wheels.end(), [](const Ref<Wheel>& wheel) { return wheel && wheel->IsGrounded(); });
#else
    return false;  // no wheel type in the build yet, so Wheels holds none
#endif
}

float VehicleController::SpeedInHour() const {
    GameSettings* settings = B::GameSettings();
    bool kilometres = !settings || settings->EnumMeasurementSystem == MeasurementSystem::KM;
    return CurrentSpeed * (kilometres ? C::KPHMult : C::MPHMult);
}

int VehicleController::VehicleDirection() const {
    if (CurrentSpeed < 1.0f) return 0;
    // Travel exactly sideways, at 90 degrees, counts as backwards.
    return std::abs(VelocityAngle) < 90.0f ? 1 : -1;
}

bool VehicleController::VehicleIsVisible() {
    float now = Time::time();
    // All callers share one cached answer: after a sample at 10.0 s, a query at 10.4 s returns it
    // and one at 10.6 s samples again.
    if (now - LastCheckVisibleTime > kVisibilityPeriod) {
        _VehicleIsVisible = std::any_of(BaseViews.begin(), BaseViews.end(),
                                        [](const Ref<MeshRenderer>& view) { return view && view->isVisible(); });
        LastCheckVisibleTime = now;
    }
    return _VehicleIsVisible;
}

Vector3 VehicleController::GetVelocity() const { return RB ? RB->velocity() : Vector3::zero(); }

Vector3 VehicleController::SetVelocity(Vector3 velocity) {
    if (RB) RB->SetVelocity(velocity);
    return velocity;
}

void VehicleController::OnCollisionEnter(const Collision& collision) { CollisionAction.Invoke(this, collision); }

void VehicleController::OnCollisionStay(const Collision& collision) { CollisionStayAction.Invoke(this, collision); }

// Listeners of the first event still see the old pose and velocity; those of the last see the
// stopped, moved vehicle. With isStart the vehicle stays where it is.
void VehicleController::ResetVehicle(Transform* /*pos*/, bool isStart) {
    BeforeResetVehicleAction.Invoke();
    if (RB) {
        RB->SetVelocity(Vector3::zero());
        RB->SetAngularVelocity(Vector3::zero());
    }
    if (!isStart) {
        if (startpos) {
            // Only the yaw survives: Euler angles (10, 90, 20) become (0, 90, 0).
            float heading = transform()->eulerAngles().y;
            transform()->SetPositionAndRotation(startpos->position(), Quaternion::Euler(0.0f, heading, 0.0f));
        } else {
            Log::Error(Log::Cat("[", gameObject()->name(), "] ResetVehicle without startpos"));
        }
    }
    AfterResetVehicleAction.Invoke();
}

// The damage controller is reached by its registered name and method, so the body does not
// depend on the damage library's controller.
void VehicleController::RestoreVehicle() {
    for (const auto& component : gameObject()->components()) {
        // The first live match ends the search, with or without a RestoreCar method, so the error
        // below means no such component was found.
        if (component->isDestroying() || component->type().name != "VehicleDamageController") continue;
        if (const MethodCall* restoreCar = component->type().FindMethod("RestoreCar")) (*restoreCar)(component.get());
        return;
    }
    Log::Error("VehicleDamageController component not found");
}

}  // namespace mw
