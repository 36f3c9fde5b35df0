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

LevelPilot::Tuning LevelPilot::Varied(Rng& rng) {
    auto spread = [&rng](float value) { return value * (0.8f + 0.4f * rng.NextFloat01()); };
    Tuning tuning;
    tuning.lookAhead = spread(tuning.lookAhead);
    tuning.fullSteerAngle = spread(tuning.fullSteerAngle);
    tuning.shootRange = spread(tuning.shootRange);
    tuning.standFrom = spread(tuning.standFrom);
    tuning.aheadAngle = spread(tuning.aheadAngle);
    tuning.stuckSeconds = spread(tuning.stuckSeconds);
    return tuning;
}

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

// The nearest living enemy within range on the way to the goal; those behind or beside it outrides.
const LevelView::Enemy* LevelPilot::Target(const LevelView& view, bool uprightOnly) const {
    Vector3 road = view.goal() - view.riderPosition();
    road.y = 0.0f;
    const LevelView::Enemy* nearest = nullptr;
    for (const LevelView::Enemy& enemy : view.enemies()) {
        Vector3 gap = enemy.position - view.riderPosition();
        gap.y = 0.0f;
        if ((uprightOnly && !enemy.upright) || gap.magnitude() > tuning_.shootRange) continue;
        if (Vector3::Angle(road, gap) > tuning_.aheadAngle) continue;
        if (view.DistanceTo(&enemy) < view.DistanceTo(nearest)) nearest = &enemy;
    }
    return nearest;
}

bool LevelPilot::BossNear(const LevelView& view) const {
    std::optional<Vector3> boss = view.NearestBoss();
    if (!boss) return false;
    Vector3 gap = *boss - view.riderPosition();
    gap.y = 0.0f;
    return gap.magnitude() <= tuning_.bossRange;
}

// Near a boss it never stands, and rides on.
bool LevelPilot::WantsToStand(const LevelView& view) const {
    if (BossNear(view)) return false;
    const LevelView::Enemy* target = Target(view, false);
    if (!target || view.DistanceTo(Target(view, true)) < tuning_.pointBlank) return false;
    if (standing_) return true;  // the guns are at it
    return view.DistanceTo(target) >= tuning_.standFrom && Faces(view, target->position);
}

bool LevelPilot::Faces(const LevelView& view, Vector3 target) const {
    Vector3 gap = target - view.riderPosition();
    gap.y = 0.0f;
    float tolerance = std::max(tuning_.minAimAngle, std::atan2(tuning_.aimWidth, gap.magnitude()) * Mathf::Rad2Deg);
    return std::fabs(HeadingErrorDegrees(view, target)) < tolerance;
}

Vector3 LevelPilot::AimPoint(const LevelView& view) const {
    if (const LevelView::Enemy* target = Target(view, false)) return target->position;
    Vector3 rider = view.riderPosition();
    Vector3 goal = view.goal();
    Vector3 ahead(goal.x, rider.y, std::min(goal.z, rider.z + tuning_.lookAhead));
    return RoundHazards(view, ahead);
}

// A pond or crate between the rider and the aim moves the aim to its side nearer the road's middle.
Vector3 LevelPilot::RoundHazards(const LevelView& view, Vector3 aim) const {
    Vector3 rider = view.riderPosition();
    for (const Bounds& hazard : view.hazards()) {
        float nearZ = hazard.min().z - tuning_.hazardMargin, farZ = hazard.max().z + tuning_.hazardMargin;
        if (farZ < rider.z || nearZ > aim.z + tuning_.lookAhead) continue;
        float left = hazard.min().x - tuning_.hazardMargin, right = hazard.max().x + tuning_.hazardMargin;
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
    backOffStick_ = Vector2(0.0f, -1.0f);
    backOffUntil_ = seconds + tuning_.backOffSeconds;
    slowSince_ = backOffUntil_;  // and a moment to get going again
    stick = backOffStick_;
    return true;
}

Vector2 LevelPilot::StickTowards(const LevelView& view, Vector3 aim) const {
    float error = HeadingErrorDegrees(view, aim);
    float sideways = Mathf::Clamp(error / tuning_.fullSteerAngle, -1.0f, 1.0f);
    if (std::fabs(error) > tuning_.sharpTurn && view.riderSpeed() > tuning_.sharpTurnSpeed)
        return Vector2(sideways, -0.5f).normalized();  // down the stick: the brake
    float up = std::max(tuning_.minThrottle, std::sqrt(1.0f - sideways * sideways));
    return Vector2(sideways, up).normalized();
}

}  // namespace mw
