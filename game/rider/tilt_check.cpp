#include "game/rider/tilt_check.h"

#include <algorithm>
#include <cmath>

#include "game/rider/monowheel.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"

namespace mw {
MW_REGISTER_TYPE(TiltCheck);

namespace {
constexpr float kLevelHeading = 1e-3f;  // squared length of a heading that still points somewhere
constexpr float kRightingPerDegree = 10.0f;  // degrees per second of righting per degree past the free lean
}  // namespace

void TiltCheck::Start() {
    _rb = gameObject()->GetComponent<Rigidbody>();
    _monowheel = gameObject()->GetComponent<Monowheel>();
    if (!_rb) Log::Error(Log::Cat("[", gameObject()->name(), "] TiltCheck without a Rigidbody"));
}

void TiltCheck::FixedUpdate() {
    if (IsAlive()) RollUpright();
    timer = IsLeaning() ? timer + Time::fixedDeltaTime() : 0.0f;
    if (timer < secondsToRight) return;
    StandUp();
    timer = 0.0f;
}

// A dead rider's monowheel lies where it fell.
bool TiltCheck::IsAlive() const { return _rb && !(_monowheel && _monowheel->isDie); }

// Only the roll towards upright is raised; any faster turn that way is kept.
void TiltCheck::RollUpright() {
    Vector3 up = transform()->up();
    float tilt = Vector3::Angle(up, Vector3::up());
    if (tilt <= uprightTilt) return;
    Vector3 axis = Vector3::Cross(up, Vector3::up());
    if (axis.sqrMagnitude() < kLevelHeading) axis = transform()->forward();  // upside down: over its side
    axis = axis.normalized();
    Vector3 spin = _rb->angularVelocity();
    float towardsUpright = Vector3::Dot(spin, axis);
    float wanted = std::min(rightingRate, (tilt - uprightTilt) * kRightingPerDegree) * Mathf::Deg2Rad;
    if (towardsUpright < wanted) _rb->SetAngularVelocity(spin + axis * (wanted - towardsUpright));
}

// Leaning at rest: one still rolling on its side may yet come upright.
bool TiltCheck::IsLeaning() const {
    if (!IsAlive()) return false;
    return transform()->up().y < std::cos(maxTilt * Mathf::Deg2Rad) && _rb->velocity().magnitude() <= restSpeed;
}

void TiltCheck::StandUp() {
    Vector3 forward = transform()->forward();
    Vector3 heading(forward.x, 0.0f, forward.z);
    if (heading.sqrMagnitude() < kLevelHeading) {
        Vector3 up = transform()->up();  // lying on its nose or tail: the wheel's top points the way
        heading = Vector3(up.x, 0.0f, up.z);
    }
    _rb->SetVelocity(Vector3::zero());
    _rb->SetAngularVelocity(Vector3::zero());
    _rb->SetPosition(_rb->position() + Vector3(0.0f, liftHeight, 0.0f));
    _rb->SetRotation(Quaternion::LookRotation(heading.normalized(), Vector3::up()));
}

}  // namespace mw
