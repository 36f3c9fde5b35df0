#include <algorithm>
#include <cmath>
#include <vector>

#include "game/rider/play_area.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "vehicle/sim/wheel.h"
#include "platform/core/transform.h"
#include "tests/game/rider/rider_level_fixture.h"

namespace mw {
namespace {

// A sideways drag of the held finger, from a time after the finger went down, for a while.
struct SideDrag {
    double at, seconds;  // s
    float dx;            // px, + right
};

struct RideResult {
    float widest = 0.0f;   // m, farthest from the road's middle
    float farthest = 0.0f; // m along the road
    double seconds = 0.0;  // to the finish line, or the whole run
    int resets = 0;
    float endX = 0.0f;     // m, where it crossed the finish
};

class SteeringTest : public RiderLevelTest {
protected:

    static constexpr float kUp = 80.0f;  // px the finger is dragged up to ride

    // Rides level 1 from the start: finger down, dragged up, the sideways drags on top, until the
    // finish line or the time runs out.
    RideResult Ride(const std::vector<SideDrag>& drags, double frameSeconds = kFrameSeconds, double limitSeconds = 14.0) {
        LoadRoad(0);
        RideResult result;
        car->BeforeResetVehicleAction.Add([&result] { ++result.resets; });
        float finish = engine.activeScene().Find("Finish")->transform()->position().z;
        Exec("touch down 270 400");
        engine.Frame();
        for (double t = 0.0; t < limitSeconds; t += frameSeconds) {
            float dx = 0.0f;
            for (const SideDrag& drag : drags)
                if (t >= drag.at && t < drag.at + drag.seconds) dx = drag.dx;
            Drag(dx, kUp);
            engine.Frame(frameSeconds);
            Vector3 at = car->transform()->position();
            result.widest = std::max(result.widest, std::fabs(at.x));
            result.farthest = std::max(result.farthest, at.z);
            result.seconds = t;
            result.endX = at.x;
            if (at.z > finish) break;
        }
        Release();
        return result;
    }
};

// A newcomer's small drags, corrected or not, keep the monowheel on level 1's road to the finish.
TEST_F(SteeringTest, SmallDragsKeepTheMonowheelOnTheRoadToTheFinish) {
    struct Case {
        const char* name;
        std::vector<SideDrag> drags;
    };
    const Case cases[] = {
        {"20 px right for 0.6 s, corrected 2 s later", {{1.5, 0.6, 20}, {4.1, 0.6, -20}}},
        {"20 px left for 0.6 s, corrected 2 s later", {{1.5, 0.6, -20}, {4.1, 0.6, 20}}},
        {"a weave of 20 px drags", {{1.5, 0.6, 20}, {2.5, 0.6, -20}, {3.5, 0.6, 20}, {4.5, 0.6, -20}}},
        {"30 px for half a second each way", {{2.0, 0.5, 30}, {3.5, 0.5, -30}}},
        {"quick 40 px flicks", {{1.0, 0.2, 40}, {1.5, 0.2, -40}, {2.0, 0.2, 40}, {2.5, 0.2, -40}}},
        {"a late drag near the end", {{4.5, 0.6, -25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RideResult ride = Ride(c.drags);
        float barrier = engine.activeScene().FindObjectOfType<PlayArea>()->width * 0.5f - 0.5f;
        EXPECT_LT(ride.widest, barrier - 0.6f) << "off the road (the barrier's face is at " << barrier << " m)";
        EXPECT_GT(ride.farthest, 78.0f) << "short of the finish";
        EXPECT_LT(ride.seconds, 10.0) << "slow to the finish";
        EXPECT_EQ(ride.resets, 0);
    }
}

// A drag turns the monowheel alike at any frame rate: the physics steps are fixed, the stick is read
// every frame.
TEST_F(SteeringTest, ADragTurnsAlikeAtAnyFrameRate) {
    auto headingChange = [this](double frameSeconds) {
        LoadRoad(9);  // the longest road
        Exec("touch down 270 400");
        engine.Frame(frameSeconds);
        auto rideFor = [&](double seconds, float dx) {
            for (double t = 0.0; t < seconds - 1e-9; t += frameSeconds) {
                Drag(dx, kUp);
                engine.Frame(frameSeconds);
            }
        };
        rideFor(5.0, 0.0f);  // up to speed
        float before = car->transform()->eulerAngles().y;
        rideFor(0.6, 20.0f);
        rideFor(0.6, 0.0f);
        Release();
        return Mathf::DeltaAngle(before, car->transform()->eulerAngles().y);
    };
    float at100 = headingChange(kFrameSeconds);
    EXPECT_GT(at100, 1.0f) << "a small drag turns a little";
    EXPECT_LT(at100, 6.0f) << "and no more";
    for (double fps : {30.0, 60.0, 144.0})
        EXPECT_NEAR(headingChange(1.0 / fps), at100, 0.1f * at100) << fps << " frames per second";
}

// Steering geometry: with the wheels gripping, a car turns on the radius wheelbase / tan(steer), so its
// yaw rate is speed × tan(steer) / wheelbase, the steer being the speed limit's share of full lock.
// That keeps the turn at top speed within the tyres' grip and tight at walking pace.
TEST_F(SteeringTest, TurnsOnTheRadiusTheSpeedLimitGivesTheSteer) {
    LoadRoad(9);  // the widest, longest road
    float wheelbase = car->Wheels[0]->transform()->localPosition().z - car->Wheels[2]->transform()->localPosition().z;
    ASSERT_GT(wheelbase, 0.5f);
    struct Case {
        float speed;  // m/s at which the turn is measured
        float stick;  // sideways share of the stick
    };
    for (Case c : {Case{3.0f, 0.5f}, Case{7.0f, 0.5f}, Case{14.5f, 0.3f}}) {
        LoadRoad(9);
        Exec("touch down 270 400");
        engine.Frame();
        Stick(0, 1);
        for (int frame = 0; frame < 1000 && Speed() < c.speed - 1.0f; ++frame) engine.Frame();
        Stick(c.stick, std::sqrt(1.0f - c.stick * c.stick));
        RunSeconds(c.speed > 10.0f ? 0.6 : 0.3);  // the steer and the yaw settle
        const CarController::SteerConfig& steer = car->Steer;
        ASSERT_TRUE(steer.EnableSteerLimit);
        float v = car->CurrentSpeed;
        float angle = steer.SteerLimitCurve.Evaluate(v) * c.stick * steer.MaxSteerAngle;
        float expected = v * std::tan(angle * Mathf::Deg2Rad) / wheelbase;  // rad/s
        float yawRate = std::fabs(car->RB->angularVelocity().y);
        EXPECT_NEAR(yawRate, expected, 0.15f * expected) << "at " << v << " m/s, " << angle << " degrees of steer";
        EXPECT_LT(std::fabs(car->VelocityAngle), 3.0f) << "the tyres grip (no slide) at " << v << " m/s";
        Release();
    }
}

// The ride camera swings round behind the monowheel as it turns, a little late, and keeps looking
// ahead of it when it rolls backwards.
TEST_F(SteeringTest, TheCameraFollowsTheHeadingAndNeverLooksBack) {
    LoadRoad(9);  // room to turn
    Transform* camera = Camera::main()->transform();
    auto headingGap = [&] {
        Vector3 view = camera->forward(), body = car->transform()->forward();
        return Vector3::SignedAngle(Vector3(body.x, 0, body.z), Vector3(view.x, 0, view.z), Vector3::up());
    };
    Exec("touch down 270 400");
    engine.Frame();
    Stick(0, 1);
    RunSeconds(1.0);
    Stick(0.4f, 0.92f);
    float lagWhileTurning = 0.0f;
    for (int frame = 0; frame < 400 && Mathf::DeltaAngle(0.0f, car->transform()->eulerAngles().y) < 15.0f; ++frame) {
        engine.Frame();
        lagWhileTurning = std::max(lagWhileTurning, std::fabs(headingGap()));
    }
    float turned = car->transform()->eulerAngles().y;
    ASSERT_GT(Mathf::DeltaAngle(0.0f, turned), 15.0f) << "the monowheel turned right";
    EXPECT_GT(lagWhileTurning, 2.0f) << "the view turns after the monowheel, not with it";
    EXPECT_LT(lagWhileTurning, 30.0f) << "but not far behind";
    Stick(0, 1);
    RunSeconds(1.0);
    EXPECT_LT(std::fabs(headingGap()), 3.0f) << "the view has caught up";
    Stick(0, -1);
    for (int frame = 0; frame < 400; ++frame) {
        engine.Frame();
        ASSERT_LT(std::fabs(headingGap()), 30.0f) << "looking back while reversing, frame " << frame;
    }
    EXPECT_LT(car->CurrentGear(), 0) << "it did reverse";
}

}  // namespace
}  // namespace mw
