#include <algorithm>
#include <cmath>

#include "game/rider/play_area.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "tests/game/rider/rider_level_fixture.h"

namespace mw {
namespace {

class PlayAreaTest : public RiderLevelTest {
protected:
    // Loads the level of that index; the layout's play area and the start.
    void LoadLayout(int index) {
        LoadRoad(index);
        area = engine.activeScene().FindObjectOfType<PlayArea>();
        ASSERT_NE(area, nullptr);
        car->BeforeResetVehicleAction.Add([this] { ++resets; });
    }
    float DistanceFromStart() const { return (car->transform()->position() - car->startpos->position()).magnitude(); }

    // Steers with the stick pushed up towards the given world point (aiming at a point past a barrier);
    // the stick keeps some of its push forwards, since a stick held straight sideways only steers.
    void AimAt(Vector3 target) {
        Vector3 forward = car->transform()->forward();
        Vector3 to = target - car->transform()->position();
        float error = Vector3::SignedAngle(Vector3(forward.x, 0, forward.z), Vector3(to.x, 0, to.z), Vector3::up());
        float steer = Mathf::Clamp(error / 45.0f, -0.85f, 0.85f);
        Stick(steer, std::sqrt(1.0f - steer * steer));
    }

    PlayArea* area = nullptr;
    int resets = 0;
};

TEST_F(PlayAreaTest, ADropBelowTheFloorPutsTheRiderBackAtOnce) {
    LoadLayout(0);
    car->transform()->SetPosition(Vector3(0, area->floorHeight - 1.0f, 30));
    RunSeconds(0.05);
    EXPECT_EQ(resets, 1);
    EXPECT_LT(DistanceFromStart(), 0.2f);
}

TEST_F(PlayAreaTest, ARiderThrownOverABarrierIsPutBackAfterAMoment) {
    LoadLayout(0);
    Vector3 onTheGrass(area->width * 0.5f + 4.0f, 0.5f, 30.0f);
    car->transform()->SetPosition(onTheGrass);
    RunSeconds(area->secondsOutside - 0.2f);
    EXPECT_EQ(resets, 0) << "a moment outside is allowed";
    EXPECT_FALSE(area->IsInside(car->transform()->position()));
    RunSeconds(0.4f);
    EXPECT_EQ(resets, 1);
    EXPECT_LT(DistanceFromStart(), 0.2f);
}

// A newcomer pulls the stick down and rides backwards, or steers hard for a side: on every
// layout the barriers hold the monowheel, which never leaves the area for more than a moment
// and never drops under the ground.
class RideOffEveryEdge : public PlayAreaTest, public ::testing::WithParamInterface<int> {};

TEST_P(RideOffEveryEdge, TheBarriersHoldTheMonowheel) {
    enum Way { kBackwards, kLeft, kRight };
    for (Way way : {kBackwards, kLeft, kRight}) {
        SCOPED_TRACE(way == kBackwards ? "backwards" : way == kLeft ? "left" : "right");
        LoadLayout(GetParam());
        Vector3 start = car->transform()->position();
        float side = area->width;  // aims well past the barrier, a little ahead
        Vector3 target = start + Vector3(way == kLeft ? -side : side, 0, 8.0f);
        Exec("touch down 270 400");
        engine.Frame();
        double outside = 0.0, longestOutside = 0.0;
        float lowest = 1e9f, farthest = 0.0f;
        for (int frame = 0; frame < 800; ++frame) {  // 8 s
            if (way == kBackwards)
                Stick(0, -1);
            else
                AimAt(target);
            engine.Frame();
            Vector3 at = car->transform()->position();
            lowest = std::min(lowest, at.y);
            farthest = std::max(farthest, DistanceFromStart());
            outside = area->IsInside(at) ? 0.0 : outside + kFrameSeconds;
            longestOutside = std::max(longestOutside, outside);
        }
        Release();
        EXPECT_LT(longestOutside, 0.2) << "left the area";
        EXPECT_GT(lowest, -0.5f) << "fell through the ground";
        EXPECT_GT(farthest, 4.0f) << "it did ride";
    }
}

INSTANTIATE_TEST_SUITE_P(TenLayouts, RideOffEveryEdge, ::testing::Range(0, 10));

// A newcomer pulls the stick down and sideways (the monowheel reverses in circles into the back wall),
// then steers for the road: pressed nose first into a wall or leaning on it, the monowheel is never
// held there for long.
TEST_F(PlayAreaTest, TheMonowheelIsNeverHeldAgainstAWall) {
    struct Case {
        int layout;
        Vector2 stick;    // pulled down and to a side
        double seconds;   // of reversing
        const char* how;  // what held it before
    };
    for (Case c : {Case{0, Vector2(0.3f, -0.95f), 5.0, "leaning on the back wall"},
                   Case{2, Vector2(0.7f, -0.7f), 7.0, "nose into the back corner"},
                   Case{5, Vector2(-0.3f, -0.95f), 5.0, "nose into the side wall"}}) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << ", " << c.how);
        LoadLayout(c.layout);
        Vector3 road = car->transform()->position() + Vector3(0, 0, 25);
        Exec("touch down 270 400");
        engine.Frame();
        for (int frame = 0; frame < static_cast<int>(c.seconds / kFrameSeconds); ++frame) {
            Stick(c.stick.x, c.stick.y);
            engine.Frame();
        }
        double still = 0.0, longestStill = 0.0;
        for (int frame = 0; frame < 800; ++frame) {  // 8 s
            AimAt(road);
            engine.Frame();
            still = car->RB->velocity().magnitude() < 0.5f ? still + kFrameSeconds : 0.0;
            longestStill = std::max(longestStill, still);
        }
        Release();
        EXPECT_LT(longestStill, 2.0) << "seconds held still while driven";
    }
}

}  // namespace
}  // namespace mw
