#include <algorithm>
#include <cmath>
#include <vector>

#include "game/rider/play_area.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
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
        SaveSystem::Save("indexLvl", 0);  // a ride through the multiplier gates wins and moves the level on
        LoadLevel();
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

// The ride camera swings round behind the monowheel as it turns, a little late, and keeps looking
// ahead of it when it rolls backwards.
TEST_F(SteeringTest, TheCameraFollowsTheHeadingAndNeverLooksBack) {
    SaveSystem::Save("indexLvl", 9);  // room to turn
    LoadLevel();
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
