#pragma once
#include <optional>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/bounds.h"
#include "platform/math/vector3.h"
#include "tools/autoplay/tagged_objects.h"

namespace mw {

class GameObject;
class Scene;
class Slider;

// The level as a player sees it: where the monowheel is and where it heads, the enemies standing,
// the water and the crates, the multiplier chain or the finish, the health bar and which screen is up. Read from
// the scene's objects (names, tags, transforms, what is shown), never asked of the game.
class LevelView {
public:
    struct Enemy {
        Vector3 position;
        bool upright = true;  // false while knocked down (it gets up again)
    };

    // Finds the lasting things of a freshly loaded level; false when the scene has no monowheel.
    bool Open(Scene& scene);
    // Looks again at what moves; call once a frame. New enemies are noticed at glances a tenth of a
    // second apart; those already seen are followed every frame.
    void Look(Scene& scene, float gameSeconds);

    bool hasRider() const { return static_cast<bool>(rider_); }
    Vector3 riderPosition() const { return riderPosition_; }
    Vector3 riderHeading() const { return riderHeading_; }  // on the ground plane, unit
    float riderSpeed() const { return riderVelocity_.magnitude(); }  // m/s, from how far it moved
    Vector3 riderVelocity() const { return riderVelocity_; }         // m/s on the ground plane
    // m/s along the heading: below 0 while it rolls backwards.
    float riderForwardSpeed() const { return Vector3::Dot(riderVelocity_, riderHeading_); }
    // The far end of the road to ride to: beyond the multiplier chain, else the finish.
    Vector3 goal() const { return goal_; }
    const std::vector<Enemy>& enemies() const { return enemies_; }  // the living: the dead are left out
    // The nearest living boss (tag "Boss", its "Body" shown), if any: a boss swings at a standing wheel.
    std::optional<Vector3> NearestBoss() const;
    const std::vector<Vector3>& bosses() const { return bosses_; }  // the living ones
    // What to ride round: ponds (tag "Water") and crates (tag "Obstacle"), as they stood at the start.
    const std::vector<Bounds>& hazards() const { return hazards_; }
    const std::vector<Bounds>& ponds() const { return ponds_; }  // those of them that send the rider back to the start
    // The road between its barriers ("Barriers/Left" and "Right"): x of its edges, unbounded without them.
    float roadLeft() const { return roadLeft_; }
    float roadRight() const { return roadRight_; }
    float health() const;  // the bar's value; 0 without a bar
    // The nearest living enemy (upright ones only if asked); null without one.
    const Enemy* NearestEnemy(bool uprightOnly = false) const;
    float DistanceTo(const Enemy* enemy) const;  // m on the ground; infinity for none
    // The screens up: the game's (while the level is played), the pause card, the result screens.
    bool playing() const { return Shown(gameScreen_) || Shown(pauseScreen_); }
    bool won() const { return Shown(winScreen_); }
    bool lost() const { return Shown(loseScreen_); }

private:
    static bool Shown(const Ref<GameObject>& screen);

    Ref<GameObject> rider_;
    Ref<GameObject> gameScreen_, pauseScreen_, winScreen_, loseScreen_;
    Ref<Slider> healthBar_;
    Vector3 goal_;
    std::vector<Bounds> hazards_;
    std::vector<Bounds> ponds_;
    float roadLeft_ = 0.0f, roadRight_ = 0.0f;
    Vector3 riderPosition_;
    Vector3 riderHeading_ = Vector3::forward();
    Vector3 riderVelocity_;
    float lastLook_ = -1.0f;
    float lastGlance_ = -1.0f;
    TaggedObjects seenEnemies_{"Enemy", {"BodyKnock", "BodyDie"}};  // as of the last glance round the scene
    TaggedObjects taggedBosses_{"Boss", {"Body"}};
    std::vector<Enemy> enemies_;
    std::vector<Vector3> bosses_;
};

}  // namespace mw
