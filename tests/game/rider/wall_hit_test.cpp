#include <algorithm>
#include <string>

#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "tests/game/rider/rider_level_fixture.h"

namespace mw {
namespace {

// How far over the monowheel went during a ride, from its up axis, and whether it stood on the barrier.
struct Lean {
    float worstDegrees = 0.0f;   // from the vertical
    double longestOver30 = 0.0;  // s in a row leaning more than 30 degrees
    float restDegrees = 0.0f;    // once the finger is up and it has come to rest
    int framesOnABarrier = 0;    // frames in which a wheel stood on a barrier's face
};

class WallHitTest : public RiderLevelTest {
protected:
    static constexpr double kStraightSeconds = 1.5;  // s of riding up the road before the turn
    static constexpr double kRideSeconds = 8.0;      // s with the finger down in all
    static constexpr double kRestLimitSeconds = 6.0; // s it may take to come to rest after

    float LeanDegrees() const { return Vector3::Angle(car->transform()->up(), Vector3::up()); }

    // Rides the layout's road up from the start, then turns with the stick held aslant (1 is a right
    // angle to the road) into the side barrier and keeps pushing into it; lets go and waits for rest.
    Lean RideIntoTheBarrier(int index, float steer, double frameSeconds = kFrameSeconds) {
        LoadRoad(index);
        Press(true);
        Lean lean;
        double over30 = 0.0;
        for (double t = 0.0; t < kRideSeconds; t += frameSeconds) {
            Stick(t < kStraightSeconds ? 0.0f : steer, 1.0f);
            engine.Frame(frameSeconds);
            lean.worstDegrees = std::max(lean.worstDegrees, LeanDegrees());
            over30 = LeanDegrees() > 30.0f ? over30 + frameSeconds : 0.0;
            lean.longestOver30 = std::max(lean.longestOver30, over30);
            lean.framesOnABarrier += AWheelStandsOnABarrier();
        }
        Release();
        EXPECT_GE(SecondsUntil(MonowheelStage::Shooting, kRestLimitSeconds), 0.0) << "never came to rest";
        RunSeconds(0.5);
        lean.restDegrees = LeanDegrees();
        return lean;
    }
    bool AWheelStandsOnABarrier() const {
        WheelHit hit;
        for (WheelCollider* wheel : car->gameObject()->GetComponentsInChildren<WheelCollider>()) {
            if (!wheel->GetGroundHit(hit)) continue;
            const Transform* group = hit.collider->transform()->parent();
            if (group && group->gameObject()->name() == "Barriers") return true;
        }
        return false;
    }
    static void ExpectUpright(const Lean& lean) {
        EXPECT_LT(lean.worstDegrees, 75.0f) << "knocked onto its side";
        EXPECT_LT(lean.longestOver30, 0.5) << "s leaning over";
        EXPECT_LT(lean.restDegrees, 10.0f) << "at rest";
    }
};

// Hard hits on the side barriers knock the monowheel over for a moment at most: it never ends on its
// side or upside down, riding on along the barrier or standing after it.
TEST_F(WallHitTest, RidingIntoTheBarriersAtSpeedLeavesTheMonowheelUpright) {
    for (int index : {0, 2, 6, 9})
        for (float steer : {0.3f, 0.6f, 1.0f, -0.3f, -0.6f, -1.0f}) {
            SCOPED_TRACE("layout " + std::to_string(index) + ", stick aslant " + std::to_string(steer));
            ExpectUpright(RideIntoTheBarrier(index, steer));
        }
}

// Leaning into a barrier, the wheel's rays meet its face: that is the tyre's side, not ground, so the
// monowheel never rides up the barrier on it.
TEST_F(WallHitTest, NoWheelStandsOnTheBarrierItIsPushedInto) {
    for (int index : {0, 6})
        for (float steer : {0.3f, 1.0f, -0.6f}) {
            SCOPED_TRACE("layout " + std::to_string(index) + ", stick aslant " + std::to_string(steer));
            EXPECT_EQ(RideIntoTheBarrier(index, steer).framesOnABarrier, 0);
        }
}

// The physics steps are the same at any frame rate; only the stick is read less often.
TEST_F(WallHitTest, TheMonowheelStaysUprightAtThirtyAndSixtyFramesASecondToo) {
    for (double frameSeconds : {1.0 / 30.0, 1.0 / 60.0})
        for (int index : {0, 6})
            for (float steer : {0.6f, -1.0f}) {
                SCOPED_TRACE("layout " + std::to_string(index) + ", stick aslant " + std::to_string(steer) + ", frames of " +
                             std::to_string(frameSeconds) + " s");
                ExpectUpright(RideIntoTheBarrier(index, steer, frameSeconds));
            }
}

// Knocked over while alive it rolls back up of itself, before the tilt check's stand-up (1.5 s at
// rest), which only an upside-down one waits for; a dead rider's monowheel stays where it fell.
TEST_F(WallHitTest, AMonowheelTippedOverComesBackUpUnlessTheRiderIsDead) {
    struct Case {
        const char* name;
        Quaternion tipped;
        bool dead;
        double seconds;       // s after which it is looked at
        float leanDegrees;    // then, at most (dead: at least)
    };
    const Case cases[] = {
        {"past its right side", Quaternion::Euler(0, 0, -110), false, 1.0, 30.0f},
        {"past its left side", Quaternion::Euler(0, 0, 110), false, 1.0, 30.0f},
        {"past its right side, later", Quaternion::Euler(0, 0, -110), false, 2.0, 5.0f},
        {"on its nose", Quaternion::Euler(90, 0, 0), false, 1.0, 5.0f},
        {"upside down", Quaternion::Euler(0, 0, 180), false, 2.0, 5.0f},
        {"dead, past its side", Quaternion::Euler(0, 0, 110), true, 2.0, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRoad(0);
        if (c.dead) Exec("die");
        Vector3 start = car->startpos->position();
        monowheel->body()->SetPosition(Vector3(start.x, 0.6f, start.z + 3.0f));
        monowheel->body()->SetRotation(c.tipped);
        RunSeconds(c.seconds);
        if (c.dead)
            EXPECT_GT(LeanDegrees(), c.leanDegrees) << "a dead rider's monowheel is left lying";
        else
            EXPECT_LT(LeanDegrees(), c.leanDegrees) << "coming upright";
    }
}

}  // namespace
}  // namespace mw
