#include "tools/autoplay/level_pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// Whether the straight way from one point to another on the ground passes the box grown by the margin.
bool Crosses(const Bounds& box, float margin, Vector3 from, Vector3 to) {
    float enter = 0.0f, leave = 1.0f;
    for (int axis : {0, 2}) {
        float start = from[axis], step = to[axis] - from[axis];
        float low = box.min()[axis] - margin, high = box.max()[axis] + margin;
        if (std::fabs(step) < 1e-4f) {
            if (start < low || start > high) return false;
            continue;
        }
        float a = (low - start) / step, b = (high - start) / step;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave;
}

bool CrossesAny(const std::vector<Bounds>& boxes, float margin, Vector3 from, Vector3 to) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Bounds& box) { return Crosses(box, margin, from, to); });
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
    sight_ = LookAround(view);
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

// With a boss near it goes after no enemy.
LevelPilot::Sight LevelPilot::LookAround(const LevelView& view) const {
    Sight sight;
    sight.bossNear = BossNear(view);
    if (!sight.bossNear) Targets(view, sight);
    return sight;
}

// The nearest living enemies within range on the way to the goal, of all and of the upright; those
// behind or beside it outrides.
void LevelPilot::Targets(const LevelView& view, Sight& sight) const {
    Vector3 road = view.goal() - view.riderPosition();
    road.y = 0.0f;
    float nearest = std::numeric_limits<float>::infinity(), nearestUpright = nearest;
    for (const LevelView::Enemy& enemy : view.enemies()) {
        Vector3 gap = enemy.position - view.riderPosition();
        gap.y = 0.0f;
        float distance = gap.magnitude();
        if (distance > tuning_.shootRange || Vector3::Angle(road, gap) > tuning_.aheadAngle) continue;
        if (CrossesAny(view.ponds(), 0.0f, view.riderPosition(), enemy.position)) continue;  // beyond the water
        if (distance < nearest) {
            nearest = distance;
            sight.target = &enemy;
        }
        if (enemy.upright && distance < nearestUpright) {
            nearestUpright = distance;
            sight.uprightTarget = &enemy;
        }
    }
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
    const LevelView::Enemy* target = sight_.target;
    if (!target || view.DistanceTo(sight_.uprightTarget) < tuning_.pointBlank) return false;
    if (standing_) return SlidesClear(view);  // the guns are at it, unless it slides toward the water
    return view.DistanceTo(target) >= tuning_.standFrom && Faces(view, target->position) && SlidesClear(view);
}

bool LevelPilot::SlidesClear(const LevelView& view) const {
    float speed = view.riderSpeed();
    if (speed < 1e-3f) return true;
    float slide = speed * speed / (2.0f * tuning_.brakingDecel);
    Vector3 rider = view.riderPosition();
    return !CrossesAny(view.ponds(), tuning_.hazardMargin * 0.5f, rider, rider + view.riderVelocity() * (slide / speed));
}

bool LevelPilot::Faces(const LevelView& view, Vector3 target) const {
    Vector3 gap = target - view.riderPosition();
    gap.y = 0.0f;
    float tolerance = std::max(tuning_.minAimAngle, std::atan2(tuning_.aimWidth, gap.magnitude()) * Mathf::Rad2Deg);
    return std::fabs(HeadingErrorDegrees(view, target)) < tolerance;
}

// With a boss near it rides on to the goal rather than after enemies.
Vector3 LevelPilot::AimPoint(const LevelView& view) const {
    const LevelView::Enemy* target = sight_.target;
    Vector3 rider = view.riderPosition();
    Vector3 goal = view.goal();
    Vector3 aim = target ? target->position : Vector3(goal.x, rider.y, std::min(goal.z, rider.z + tuning_.lookAhead));
    return OffTheWalls(view, RoundBosses(view, RoundHazards(view, OffTheWalls(view, aim))));
}

// Along a barrier the wheel is pinned by those that crowd it: it aims a little off.
Vector3 LevelPilot::OffTheWalls(const LevelView& view, Vector3 aim) const {
    float left = view.roadLeft() + tuning_.wallMargin, right = view.roadRight() - tuning_.wallMargin;
    if (left < right) aim.x = Mathf::Clamp(aim.x, left, right);
    return aim;
}

// The nearest pond or crate on the straight way to the aim is passed by a side with room to the
// barrier: the rider's own side when it is already beside it, else the side nearer the road's middle;
// first to the near corner, then along the side to the far one. A rider already up against its face
// (where the way to the far corner runs through it) first rides along the face to that side.
Vector3 LevelPilot::RoundHazards(const LevelView& view, Vector3 aim) const {
    Vector3 rider = view.riderPosition();
    const Bounds* nearest = nullptr;
    for (const Bounds& hazard : view.hazards()) {
        if (!Crosses(hazard, tuning_.hazardMargin, rider, aim)) continue;
        if (!nearest || Vector3::Distance(hazard.center, rider) < Vector3::Distance(nearest->center, rider)) nearest = &hazard;
    }
    if (!nearest) return aim;
    float margin = tuning_.hazardMargin;
    float left = nearest->min().x - margin, right = nearest->max().x + margin, middle = view.goal().x;
    bool leftOpen = left >= view.roadLeft() + tuning_.wallMargin, rightOpen = right <= view.roadRight() - tuning_.wallMargin;
    bool ahead = aim.z >= rider.z;
    float nearZ = ahead ? nearest->min().z - margin : nearest->max().z + margin;
    float farZ = ahead ? nearest->max().z + margin : nearest->min().z - margin;
    bool beforeIt = ahead ? rider.z < nearZ - margin : rider.z > nearZ + margin;
    bool byLeft = std::fabs(left - middle) < std::fabs(right - middle);
    if (!beforeIt) byLeft = rider.x < nearest->center.x;
    if (leftOpen != rightOpen) byLeft = leftOpen;
    Vector3 corner(byLeft ? left : right, rider.y, beforeIt ? nearZ : farZ);
    if (!beforeIt && Crosses(*nearest, 0.0f, rider, corner)) corner.z = rider.z;  // up against it: along its face
    return corner;
}

// A boss near the straight way to the aim is passed at a distance, on the side the way already leans to.
Vector3 LevelPilot::RoundBosses(const LevelView& view, Vector3 aim) const {
    Vector3 rider = view.riderPosition();
    Vector3 way = aim - rider;
    way.y = 0.0f;
    float length = way.magnitude();
    if (length < 1e-3f) return aim;
    Vector3 along = way / length;
    for (Vector3 boss : view.bosses()) {
        Vector3 gap = boss - rider;
        gap.y = 0.0f;
        float ahead = Vector3::Dot(gap, along);
        if (ahead <= 0.0f || ahead > length + tuning_.bossClearance) continue;  // behind: outridden
        Vector3 aside = gap - along * ahead;
        if (aside.magnitude() >= tuning_.bossClearance) continue;
        Vector3 across = Vector3::Cross(Vector3::up(), along);  // to the right of the way
        float side = Vector3::Dot(aside, across) > 0.0f ? -1.0f : 1.0f;  // away from the boss
        return Vector3(boss.x, rider.y, boss.z) + across * (side * tuning_.bossClearance);
    }
    return aim;
}

bool LevelPilot::BackingOff(const LevelView& view, float seconds, Vector2& stick) {
    if (seconds < backOffUntil_) {
        stick = backOffStick_;
        return true;
    }
    if (view.riderSpeed() >= tuning_.freeSpeed) backOffs_ = 0;
    if (view.riderSpeed() >= tuning_.stuckSpeed || slowSince_ < 0.0f) {
        slowSince_ = seconds;
        return false;
    }
    if (seconds - slowSince_ < tuning_.stuckSeconds) return false;
    // Straight back first; held again, aslant one way and then the other, to get out of a corner.
    static constexpr float kAslant[] = {0.0f, -0.7f, 0.7f};
    backOffStick_ = Vector2(kAslant[backOffs_++ % 3], -1.0f).normalized();
    backOffUntil_ = seconds + tuning_.backOffSeconds;
    slowSince_ = backOffUntil_;  // and a moment to get going again
    stick = backOffStick_;
    return true;
}

Vector2 LevelPilot::StickTowards(const LevelView& view, Vector3 aim) const {
    float error = HeadingErrorDegrees(view, aim);
    float sideways = Mathf::Clamp(error / tuning_.fullSteerAngle, -1.0f, 1.0f);
    // Down the stick brakes only while it rolls forward (held on, it would ride backwards), and never
    // by a boss: at rest the wheel is open to its swing.
    bool brakes = view.riderForwardSpeed() > tuning_.sharpTurnSpeed && !sight_.bossNear;
    if (std::fabs(error) > tuning_.sharpTurn && brakes) return Vector2(sideways, -0.5f).normalized();
    float up = std::max(tuning_.minThrottle, std::sqrt(1.0f - sideways * sideways));
    return Vector2(sideways, up).normalized();
}

}  // namespace mw
