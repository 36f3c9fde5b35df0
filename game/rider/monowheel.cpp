/*
 * Runs the rider's stages from the held input and the body's speed. Update samples the hold, lets
 * CountHold turn Wait or Shooting into Ride, and then runs the current stage's per-frame method.
 * FixedUpdate turns Ride into Shooting when the speed has fallen to kRestSpeed. Start binds the
 * vehicle link that view changes, resets and the control lock go through, and SetGunsShooting is
 * the one path that opens or closes the guns. Die sets isDie, which stops both update methods.
 */
#include "game/rider/monowheel.h"

#include "game/flow/level_controller.h"
#include "game/flow/level_sounds.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "vehicle/av/vehicle_sfx.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {
MW_REGISTER_TYPE(Monowheel);

namespace {
constexpr float kWheelDegreesPerSpeed = 1.0f / 3.0f;  // degrees per frame per m/s
}  // namespace

void Monowheel::Start() {
    PlaceAtLevelStart();
    startPos = transform();
    _rb = gameObject()->GetComponentInParent<Rigidbody>();
    _controllerInput.Bind(*gameObject());
    _monowheelSkins = gameObject()->scene()->FindObjectOfType<MonowheelSkins>();
    if (LevelController* level = LevelController::Instance())
        level->OnLevelCompleted.Add([this] { SetGunsShooting(false); }, this);
    SO_MonowheelSkin* skin = _monowheelSkins ? _monowheelSkins->GetSkin() : nullptr;
    if (!skin) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] Monowheel: no skin, guns keep their interval"));
        return;
    }
    // shootingSpeed is used as the interval in seconds, so a smaller value fires faster.
    for (const Ref<Gun>& gun : guns)
        if (gun) gun->dilayToShot = skin->shootingSpeed;
}

// The level's layout is built at the scene's creation; its "StartPoint" is where the rider
// starts and where its vehicle resets to.
void Monowheel::PlaceAtLevelStart() {
    GameObject* start = gameObject()->scene()->Find("StartPoint");
    if (!start) return;
    Rigidbody* body = gameObject()->GetComponentInParent<Rigidbody>();
    // With a rigidbody above the rider the whole vehicle is moved by that body's transform;
    // without one only this object moves.
    Transform* root = body ? body->transform() : transform();
    root->SetPositionAndRotation(start->transform()->position(), start->transform()->rotation());
    if (auto* vehicle = gameObject()->GetComponentInParent<VehicleController>()) vehicle->startpos = start->transform();
}

void Monowheel::Update() {
    if (isDie) return;
    // The finger on the game (not on a button) or the riding keys; a release is the frame they let go.
    bool held = _controllerInput.DriverHolds();
    if (held) CountHold();
    // A release is held last frame and not held now. It clears the count, so two holds of 0.2 s do
    // not add up to the default 0.3 s of timeToRide.
    if (heldLastFrame_ && !held) {
        isUp = true;
        time = 0.0f;
    }
    heldLastFrame_ = held;
    switch (_monowheelStage) {
        case MonowheelStage::Ride: Ride(); break;
        case MonowheelStage::Wait: Wait(); break;
        case MonowheelStage::Shooting: Shooting(); break;
    }
}

// Gathers held time outside Ride. At the default timeToRide of 0.3 s and frames of 0.125 s, the
// third held frame reaches 0.375 s and starts the ride.
void Monowheel::CountHold() {
    if (_monowheelStage != MonowheelStage::Ride) {
        time += Time::deltaTime();
        if (time >= timeToRide) {
            // Entering Shooting opened the guns and called ChangeView, so leaving it closes them
            // and calls ChangeView again; coming from Wait there is nothing to undo.
            if (_monowheelStage == MonowheelStage::Shooting) {
                SetGunsShooting(false);
                _controllerInput.ChangeView();
            }
            SetMonowheelStage(MonowheelStage::Ride);
            time = 0.0f;
        }
    }
    isUp = false;
}

void Monowheel::FixedUpdate() {
    if (isDie || (isRide && !isUp)) return;
    // The stage test keeps a rider who is still in Wait from opening fire just by standing there.
    if (Speed() <= kRestSpeed && _monowheelStage == MonowheelStage::Ride) SetMonowheelStage(MonowheelStage::Shooting);
}

// Once per frame, so the spin rate follows the frame rate.
void Monowheel::Ride() {
    isUp = true;
    // At 30 m/s this turns the wheel by 10 degrees a frame.
    if (_wheelTransform) _wheelTransform->Rotate(Vector3(0.0f, 0.0f, Speed() * kWheelDegreesPerSpeed));
}

// The entry work runs even if the stage is already current, and a repeated Shooting would call
// ChangeView twice. CountHold and FixedUpdate therefore test the stage before calling.
void Monowheel::SetMonowheelStage(MonowheelStage stage) {
    _monowheelStage = stage;
    switch (stage) {
        case MonowheelStage::Shooting:
            _controllerInput.ChangeView();
            if (rideEffect) rideEffect->gameObject()->SetActive(false);
            SetGunsShooting(true);
            break;
        case MonowheelStage::Ride:
            isRide = true;
            if (rideEffect) rideEffect->gameObject()->SetActive(true);
            break;
        case MonowheelStage::Wait: isRide = false; break;
    }
}

void Monowheel::ResetMonowheel() {
    if (resetEffect) resetEffect->Play();
    _controllerInput.ResetCar(transform(), false);
}

void Monowheel::ToStart() {
    if (resetEffect) resetEffect->Play();
    _controllerInput.ResetCar(startPos.get(), true);
}

void Monowheel::Die() {
    // Later calls return here, so the sound, the effects and the ragdoll are started once.
    if (isDie) return;
    isDie = true;
    LevelSounds::Play(LevelSound::Death);
    // The wrecked vehicle's engine and wheels fall silent under the explosion.
    if (auto* vehicleSound = GetComponentInChildren<VehicleSFX>()) vehicleSound->gameObject()->SetActive(false);
    if (effectExplosion) effectExplosion->Play();
    if (effectSmoke) effectSmoke->Play();
    if (die) die->Play();
    SetGunsShooting(false);
    _controllerInput.LockControll(true);
    if (_characterRagdoll) {
        _characterRagdoll->transform()->SetParent(nullptr, true);
        _characterRagdoll->RagdollActive();
    }
    _monowheelStage = MonowheelStage::Wait;
    isRide = false;
}

// Once the level is decided the guns stay closed.
void Monowheel::SetGunsShooting(bool shooting) {
    // Only opening can be refused; a request to close passes at any time, so Die and the level's
    // completion still reach the guns.
    shooting = shooting && !LevelController::IsDecided();
    for (const Ref<Gun>& gun : guns)
        if (gun) gun->SetShooting(shooting);
}

// Zero without a rigidbody, which FixedUpdate reads as being at rest.
float Monowheel::Speed() const { return _rb ? _rb->velocity().magnitude() : 0.0f; }

}  // namespace mw
