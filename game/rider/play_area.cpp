/*
 * Each physics step takes the monowheel's body position into this object's local axes and calls
 * ToStart once the rider has dropped below the floor or stayed outside the box too long. Start has
 * to find the Monowheel first; without one, or with a dead rider, the step does nothing.
 */
#include "game/rider/play_area.h"

#include <cmath>

#include "game/rider/monowheel.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace mw {
MW_REGISTER_TYPE(PlayArea);

void PlayArea::Start() {
    _monowheel = gameObject()->scene()->FindObjectOfType<Monowheel>();
    if (!_monowheel) Log::Error(Log::Cat("[", gameObject()->name(), "] PlayArea: scene without Monowheel"));
}

bool PlayArea::IsAboveFloor(Vector3 worldPoint) const {
    return transform()->InverseTransformPoint(worldPoint).y >= floorHeight;
}

bool PlayArea::IsInside(Vector3 worldPoint) const {
    Vector3 local = transform()->InverseTransformPoint(worldPoint) - center;
    // The floor is measured from the layout's origin, not from center, so center.y has no effect
    // on the result.
    return IsAboveFloor(worldPoint) && std::abs(local.x) <= width * 0.5f && std::abs(local.z) <= length * 0.5f;
}

void PlayArea::FixedUpdate() {
    if (!_monowheel || _monowheel->isDie || !_monowheel->body()) return;
    Vector3 position = _monowheel->body()->position();
    if (!IsAboveFloor(position)) {
        timeOutside_ = 0.0f;
        _monowheel->ToStart();
        return;
    }
    // One step back inside clears the count: at 0.02 s a step and secondsOutside 1, it takes about
    // 50 steps outside in a row.
    timeOutside_ = IsInside(position) ? 0.0f : timeOutside_ + Time::fixedDeltaTime();
    if (timeOutside_ < secondsOutside) return;
    timeOutside_ = 0.0f;
    _monowheel->ToStart();
}

}  // namespace mw
