/*
 * Builds a picture of the level from the scene's objects. Open comes first: it looks up the rider,
 * screens and health bar, and takes the bounds of ponds, crates and barriers as they stand then.
 * Look, called once a frame, measures the rider's velocity and heading and rebuilds the lists of
 * living enemies and bosses. The distance queries work on those lists and the rider's position
 * from the last Look, so a pointer to an enemy is good only until the next one.
 */
#include "tools/autoplay/level_view.h"

#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/ui/slider.h"

namespace mw {
namespace {

// How far past the chain's first gate (or the finish) the bot keeps riding: through every gate.
constexpr float kBeyondGoal = 40.0f;  // m
constexpr float kGlanceSeconds = 0.1f;

// The bodies the bot watches, in the order of their names below: an enemy's while knocked down or
// dead (else it is upright), a boss's while it lives.
constexpr size_t kKnockedDown = 0, kDead = 1;
constexpr size_t kBossBody = 0;

// A part that was not found counts as not shown: an enemy without its dead body is taken as
// living, a boss without its body as not.
bool Shows(const TaggedObjects::Found& found, size_t body) {
    const Ref<GameObject>& shown = found.parts[body];
    return shown && shown->activeSelf();
}

// The x of a barrier's face toward the road, if the barrier is there.
std::optional<float> BarrierFace(GameObject* barriers, const char* name, bool left) {
    Transform* barrier = barriers ? barriers->transform()->Find(name) : nullptr;
    Collider* area = barrier ? barrier->gameObject()->GetComponent<Collider>() : nullptr;
    if (!area) return std::nullopt;
    // The road lies between the barriers, so a left one spanning x from -6 to -5 gives -5, and a
    // right one from 5 to 6 gives 5.
    return left ? area->bounds().max().x : area->bounds().min().x;
}

}  // namespace

bool LevelView::Open(Scene& scene) {
    rider_ = nullptr;  // the rider is the root of that name (the lobby's units hold models of the name too)
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == "Monowheel") rider_ = root;
    healthBar_ = nullptr;
    hazards_.clear();
    ponds_.clear();
    enemies_.clear();
    seenEnemies_.Clear();
    taggedBosses_.Clear();
    // Below zero means no look yet: the first Look then derives no velocity from the starting
    // position and searches for enemies at once.
    lastLook_ = lastGlance_ = -1.0f;
    riderVelocity_ = Vector3::zero();
    gameScreen_ = scene.Find("Canvas/GameScreen", true);
    pauseScreen_ = scene.Find("Canvas/SettingsScreen", true);
    winScreen_ = scene.Find("Canvas/WinScreen", true);
    loseScreen_ = scene.Find("Canvas/LoseScreen", true);
    // The screens are looked up before this return, so playing, won and lost can answer in a scene
    // without a rider.
    if (!rider_) return false;
    if (GameObject* bar = scene.Find("Monowheel/HealthCanvas/Bar")) healthBar_ = bar->GetComponent<Slider>();
    for (GameObject* pond : scene.FindWithTag("Water"))
        if (Collider* area = pond->GetComponent<Collider>()) ponds_.push_back(area->bounds());
    hazards_ = ponds_;
    for (GameObject* obstacle : scene.FindWithTag("Obstacle"))
        if (Collider* area = obstacle->GetComponent<Collider>()) hazards_.push_back(area->bounds());
    GameObject* barriers = scene.Find("Barriers");
    roadLeft_ = BarrierFace(barriers, "Left", true).value_or(-std::numeric_limits<float>::infinity());
    roadRight_ = BarrierFace(barriers, "Right", false).value_or(std::numeric_limits<float>::infinity());
    GameObject* chain = scene.Find("MultiplierChain");
    GameObject* end = chain ? chain : scene.Find("Finish");
    riderPosition_ = rider_->transform()->position();
    // With neither chain nor finish the goal is set from the rider's own heading: starting at z 0
    // and facing along z, it gets 100, and 140 with the stretch added below.
    goal_ = end ? end->transform()->position() : riderPosition_ + rider_->transform()->forward() * 100.0f;
    goal_.z += kBeyondGoal;
    return true;
}

void LevelView::Look(Scene& scene, float gameSeconds) {
    if (!rider_) return;
    Vector3 position = rider_->transform()->position();
    float elapsed = gameSeconds - lastLook_;
    // A second look at the same game time keeps the last velocity, as there is no elapsed time to
    // divide by. Moving 0.1 m in 0.02 s gives 5 m/s.
    if (lastLook_ >= 0.0f && elapsed > 0.0f) {
        riderVelocity_ = (position - riderPosition_) / elapsed;
        riderVelocity_.y = 0.0f;
    }
    lastLook_ = gameSeconds;
    riderPosition_ = position;
    Vector3 forward = rider_->transform()->forward();
    forward.y = 0.0f;
    // A rider pointing straight up or down has no direction on the ground, so the last heading
    // stays.
    if (forward.magnitude() > 1e-3f) riderHeading_ = forward.normalized();
    bool glance = lastGlance_ < 0.0f || gameSeconds - lastGlance_ >= kGlanceSeconds;
    if (glance) lastGlance_ = gameSeconds;
    enemies_.clear();
    for (const TaggedObjects::Found& enemy : glance ? seenEnemies_.Search(scene) : seenEnemies_.Follow(scene))
        if (enemy.object && !Shows(enemy, kDead)) enemies_.push_back({enemy.object->transform()->position(), !Shows(enemy, kKnockedDown)});
    bosses_.clear();
    for (const TaggedObjects::Found& boss : taggedBosses_.Search(scene))
        if (Shows(boss, kBossBody)) bosses_.push_back(boss.object->transform()->position());
}

bool LevelView::Shown(const Ref<GameObject>& screen) { return screen && screen->activeInHierarchy(); }

float LevelView::health() const { return healthBar_ ? healthBar_->value() : 0.0f; }

const LevelView::Enemy* LevelView::NearestEnemy(bool uprightOnly) const {
    const Enemy* nearest = nullptr;
    // The distance to null is infinity, so the first enemy that qualifies replaces it without a
    // special case.
    for (const Enemy& enemy : enemies_)
        if ((enemy.upright || !uprightOnly) && DistanceTo(&enemy) < DistanceTo(nearest)) nearest = &enemy;
    return nearest;
}

std::optional<Vector3> LevelView::NearestBoss() const {
    std::optional<Vector3> nearest;
    for (Vector3 boss : bosses_)
        if (!nearest || Vector3::Distance(boss, riderPosition_) < Vector3::Distance(*nearest, riderPosition_)) nearest = boss;
    return nearest;
}

float LevelView::DistanceTo(const Enemy* enemy) const {
    if (!enemy) return std::numeric_limits<float>::infinity();
    Vector3 gap = enemy->position - riderPosition_;
    gap.y = 0.0f;
    return gap.magnitude();
}

}  // namespace mw
