/*
 * Fires the template of the RocketLauncher on the same object by a countdown: Awake finds the
 * launcher, enabling zeroes the countdown and Update launches when it runs out.
 */
#include "game/rider/booster_emitter.h"

#include "game/rider/rocket_launcher.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

namespace mw {
MW_REGISTER_TYPE(BoosterEmitter);

void BoosterEmitter::Awake() {
    launcher_ = gameObject()->GetComponent<RocketLauncher>();
    if (!launcher_) Log::Error(Log::Cat("[", gameObject()->name(), "] BoosterEmitter without RocketLauncher"));
}

// The first one leaves as soon as the weapon shows.
void BoosterEmitter::Update() {
    if (!launcher_) return;
    timer_ -= Time::deltaTime();
    if (timer_ > 0.0f) return;
    Launch();
    // Overshoot is dropped: a countdown at -0.05 restarts at the full 0.6, so a frame launches at
    // most one shot.
    timer_ = interval;
}

void BoosterEmitter::Launch() {
    Transform* point = launcher_->pointSpawnRocket ? launcher_->pointSpawnRocket.get() : transform();
    // Multiplying on the right turns the shot about the launch point's own up axis, so a tilted
    // point keeps its tilt.
    Quaternion aim = point->rotation() * Quaternion::Euler(0.0f, Random::Range(-spreadDegrees, spreadDegrees), 0.0f);
    GameObject* shot = Instantiate(launcher_->rocketPrefab, point->position(), aim);
    if (!shot || launchSpeed <= 0.0f) return;
    if (auto* body = shot->GetComponent<Rigidbody>()) body->SetVelocity(aim * Vector3::forward() * launchSpeed);
}

}  // namespace mw
