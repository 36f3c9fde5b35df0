/*
 * Start looks up the scene's monowheel, and each trigger callback with ground then adds a time
 * step until the limit is reached and the count begins again.
 */
#include "game/rider/ground_check.h"

#include "game/rider/monowheel.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace mw {
MW_REGISTER_TYPE(GroundCheck);

void GroundCheck::Start() {
    _monowheel = gameObject()->scene()->FindObjectOfType<Monowheel>();
    if (!_monowheel) Log::Error(Log::Cat("[", gameObject()->name(), "] GroundCheck: scene without Monowheel"));
}

void GroundCheck::AddGroundTime(Collider& other) {
    if (!other.gameObject()->CompareTag("Ground")) return;
    // Added per collider: touching two ground colliders in one step counts that step twice.
    timer += Time::deltaTime();
    // Steps of 0.02 s summed in float fall just short of whole seconds.
    constexpr float kRoundingSeconds = 1e-4f;
    // At 0.02 s a step, the 50th reaches about 1.0 and passes the 0.9999 limit.
    if (timer < kSecondsToReset - kRoundingSeconds) return;
    if (_monowheel) _monowheel->ResetMonowheel();
    timer = 0.0f;
}

}  // namespace mw
