#include "game/rider/wall_escape.h"

#include "game/rider/monowheel.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"

namespace mw {
MW_REGISTER_TYPE(WallEscape);

namespace {
constexpr float kSteerDeadZone = 0.1f;  // of full lock
constexpr float kUprightCosine = 0.8f;  // of the tilt from the vertical: about 37 degrees at most
}  // namespace

void WallEscape::Start() {
    _rb = gameObject()->GetComponent<Rigidbody>();
    _vehicle = gameObject()->GetComponent<VehicleController>();
    _monowheel = gameObject()->GetComponent<Monowheel>();
    _input = gameObject()->scene()->FindObjectOfType<CarControllerInput>(true);
    if (!_rb) Log::Error(Log::Cat("[", gameObject()->name(), "] WallEscape without a Rigidbody"));
}

// Blocked: driven, slow, and no further than blockedDistance from where the attempt began (a
// monowheel changing from backwards to forwards passes the slow speeds too quickly to count).
void WallEscape::FixedUpdate() {
    if (!IsDriven() || _rb->velocity().magnitude() > blockedSpeed) {
        blocked_ = 0.0f;
        return;
    }
    Vector3 at = _rb->position();
    if (blocked_ == 0.0f || (at - anchor_).magnitude() > blockedDistance) {
        anchor_ = at;
        blocked_ = Time::fixedDeltaTime();
        return;
    }
    blocked_ += Time::fixedDeltaTime();
    if (blocked_ >= secondsBlocked) TurnAway();
}

// Only an upright, living rider with the throttle open: a dead one's locked controls keep their last
// throttle.
bool WallEscape::IsDriven() const {
    if (!_rb || !_input || _input->Acceleration() < minThrottle) return false;
    if (_monowheel && _monowheel->isDie) return false;
    return transform()->up().y >= kUprightCosine;
}

void WallEscape::TurnAway() {
    float step = Time::fixedDeltaTime();
    Vector3 heading = transform()->forward();
    Vector3 back = Vector3(heading.x, 0.0f, heading.z).normalized() * (-backOffSpeed * step);
    Quaternion turn = Quaternion::AngleAxis(TurnSide() * turnRate * step, Vector3::up());
    _rb->SetPosition(_rb->position() + back);
    _rb->SetRotation(turn * _rb->rotation());
}

float WallEscape::TurnSide() const {
    float steer = _input->Horizontal();
    if (steer > kSteerDeadZone) return 1.0f;
    if (steer < -kSteerDeadZone) return -1.0f;
    Transform* start = _vehicle ? _vehicle->startpos.get() : nullptr;
    Vector3 road = start ? start->forward() : Vector3::forward();
    Vector3 heading = transform()->forward();
    float toRoad = Vector3::SignedAngle(Vector3(heading.x, 0.0f, heading.z), Vector3(road.x, 0.0f, road.z), Vector3::up());
    return toRoad >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace mw
