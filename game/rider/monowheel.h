/*
 * Holds the rider's stage and its links to the vehicle, guns and effects, and offers the calls
 * that reset or kill it. SetMonowheelStage does the work of entering a stage, while Ride, Wait and
 * Shooting are the per-frame part that Update picks by the current stage. Both write isRide, which
 * the contact code reads to decide whether the rider strikes an enemy or is attacked.
 */
#pragma once
#include <vector>

#include "common/monowheel_stage.h"
#include "game/economy/monowheel_skins.h"
#include "game/rider/character_ragdoll.h"
#include "game/rider/gun.h"
#include "game/rider/vehicle_link.h"
#include "platform/anim/animation.h"
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"

namespace mw {

// The rider on the monowheel's vehicle: waits, rides while the touch is held, shoots once at rest.
class Monowheel : public Component {
    MW_TYPE(Monowheel)
public:
    static constexpr float kRestSpeed = 0.3f;  // m/s: at or below it a released monowheel shoots

    // A starting value set through reflection does not run the entry work of SetMonowheelStage.
    MonowheelStage _monowheelStage = MonowheelStage::Wait;
    Ref<Transform> _wheelTransform;
    Ref<CharacterRagdoll> _characterRagdoll;
    Ref<ParticleSystem> rideEffect;
    Ref<ParticleSystem> resetEffect;
    // Null entries are allowed; the loops over the guns skip them.
    std::vector<Ref<Gun>> guns;
    Ref<ParticleSystem> effectExplosion;
    Ref<ParticleSystem> effectSmoke;
    Ref<Animation> die;
    float timeToRide = 0.3f;  // s of unbroken hold before riding
    // Returns to 0 on a release and on entering Ride.
    float time = 0.0f;        // s held so far while not riding
    bool isRide = false;
    bool isUp = false;
    // Set by Die and not cleared by this class; from then on Update and FixedUpdate return at
    // once.
    bool isDie = false;

    void SetMonowheelStage(MonowheelStage stage);
    void Ride();
    void Wait() { isRide = false; }
    void Shooting() { isRide = false; }
    bool GetRideStatus() const { return isRide; }
    void ResetMonowheel();
    void ToStart();
    void Die();

    MonowheelStage stage() const { return _monowheelStage; }
    VehicleLink& controls() { return _controllerInput; }
    // Null before Start has run, and afterwards if Start found no rigidbody.
    Rigidbody* body() const { return _rb.get(); }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("_monowheelStage", &Monowheel::_monowheelStage)
            .Field("_wheelTransform", &Monowheel::_wheelTransform)
            .Field("_characterRagdoll", &Monowheel::_characterRagdoll)
            .Field("rideEffect", &Monowheel::rideEffect)
            .Field("resetEffect", &Monowheel::resetEffect)
            .Field("guns", &Monowheel::guns)
            .Field("effectExplosion", &Monowheel::effectExplosion)
            .Field("effectSmoke", &Monowheel::effectSmoke)
            .Field("die", &Monowheel::die)
            .Field("timeToRide", &Monowheel::timeToRide)
            .Method("ResetMonowheel", &Monowheel::ResetMonowheel)
            .Method("ToStart", &Monowheel::ToStart)
            .Method("Die", &Monowheel::Die);
    }

private:
    void PlaceAtLevelStart();
    void CountHold();
    void SetGunsShooting(bool shooting);
    float Speed() const;

    Ref<Transform> startPos;
    Ref<Rigidbody> _rb;
    VehicleLink _controllerInput;
    // Lets Update tell a release from a touch that was never there.
    bool heldLastFrame_ = false;
    Ref<MonowheelSkins> _monowheelSkins;
};

}  // namespace mw
