#pragma once
#include "platform/core/rng.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "tools/autoplay/level_view.h"

namespace mw {

class Finger;

// Plays a level through the floating stick as a thumb would: holds and drags up to ride, steers
// toward the far end of the road round the water and the crates, and, when enemies come near on the
// way, turns to face the nearest, lets go and stands while the guns fire, until none is left in the
// way; then it rides on, outriding those behind. (Those that reach a standing monowheel attack it once
// each; riding them down only knocks them over.) One under the guns, at its wheel, or one within a few
// metres before it stops, it runs over. It never stops by a boss (which swings at a wheel at rest) nor
// lets go where it would slide into a pond. Held against a wall, it drags down to back off.
class LevelPilot {
public:
    struct Tuning {
        float lookAhead = 10.0f;      // m ahead on the road the steering aims at
        float fullSteerAngle = 30.0f; // degrees of heading error that take the whole stick sideways
        float hazardMargin = 2.0f;    // m kept from a pond's or a crate's edge
        float shootRange = 16.0f;     // m: enemies nearer than this are shot at
        float aheadAngle = 60.0f;     // degrees off the way to the goal an enemy is still in the way
        float aimWidth = 0.5f;        // m either side of an enemy a shot may pass and still hit
        float minAimAngle = 3.0f;     // degrees: the aim that counts as facing, however far the enemy
        float pointBlank = 1.5f;      // m: an upright enemy this near stands under the guns: run it over
        float standFrom = 3.0f;       // m: nearer than this the bot runs an enemy over rather than stop
        float bossRange = 12.0f;      // m: with a boss this near it rides on to the goal (a boss swings at a standing wheel)
        float bossClearance = 3.5f;   // m kept between the rider and a boss it rides past
        float wallMargin = 1.5f;      // m kept from the road's barriers
        float brakingDecel = 6.0f;    // m/s² the monowheel slows at once the finger is up (a low guess: it slides)
        float minThrottle = 0.45f;    // of the stick up, kept on full turns so the monowheel still turns
        float sharpTurn = 90.0f;      // degrees of heading error that brake first: a slow turn is a tight one
        float sharpTurnSpeed = 2.5f;  // m/s above which such a turn brakes
        float stuckSpeed = 0.3f;      // m/s: riding slower than this for stuckSeconds, it is against a wall
        float stuckSeconds = 1.0f;
        float backOffSeconds = 1.5f;  // then it drags down to back off, straight at first, then aslant each way
        float freeSpeed = 2.0f;       // m/s: riding this fast, it is free again and backs off straight next time
        float stickReach = 0.2f;      // of the screen's height the thumb is pushed: past the stick's rim,
                                      // so the stick reads the direction alone
    };

    LevelPilot() = default;
    explicit LevelPilot(Tuning tuning) : tuning_(tuning) {}
    // A thumb of its own for each player: the same tuning spread by up to a fifth either way.
    static Tuning Varied(Rng& rng);

    // One frame: the finger's move for what the view shows, at that game time.
    void Play(const LevelView& view, Finger& finger, float seconds);
    bool standing() const { return standing_; }

private:
    // What the frame's choices rest on, worked out once a frame.
    struct Sight {
        bool bossNear = false;
        const LevelView::Enemy* target = nullptr;         // the enemy to face; none by a boss
        const LevelView::Enemy* uprightTarget = nullptr;  // the same of the upright ones
    };

    Sight LookAround(const LevelView& view) const;
    void Targets(const LevelView& view, Sight& sight) const;
    bool WantsToStand(const LevelView& view) const;
    // Whether the slide after letting go at this speed stays clear of the water.
    bool SlidesClear(const LevelView& view) const;
    bool BossNear(const LevelView& view) const;
    bool Faces(const LevelView& view, Vector3 target) const;
    Vector3 AimPoint(const LevelView& view) const;
    Vector3 RoundHazards(const LevelView& view, Vector3 aim) const;
    Vector3 RoundBosses(const LevelView& view, Vector3 aim) const;
    Vector3 OffTheWalls(const LevelView& view, Vector3 aim) const;
    Vector2 StickTowards(const LevelView& view, Vector3 aim) const;
    // Backing off a wall: true while it does, with the stick to hold.
    bool BackingOff(const LevelView& view, float seconds, Vector2& stick);

    Tuning tuning_;
    Sight sight_;
    bool standing_ = false;
    float slowSince_ = -1.0f;
    float backOffUntil_ = -1.0f;
    int backOffs_ = 0;  // since it last rode free
    Vector2 backOffStick_;
};

}  // namespace mw
