#include "tools/autoplay/level_pilot.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/render/screen.h"
#include "tools/autoplay/finger.h"
#include "tools/autoplay/level_view.h"

namespace mw {
namespace {

// Where the thumb goes down: the middle of the screen, a third of the way up (in the stick's area,
// below the top bar, clear of the buttons).
Vector2 PressPoint() {
    return Vector2(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.35f);
}

float HeadingErrorDegrees(const LevelView& view, Vector3 aim) {
    Vector3 to = aim - view.riderPosition();
    to.y = 0.0f;
    if (to.magnitude() < 1e-3f) return 0.0f;
    return Vector3::SignedAngle(view.riderHeading(), to, Vector3::up());
}

}  // namespace

void LevelPilot::Play(const LevelView& view, Finger& finger, float seconds) {
    standing_ = WantsToStand(view);
    if (standing_) {
        finger.Lift();
        slowSince_ = -1.0f;
        return;
    }
    if (!finger.isDown()) {
        finger.Down(PressPoint());
        slowSince_ = seconds;
        return;  // the stick appears where the thumb went down; the drag starts next frame
    }
    Vector2 stick = StickTowards(view, AimPoint(view));
    BackingOff(view, seconds, stick);
    finger.MoveTo(finger.pressedAt() + stick * (tuning_.stickReach * static_cast<float>(Screen::height())));
}

std::optional<Vector3> LevelPilot::BossNear(const LevelView& view) const {
    std::optional<Vector3> boss = view.NearestBoss();
    Vector3 gap = boss ? *boss - view.riderPosition() : Vector3();
    gap.y = 0.0f;
    if (!boss || gap.magnitude() > tuning_.bossRange) return std::nullopt;
    return boss;
}

// A standing monowheel is swung at by a boss: near one it never stands, and rides on.
bool LevelPilot::WantsToStand(const LevelView& view) const {
    if (BossNear(view)) return false;
    const LevelView::Enemy* target = view.NearestEnemy();
    float distance = view.DistanceTo(target);
    if (distance > tuning_.shootRange || view.DistanceTo(view.NearestEnemy(true)) < tuning_.pointBlank) return false;
    if (standing_) return true;  // the guns are at it
    return distance >= tuning_.standFrom && Faces(view, target->position);
}

bool LevelPilot::Faces(const LevelView& view, Vector3 target) const {
    Vector3 gap = target - view.riderPosition();
    gap.y = 0.0f;
    float tolerance = std::max(tuning_.minAimAngle, std::atan2(tuning_.aimWidth, gap.magnitude()) * Mathf::Rad2Deg);
    return std::fabs(HeadingErrorDegrees(view, target)) < tolerance;
}

Vector3 LevelPilot::AimPoint(const LevelView& view) const {
    const LevelView::Enemy* target = view.NearestEnemy();
    float distance = view.DistanceTo(target);
    if (distance <= tuning_.shootRange && distance >= tuning_.standFrom) return target->position;
    Vector3 rider = view.riderPosition();
    Vector3 goal = view.goal();
    Vector3 ahead(goal.x, rider.y, std::min(goal.z, rider.z + tuning_.lookAhead));
    return RoundWater(view, ahead);
}

// A pond between the rider and the aim moves the aim to the pond's side nearer the road's middle.
Vector3 LevelPilot::RoundWater(const LevelView& view, Vector3 aim) const {
    Vector3 rider = view.riderPosition();
    for (const Bounds& pond : view.water()) {
        float nearZ = pond.min().z - tuning_.waterMargin, farZ = pond.max().z + tuning_.waterMargin;
        if (farZ < rider.z || nearZ > aim.z + tuning_.lookAhead) continue;
        float left = pond.min().x - tuning_.waterMargin, right = pond.max().x + tuning_.waterMargin;
        if (aim.x <= left || aim.x >= right) continue;
        float middle = view.goal().x;
        aim.x = std::fabs(left - middle) < std::fabs(right - middle) ? left : right;
    }
    return aim;
}

bool LevelPilot::BackingOff(const LevelView& view, float seconds, Vector2& stick) {
    if (seconds < backOffUntil_) {
        stick = backOffStick_;
        return true;
    }
    if (view.riderSpeed() >= tuning_.stuckSpeed || slowSince_ < 0.0f) {
        slowSince_ = seconds;
        return false;
    }
    if (seconds - slowSince_ < tuning_.stuckSeconds) return false;
    backOffStick_ = Vector2(-stick.x, -1.0f).normalized();
    backOffUntil_ = seconds + tuning_.backOffSeconds;
    slowSince_ = backOffUntil_;  // and a moment to get going again
    stick = backOffStick_;
    return true;
}

Vector2 LevelPilot::StickTowards(const LevelView& view, Vector3 aim) const {
    float sideways = Mathf::Clamp(HeadingErrorDegrees(view, aim) / tuning_.fullSteerAngle, -1.0f, 1.0f);
    float up = std::max(tuning_.minThrottle, std::sqrt(1.0f - sideways * sideways));
    return Vector2(sideways, up).normalized();
}

}  // namespace mw
