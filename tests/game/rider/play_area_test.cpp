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

}  // namespace
}  // namespace mw
