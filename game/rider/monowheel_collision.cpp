/*
 * Passes water contacts on to the Monowheel found at or above this object in Start. Other tags
 * have no effect here; without a Monowheel, contacts do nothing after the logged error.
 */
#include "game/rider/monowheel_collision.h"

#include "game/rider/monowheel.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"
#include "platform/physics/collider.h"

namespace mw {
MW_REGISTER_TYPE(MonowheelCollision);

void MonowheelCollision::Start() {
    _monowheel = gameObject()->GetComponentInParent<Monowheel>();
    if (!_monowheel) Log::Error(Log::Cat("[", gameObject()->name(), "] MonowheelCollision without Monowheel in parent"));
}

void MonowheelCollision::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->CompareTag("Water") && _monowheel) _monowheel->ToStart();
}

}  // namespace mw
