/*
 * Keeps a camera rig on a car: this object is the pivot, two transforms below it add yaw and
 * pitch, and a holder carries the camera at the active preset's offset. FixedUpdate measures the
 * change of speed; LateUpdate then picks the look angles, turns the rig, places the pivot, sets
 * the field of view and keeps the holder clear of obstacles. A preset switch slides the holder
 * over in a coroutine, and while softMove_ is set LateUpdate leaves the holder to it. Both paths
 * share LocalCameraPos, the rest position, and RayDistance, the reach of the obstacle ray.
 */
#include "vehicle/camera/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "common/math_extentions.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/sim/car_controller.h"
#include "vehicle/sim/wheel.h"

namespace mw {

MW_REGISTER_TYPE(CameraController);

namespace {

constexpr float kMovingSqr = 0.1f;      // (m/s)², horizontal speed² that counts as moving
constexpr float kMinAutoSpeed = 1.0f;   // m/s
constexpr float kFullSpeed = 100.0f;    // speed of the full lead and speed field of view
constexpr float kRayStart = 0.2f;       // m, the obstacle ray starts this far from the pivot
// In m², so points closer than about 0.01 mm count as equal. It ends both the slide between
// presets and a single shake movement.
constexpr float kArrivedSqr = 9.99999944e-11f;

// The dot product is the cosine of half the angle between the rotations, so 0.999999 accepts a
// difference of about 0.16°.
bool SamePose(Vector3 a, Vector3 b, Quaternion ra, Quaternion rb) {
    return (a - b).sqrMagnitude() < kArrivedSqr && Quaternion::Dot(ra, rb) > 0.999999f;
}

}  // namespace

void CameraController::Awake() {
    // Presets are prepared first, because UpdateActiveCamera below asks one for its position and
    // rotation.
    for (CameraPreset& preset : CameraPresets) preset.Init();
    ActivePresetIndex = 0;
    if (!MainCamera) MainCamera = Camera::main();
    // Without a bound car the presets get a size of 0, and a first-person preset gives way to one
    // of another kind.
    UpdateActiveCamera(true);
}

void CameraController::Start() {
    InitializePlayer::Start();
    if (UserControl) viewChangeId_ = UserControl->OnChangeViewAction.Add([this] { SetNextCamera(); }, this);
}

// The handlers capture this object, so they must be gone before it is.
void CameraController::OnDestroy() {
    if (UserControl && viewChangeId_) UserControl->OnChangeViewAction.Remove(viewChangeId_);
    UnsubscribeFromCar();
}

bool CameraController::Initialize(VehicleController* vehicle) {
    // Comes before the new binding, so a failed or repeated call leaves no handlers on the earlier
    // car. A vehicle that is not a car gets no handlers either.
    UnsubscribeFromCar();
    if (!InitializePlayer::Initialize(vehicle) || !Car()) return IsInitialized();
    // Without this, TargetPoint below could return the point worked out for an earlier car in the
    // same frame.
    CurrentFrame = -1;  // frame numbers start at 0 here: nothing cached yet
    SubscribeToCar();
    TargetHorizontalRotation = TargetVerticalRotation = 0.0f;
    if (HorizontalRotation) HorizontalRotation->SetLocalRotation(Quaternion::identity());
    if (VerticalRotation) VerticalRotation->SetLocalRotation(Quaternion::identity());
    transform()->SetPositionAndRotation(TargetPoint(), Vehicle()->transform()->rotation());
    if (!MainCamera) FindMainCamera();
    // Saved before the presets change it, so that Uninitialize can give the camera its old field
    // of view back.
    if (MainCamera) PreInitializedFOV = MainCamera->fieldOfView;
    UpdateActiveCamera(true);
    return IsInitialized();
}

void CameraController::Uninitialize() {
    UnsubscribeFromCar();
    if (MainCamera) MainCamera->fieldOfView = PreInitializedFOV;
    InitializePlayer::Uninitialize();
}

// Needs a bound vehicle that is a car; Initialize checks this first. The ids are kept because
// removal works by id.
void CameraController::SubscribeToCar() {
    CarController* car = Car();
    trailerId_ = car->OnConnectTrailer.Add([this] { SoftMoveCamera(); }, this);
    resetId_ = Vehicle()->AfterResetVehicleAction.Add([this] { OnResetCar(); }, this);
    subscribedVehicle_ = Vehicle();
}

void CameraController::UnsubscribeFromCar() {
    // Uses the vehicle that was subscribed to, since Vehicle() may name another one by now. If it
    // no longer exists, clearing the ids is enough.
    if (VehicleController* vehicle = subscribedVehicle_.get()) {
        vehicle->AfterResetVehicleAction.Remove(resetId_);
        if (CarController* car = vehicle->AsCarController()) car->OnConnectTrailer.Remove(trailerId_);
    }
    subscribedVehicle_ = nullptr;
    resetId_ = trailerId_ = 0;
}

// The scene's main camera, else one tagged "MainCamera", else any camera, which then joins the rig.
void CameraController::FindMainCamera() {
    MainCamera = Camera::main();
    if (MainCamera) return;
    std::vector<Camera*> cameras = Camera::allCameras();
    for (Camera* camera : cameras) {
        if (camera->gameObject()->CompareTag("MainCamera")) {
            MainCamera = camera;
            return;
        }
    }
    // With no camera at all MainCamera stays null, and the field of view code skips its work.
    if (cameras.empty()) return;
    MainCamera = cameras.front();
    MainCamera->gameObject()->SetTag("MainCamera");
    if (CameraParentTransform) {
        // A zero local pose leaves the view entirely to the holder, which the presets and the
        // obstacle check move.
        MainCamera->transform()->SetParent(CameraParentTransform.get(), false);
        MainCamera->transform()->SetLocalPosition(Vector3::zero());
        MainCamera->transform()->SetLocalRotation(Quaternion::identity());
    }
}

// Trailers do not exist yet, so this is the vehicle's own size.
float CameraController::VehicleSize() const { return Vehicle() ? Vehicle()->Size : 0.0f; }

Vector3 CameraController::TargetPoint() {
    VehicleController* vehicle = Vehicle();
    if (!vehicle || !vehicle->RB) return transform()->position();
    int frame = Time::frameCount();
    // Later calls in the same frame get the first result, even if the preset or the car's position
    // has changed since.
    if (CurrentFrame == frame) return _TargetPoint;
    CurrentFrame = frame;
    if (activePreset_ && activePreset_->IsFirstPerson && vehicle->FirstPersonCameraPos)
        _TargetPoint = vehicle->FirstPersonCameraPos->position();
    else
        _TargetPoint = vehicle->transform()->TransformPoint(vehicle->Bounds.center);
    return _TargetPoint;
}

// CarSpeedDelta follows the speed change per physics step, not per second. With GForceLerp 0.5, a
// step from 10 to 10.2 moves it from 0 to 0.1, and a following step at steady speed brings it down
// to 0.05.
void CameraController::FixedUpdate() {
    if (!Vehicle() || !activePreset_) return;
    float speed = Vehicle()->CurrentSpeed;
    CarSpeedDelta += (speed - PrevCarSpeed - CarSpeedDelta) * Mathf::Clamp01(activePreset_->GForceLerp);
    PrevCarSpeed = speed;
}

// The order matters: the pivot has to be turned and placed before the obstacle ray leaves it, and
// the G-force shift builds on the holder position that CheckObstacles has just written. The shake
// worked out last is used by the next obstacle check.
void CameraController::LateUpdate() {
    if (!Vehicle() || !activePreset_) return;
    UpdateLookTargets();
    transform()->SetRotation(Quaternion::Lerp(transform()->rotation(), PivotGoal(),
                                              activePreset_->SetRotationSpeed * Time::deltaTime()));
    TurnYawAndPitch();
    float speedShare = Mathf::Clamp01(Vehicle()->CurrentSpeed / kFullSpeed);
    PlacePivot(speedShare);
    ChangeFieldOfView(speedShare);
    // An obstacle cancels the G-force shift, which could push the holder into the wall.
    if (!softMove_ && !CheckObstacles()) ApplyGForce();
    UpdateEffects();
}

// Picks one of three states: manual look, a wait after manual look in which the angles stay as
// they are, and automatic look once the wait is over.
void CameraController::UpdateLookTargets() {
    const CameraPreset& preset = *activePreset_;
    if (!preset.EnableRotation) {
        TargetHorizontalRotation = TargetVerticalRotation = 0.0f;
        return;
    }
    Vector3 velocity = Vehicle()->RB->velocity();
    // Height is left out so that a car falling or bouncing on the spot does not count as moving.
    velocity.y = 0.0f;
    Vector2 delta;
    if (UserControl) {
        delta = UserControl->ViewDelta;
        ManualRotation = UserControl->ManualCameraRotation;
    }
    if (ManualRotation) {
        // Manual look that begins after the wait has run out starts from straight ahead, so a half
        // turn left by reversing is not carried into it.
        if (TimerAfterMouseMove <= 0.0f) TargetHorizontalRotation = TargetVerticalRotation = 0.0f;
        TargetHorizontalRotation += delta.x;
        TargetVerticalRotation = Mathf::Clamp(TargetVerticalRotation - delta.y, preset.MinVerticalAngle,
                                              preset.MaxVerticalAngle);
        TimerAfterMouseMove = DellayAfterMouseMove;
    } else if (TimerAfterMouseMove > 0.0f) {
        // The wait runs down only above 1 m/s, so a view chosen beside a standing car remains
        // until it drives off.
        if (Vehicle()->CurrentSpeed > kMinAutoSpeed) TimerAfterMouseMove -= Time::deltaTime();
    } else {
        AutomaticLook(velocity.sqrMagnitude());
    }
}

// Look back when reversing; otherwise follow part of the slide angle, all of it when going backwards.
void CameraController::AutomaticLook(float horizontalSpeedSqr) {
    TargetVerticalRotation = 0.0f;
    VehicleController* vehicle = Vehicle();
    // Standing and airborne cars are viewed straight ahead. Between about 0.32 m/s and 1 m/s in a
    // forward gear, neither branch below writes the yaw, so the last target stays.
    if (horizontalSpeedSqr <= kMovingSqr || !vehicle->VehicleIsGrounded) {
        TargetHorizontalRotation = 0.0f;
        return;
    }
    if (Car() && Car()->CurrentGear() < 0) {
        // Outside views end up the same at 180 and -180. In first person the sign decides the
        // side: an eye right of centre turns to the left, across the middle of the car.
        bool rightEye = activePreset_->IsFirstPerson && FirstPersonPointRightOfCentre();
        TargetHorizontalRotation = rightEye ? -180.0f : 180.0f;
    } else if (vehicle->CurrentSpeed > kMinAutoSpeed) {
        float angle = vehicle->VelocityAngle;
        // With a multiplier of 0.5, a slide of 60° turns the view by 30°. Past 90° the rest is
        // blended in: 135° gives 67.5 + 67.5 × 0.5 = 101.25°, and 180° gives the full 180°.
        float a = angle * activePreset_->AdditionalRotationMultiplier;
        TargetHorizontalRotation = a + (angle - a) * Mathf::Clamp01((std::fabs(angle) - 90.0f) / 90.0f);
    }
}

bool CameraController::FirstPersonPointRightOfCentre() const {
    VehicleController* vehicle = Vehicle();
    if (!vehicle->FirstPersonCameraPos) return false;
    return vehicle->transform()->InverseTransformPoint(vehicle->FirstPersonCameraPos->position()).x > 0.0f;
}

Quaternion CameraController::PivotGoal() const {
    const CameraPreset& preset = *activePreset_;
    VehicleController* vehicle = Vehicle();
    Transform* body = vehicle->transform();
    // The cases run from most to least specific: no rotation, the driver's eye, yaw only, flight
    // direction in the air, then the car's heading with the ground's tilt.
    if (!preset.EnableRotation) return Quaternion::identity();
    if (preset.IsFirstPerson && vehicle->FirstPersonCameraPos) return vehicle->FirstPersonCameraPos->rotation();
    if (preset.OnlyYRotation) {
        Vector3 flat = body->forward();
        flat.y = 0.0f;
        return Quaternion::LookRotation(flat, Vector3::up());
    }
    Vector3 velocity = vehicle->RB->velocity();
    Vector3 flat = velocity;
    flat.y = 0.0f;
    // The test on horizontal speed keeps out a straight drop, where the look direction would be
    // parallel to up and give no usable rotation.
    if (!vehicle->VehicleIsGrounded && vehicle->CurrentSpeed > kMinAutoSpeed && flat.sqrMagnitude() > kMovingSqr)
        return Quaternion::LookRotation(velocity, Vector3::up());
    return Quaternion::LookRotation(body->forward(), GroundUp());
}

// World up on slopes under 30°, the wheels' mean ground normal from 90° on, a blend between.
Vector3 CameraController::GroundUp() const {
    Vector3 sum;
    int grounded = 0;
    for (const Ref<Wheel>& wheel : Vehicle()->Wheels) {
        if (!wheel || !wheel->IsGrounded()) continue;
        sum += wheel->GetHit().normal;
        ++grounded;
    }
    Vector3 normal = grounded > 0 ? sum / static_cast<float>(grounded) : Vector3::up();
    // Opposing wheel normals can cancel to nearly zero, which has no angle; world up is used then.
    // A mean normal at 60° gives a share of (60 - 30) / 60 = 0.5.
    float angle = normal.magnitude() < 1e-15f ? 0.0f : Vector3::Angle(normal, Vector3::up());
    float share = Mathf::Clamp01((angle - 30.0f) / 60.0f);
    return Vector3::Lerp(Vector3::up(), normal, share);
}

void CameraController::TurnYawAndPitch() {
    const CameraPreset& preset = *activePreset_;
    // Unscaled time lets the player look around at the same rate when game time is slowed or
    // stopped.
    float fraction = preset.SetRotationSpeed * Time::unscaledDeltaTime();
    if (HorizontalRotation) {
        // First person keeps its yaw as a number, so the head swings through the front and stays
        // within the limit. A quaternion blend knows neither the side nor a limit.
        if (preset.IsFirstPerson) {
            float limit = preset.LookingBackLimitAngle;
            if (std::fabs(TargetHorizontalRotation) != limit) {
                float goal = Mathf::Clamp(TargetHorizontalRotation, -limit, limit);
                LimitedHorizontalRotation = Mathf::Lerp(LimitedHorizontalRotation, goal, Mathf::Clamp01(fraction));
            }
            HorizontalRotation->SetLocalRotation(Quaternion::AngleAxis(LimitedHorizontalRotation, Vector3::up()));
            // Moves the eye sideways in proportion to the yaw: with a limit of 120 and an offset
            // of 0.3, a yaw of 60 gives 0.15. A zero limit would divide by zero.
            float shift = limit != 0.0f ? preset.LookingBackXOffset * LimitedHorizontalRotation / limit : 0.0f;
            HorizontalRotation->SetLocalPosition(Vector3(shift, 0.0f, 0.0f));
        } else {
            Quaternion goal = Quaternion::AngleAxis(TargetHorizontalRotation, Vector3::up());
            HorizontalRotation->SetLocalRotation(Quaternion::Lerp(HorizontalRotation->localRotation(), goal, fraction));
        }
    }
    if (VerticalRotation) {
        Quaternion goal = Quaternion::AngleAxis(TargetVerticalRotation, Vector3::right());
        VerticalRotation->SetLocalRotation(Quaternion::Lerp(VerticalRotation->localRotation(), goal, fraction));
    }
}

void CameraController::PlacePivot(float speedShare) {
    Vector3 position = TargetPoint();
    float lead = activePreset_->VelocityMultiplier;
    // With a multiplier of 2, a car at speed 50 is led by 1 m; from 100 upwards the lead stays at
    // 2 m.
    if (lead > 0.0f) position += Vehicle()->transform()->forward() * (lead * speedShare);
    transform()->SetPosition(position);
}

void CameraController::ChangeFieldOfView(float speedShare) {
    if (!MainCamera) return;
    const CameraPreset& preset = *activePreset_;
    CarController* car = Car();
    float boost = car && car->InBoost ? Mathf::Clamp01(car->CurrentAcceleration) : 0.0f;
    // With 60 standard, 75 in boost and a speed offset of 10, half acceleration in boost at half
    // speed share gives 60 + 7.5 + 5 = 72.5.
    float goal = preset.StandardFOV + (preset.BoostFOV - preset.StandardFOV) * boost + speedShare * preset.SpeedFOVOffset;
    MainCamera->fieldOfView =
        Mathf::Lerp(MainCamera->fieldOfView, goal, Mathf::Clamp01(preset.ChangeFovSpeed * Time::deltaTime()));
}

// Writes the holder's position on each path that has a holder: the rest position plus shake when
// the way is clear, or a point in front of the obstacle. True means an obstacle decided it.
bool CameraController::CheckObstacles() {
    if (!CameraParentTransform) return false;
    Transform* holder = CameraParentTransform.get();
    if (!activePreset_ || !activePreset_->CheckObstacles) {
        holder->SetLocalPosition(LocalCameraPos + CurrentShakeCameraPos);
        return false;
    }
    Vector3 pivot = transform()->position();
    Vector3 toHolder = holder->position() - pivot;
    // A holder that sits on the pivot gives no direction, so no ray is cast and it returns to the
    // rest position.
    Vector3 direction = toHolder.magnitude() < 1e-5f ? Vector3::zero() : toHolder.normalized();
    Hits.clear();
    Hit = RaycastHit{};
    // The length test keeps the ray's length above zero once its start has been moved out from the
    // pivot.
    if (direction != Vector3::zero() && RayDistance > kRayStart) {
        for (const RaycastHit& hit : Physics::RaycastAll(pivot + direction * kRayStart, direction,
                                                         RayDistance - kRayStart, ObstacleMask)) {
            if (static_cast<int>(Hits.size()) == kMaxObstacleHits) break;
            Hits.push_back(hit);
        }
    }
    const RaycastHit* nearest = nullptr;
    for (const RaycastHit& hit : Hits) {
        // Triggers are not solid, and colliders with a body, such as the followed car's own, must
        // not pull the camera in.
        if (!hit.collider || hit.collider->isTrigger || hit.rigidbody) continue;
        // The list is searched for the nearest hit, so the order in which hits arrive does not
        // matter.
        if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    }
    if (!nearest) {
        holder->SetLocalPosition(LocalCameraPos + CurrentShakeCameraPos);
        return false;
    }
    Hit = *nearest;
    // Measured again from the pivot, since hit.distance counts from the ray's start 0.2 m further
    // out.
    float fromPivot = Vector3::Distance(pivot, Hit.point);
    // With a gap of 0.5, a wall 3 m away puts the holder at 2.5 m. A wall 0.4 m away would put it
    // behind the pivot, so the pivot itself is used.
    holder->SetPosition(fromPivot > DistanceToObstacle ? Hit.point - direction * DistanceToObstacle : pivot);
    return true;
}

// Speeding up moves the holder back and braking moves it forward. The shift is subtracted from the
// current position, so the caller must have written a fresh one in this frame or the shifts would
// add up.
void CameraController::ApplyGForce() {
    if (!activePreset_ || !activePreset_->EnableGForceOffset || !CameraParentTransform) return;
    float multiplier = CarSpeedDelta > 0.0f ? activePreset_->AccelerationGForceMultiplier
                                            : activePreset_->BrakeGForceMultiplier;
    Vector3 local = CameraParentTransform->localPosition();
    local.z -= CarSpeedDelta * multiplier;
    CameraParentTransform->SetLocalPosition(local);
}

void CameraController::UpdateEffects() {
    const CameraPreset& preset = *activePreset_;
    if (!preset.EnableShake) {
        CurrentShakeCameraPos = Vector3::zero();
        return;
    }
    float speed = Vehicle() ? Vehicle()->CurrentSpeed : 0.0f;
    float range = preset.MaxSpeedForMaxShake - preset.MinSpeedForStartShake;
    // From a start of 50 to a maximum of 150, speed 100 gives a share of 0.5, which halves both
    // the radius and the pace. An empty or reversed range counts as full shake.
    float share = range > 0.0f ? Mathf::Clamp01((speed - preset.MinSpeedForStartShake) / range) : 1.0f;
    if (speed < preset.MinSpeedForStartShake) {
        TargetShakeCameraPos = Vector3::zero();
        // The share also scales the pace below; left at 0 it would freeze the offset instead of
        // letting it return to the centre.
        share = 1.0f;
    } else if ((CurrentShakeCameraPos - TargetShakeCameraPos).sqrMagnitude() < kArrivedSqr) {
        // A new random point is drawn once the last one is reached, so the shake is a chain of
        // short straight moves.
        float x = share * Random::Range(-preset.ShakeCameraRadius.x, preset.ShakeCameraRadius.x);
        float y = share * Random::Range(-preset.ShakeCameraRadius.y, preset.ShakeCameraRadius.y);
        TargetShakeCameraPos = Vector3(x, y, 0.0f);
    }
    CurrentShakeCameraPos = Vector3::MoveTowards(CurrentShakeCameraPos, TargetShakeCameraPos,
                                                 preset.ShakeSpeed * share * Time::deltaTime());
}

void CameraController::SetNextCamera() {
    if (CameraPresets.empty()) return;
    // Wraps round: with three presets, 2 is followed by 0.
    ActivePresetIndex = MathExtentions::Repeat(ActivePresetIndex + 1, 0, static_cast<int>(CameraPresets.size()) - 1);
    // Clears the first-person yaw and its sideways shift, so they do not leak into the next view.
    LimitedHorizontalRotation = 0.0f;
    if (HorizontalRotation) HorizontalRotation->SetLocalPosition(Vector3::zero());
    SoftMoveCamera(true);
}

void CameraController::UpdateActiveCamera(bool fastCameraRotation) {
    // A bad index or an empty list leaves activePreset_ as it was. While that is still null,
    // FixedUpdate and LateUpdate do nothing.
    if (ActivePresetIndex < 0 || ActivePresetIndex >= static_cast<int>(CameraPresets.size())) return;
    // Points into CameraPresets, so the list must not be resized while this pointer is in use.
    activePreset_ = &CameraPresets[ActivePresetIndex];
    if (activePreset_->IsFirstPerson && !(Vehicle() && Vehicle()->FirstPersonCameraPos)) {
        // SetNextCamera comes back here through SoftMoveCamera, so the skipping ends only if some
        // preset is not first person. If there is none, the preset stays selected and TargetPoint
        // falls back to the centre of the car's bounds.
        if (std::all_of(CameraPresets.begin(), CameraPresets.end(), [](const CameraPreset& p) { return p.IsFirstPerson; }))
            return;  // no view this car can use
        SetNextCamera();
        return;
    }
    // With false the preset is merely selected; the soft move brings the holder over.
    if (!fastCameraRotation || !CameraParentTransform) return;
    if (activePreset_->EnableRotation) {
        TargetHorizontalRotation = TargetVerticalRotation = 0.0f;
        if (HorizontalRotation) HorizontalRotation->SetLocalRotation(Quaternion::identity());
        if (VerticalRotation) VerticalRotation->SetLocalRotation(Quaternion::identity());
    }
    Vector3 position = activePreset_->GetLocalPosition(VehicleSize());
    CameraParentTransform->SetLocalPosition(position);
    CameraParentTransform->SetLocalRotation(activePreset_->GetLocalRotation(VehicleSize()));
    LocalCameraPos = position;
    RayDistance = position.magnitude();
}

void CameraController::SoftMoveCamera(bool needCheckObstacles) {
    UpdateActiveCamera(false);
    // The call above may have started a move of its own while skipping a first-person preset, so
    // the stop comes after it and leaves one coroutine in charge of the holder.
    if (softMove_) StopCoroutine(softMove_);
    softMove_ = {};
    if (!gameObject()->activeInHierarchy()) {
        UpdateActiveCamera(true);  // no frames run while unbound: take the view at once
        return;
    }
    softMove_ = StartCoroutine(DoSoftMoveCamera(needCheckObstacles));
}

Coroutine CameraController::DoSoftMoveCamera(bool needCheckObstacles) {
    if (!CameraParentTransform || !activePreset_) {
        softMove_ = {};
        co_return;
    }
    // The goal is read once, so a change of preset or size takes effect through a new soft move.
    Vector3 goalPosition = activePreset_->GetLocalPosition(VehicleSize());
    Quaternion goalRotation = activePreset_->GetLocalRotation(VehicleSize());
    // Starts from where the holder is now, so a move that interrupts another one does not jump.
    // Progress is kept in these locals because obstacles and G-force shift the holder itself, and
    // it might then never match the goal.
    Vector3 position = CameraParentTransform->localPosition();
    Quaternion rotation = CameraParentTransform->localRotation();
    while (!SamePose(position, goalPosition, rotation, goalRotation)) {
        Transform* holder = CameraParentTransform.get();
        // The holder may have been destroyed while the coroutine waited for the next frame.
        if (!holder) break;
        // Closes a share of the remaining gap per frame: a speed of 5 at 0.02 s gives a tenth, so
        // the move slows down as it arrives.
        float fraction = ChangeCameraSpeed * Time::deltaTime();
        position += (goalPosition - position) * Mathf::Clamp01(fraction);
        rotation = Quaternion::Lerp(rotation, goalRotation, fraction);
        holder->SetLocalPosition(position);
        holder->SetLocalRotation(rotation);
        LocalCameraPos = position;
        // Reaches past the camera by the wanted gap, so a wall just behind it is found as well.
        RayDistance = position.magnitude() + DistanceToObstacle;
        if (!needCheckObstacles || !CheckObstacles()) ApplyGForce();
        co_await NextFrame();
    }
    // Hands the holder back to LateUpdate.
    softMove_ = {};
    if (CameraParentTransform) RayDistance = CameraParentTransform->localPosition().magnitude() + DistanceToObstacle;
}

void CameraController::OnResetCar() {
    transform()->SetPosition(TargetPoint());
    // While the wait after manual look is still running, the player's chosen angles survive the
    // reset.
    if (activePreset_ && activePreset_->EnableRotation && TimerAfterMouseMove <= 0.0f) UpdateActiveCamera(true);
}

}  // namespace mw
