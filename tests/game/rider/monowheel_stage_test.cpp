/*
 * Follows the rider through Wait, Ride and Shooting as touches, keys and speed change. A press
 * held for timeToRide leads to Ride, and letting go and slowing to rest leads to Shooting, where
 * the guns open and the camera preset changes. Most tests send scripted input and count frames of
 * 0.01 s around the 0.3 s threshold, while the last one sets the state directly and calls
 * FixedUpdate. The fixture's viewChanges counter starts from zero at each LoadLevel, so it counts
 * switches within the current level.
 */
#include <cmath>

#include "platform/core/transform.h"
#include "platform/ui/ui_system.h"
#include "tests/game/rider/rider_level_fixture.h"
#include "vehicle/camera/camera_controller.h"

namespace mw {
namespace {

using Stage = MonowheelStage;

TEST_F(RiderLevelTest, StartsWaitingAtTheLayoutsStartPoint) {
    Monowheel& rider = LoadLevel();
    EXPECT_EQ(rider.stage(), Stage::Wait);
    GameObject* start = engine.activeScene().Find("StartPoint");
    ASSERT_NE(start, nullptr);
    Vector3 offset = car->transform()->position() - start->transform()->position();
    // Height is left out, since the vehicle has settled on its wheels during LoadLevel and its y
    // need not match the start point's.
    EXPECT_LT(Vector3(offset.x, 0.0f, offset.z).magnitude(), 0.05f);
    EXPECT_EQ(car->startpos.get(), start->transform());
    EXPECT_TRUE(input->IsInitialized());
}

TEST_F(RiderLevelTest, AnUnbrokenHoldOfTimeToRideEntersRide) {
    Monowheel& rider = LoadLevel();
    ASSERT_FLOAT_EQ(rider.timeToRide, 0.3f);
    Exec("touch down 270 400");
    Frames(29);  // 0.29 s held
    EXPECT_EQ(rider.stage(), Stage::Wait);
    // 31 frames make 0.31 s. Going one frame past the threshold keeps the test from depending on
    // how 30 additions of 0.01 round against 0.3f.
    Frames(2);
    EXPECT_EQ(rider.stage(), Stage::Ride);
    EXPECT_TRUE(rider.isRide);
    // Entering Ride from Wait is no view change; the count moves when Shooting is entered or left.
    EXPECT_EQ(viewChanges, 0);
}

TEST_F(RiderLevelTest, AReleaseJustBeforeTimeToRideStartsTheCountAgain) {
    Monowheel& rider = LoadLevel();
    Exec("touch down 270 400");
    Frames(29);  // 0.01 s short
    // Release runs a frame after lifting the finger, and that frame brings the held time back to
    // zero. The two presses add up to 58 frames, well over 0.3 s, so a count kept across the
    // release would already ride.
    Release();
    EXPECT_FLOAT_EQ(rider.time, 0.0f);
    Exec("touch down 270 400");
    Frames(29);
    EXPECT_EQ(rider.stage(), Stage::Wait);
    Frames(2);
    EXPECT_EQ(rider.stage(), Stage::Ride);
}

TEST_F(RiderLevelTest, WithTimeToRideZeroTheFirstHeldFrameRides) {
    Monowheel& rider = LoadLevel();
    rider.timeToRide = 0.0f;
    Exec("touch down 270 400");
    engine.Frame();
    EXPECT_EQ(rider.stage(), Stage::Ride);
}

// Ride, let go, come to rest and shoot, hold again and ride: one view change at each switch.
TEST_F(RiderLevelTest, RidingRestingAndRidingAgainChangeTheViewTwice) {
    Monowheel& rider = LoadLevel();
    auto* rig = engine.activeScene().FindObjectOfType<CameraController>();
    ASSERT_NE(rig, nullptr);
    // Remembered before the ride, to show at the end that riding again returns to this same
    // preset.
    int firstPreset = rig->ActivePresetIndex;
    Transform* wheel = rider._wheelTransform.get();
    Quaternion wheelAtRest = wheel->localRotation();

    Press(true);
    RunSeconds(2.0);
    ASSERT_EQ(rider.stage(), Stage::Ride);
    EXPECT_GT(Speed(), 4.0f) << "quick to accelerate";
    EXPECT_TRUE(rider.rideEffect->gameObject()->activeSelf());
    EXPECT_GT(Quaternion::Angle(wheel->localRotation(), wheelAtRest), 1.0f) << "the wheel spins while riding";

    Release();
    double restSeconds = SecondsUntil(Stage::Shooting, 4.0);
    // SecondsUntil gives -1 when the limit passes, so this check has to come before the upper
    // bound, which -1 would satisfy.
    ASSERT_GE(restSeconds, 0.0) << "the released monowheel comes to rest";
    EXPECT_LT(restSeconds, 3.0) << "soon after the finger lifts";
    // The speed is read after the frame that changed the stage, hence the small margin over the
    // threshold.
    EXPECT_LE(Speed(), Monowheel::kRestSpeed + 0.05f);
    EXPECT_EQ(viewChanges, 1);
    ASSERT_NE(rig->ActivePreset(), nullptr);
    EXPECT_EQ(rig->ActivePreset()->PresetName, "Shooting");
    EXPECT_FALSE(rider.rideEffect->gameObject()->activeSelf());
    for (const Ref<Gun>& gun : rider.guns) EXPECT_TRUE(gun->isShooting);
    // The wheel's angle is taken once shooting has begun, so the exact zero below covers the
    // shooting stage alone and not the last turn of the ride.
    Quaternion wheelShooting = wheel->localRotation();
    RunSeconds(0.5);
    EXPECT_FALSE(rider.isRide);
    EXPECT_EQ(Quaternion::Angle(wheel->localRotation(), wheelShooting), 0.0f) << "no spin while shooting";

    Exec("touch down 270 400");
    Frames(29);
    // The new hold is counted as in Wait: 0.29 s is too short and 0.31 s is enough.
    EXPECT_EQ(rider.stage(), Stage::Shooting) << "holding changes nothing for timeToRide";
    Frames(2);
    EXPECT_EQ(rider.stage(), Stage::Ride);
    EXPECT_EQ(viewChanges, 2);
    EXPECT_EQ(rig->ActivePresetIndex, firstPreset);
    EXPECT_EQ(rig->ActivePreset()->PresetName, "Ride");
    for (const Ref<Gun>& gun : rider.guns) EXPECT_FALSE(gun->isShooting);
}

// A press on the pause button is the button's: held longer than timeToRide it neither rides nor
// drives, and its release is no release of the rider's touch.
TEST_F(RiderLevelTest, APressOnThePauseButtonLeavesTheRiderWaiting) {
    Monowheel& rider = LoadLevel();
    Vector2 button;
    for (const UiSystem::WidgetInfo& widget : UiSystem::Get().VisibleWidgets())
        if (widget.path == "Canvas/GameScreen/PauseButton") button = widget.rect.center();
    // Makes sure the path matched a visible widget before its centre is used as the touch point.
    ASSERT_GT(button.x, 0.0f);
    Exec("touch down " + std::to_string(button.x) + " " + std::to_string(button.y));
    Frames(10);
    // A small drag of 8 px during the press, after which 0.5 s more passes timeToRide. The rider's
    // held time still has to read zero, which shows that the touch was not counted at all.
    Exec("touch move " + std::to_string(button.x) + " " + std::to_string(button.y - 8));
    RunSeconds(0.5);
    EXPECT_EQ(rider.stage(), Stage::Wait);
    EXPECT_FLOAT_EQ(rider.time, 0.0f);
    EXPECT_EQ(input->Acceleration(), 0.0f);
    Release();
    RunSeconds(0.5);
    EXPECT_EQ(rider.stage(), Stage::Wait);
    EXPECT_TRUE(UiSystem::Get().IsShown("SettingsScreen")) << "the press still works the button";
}

// Up arrow (or W) held rides as a held finger does; letting go brakes to rest and the guns open.
TEST_F(RiderLevelTest, RidingKeysGoThroughTheStagesLikeTheFinger) {
    Monowheel& rider = LoadLevel();
    Exec("key down UpArrow");
    Frames(29);
    EXPECT_EQ(rider.stage(), Stage::Wait);
    Frames(2);
    EXPECT_EQ(rider.stage(), Stage::Ride);
    RunSeconds(1.5);
    EXPECT_GT(Speed(), 2.0f);
    Exec("key up UpArrow");
    EXPECT_GE(SecondsUntil(Stage::Shooting, 4.0), 0.0);
    EXPECT_EQ(viewChanges, 1);
    Exec("key down W");
    RunSeconds(0.4);
    EXPECT_EQ(rider.stage(), Stage::Ride);
}

// The physics step compares the speed with 0.3 m/s while the touch is up.
TEST_F(RiderLevelTest, ARestSpeedOfAtMostPointThreeShoots) {
    // The first two rows sit on either side of the limit with the touch up: 0.3 is still rest,
    // 0.31 is not. The third has no speed at all but a held touch, which keeps the ride going.
    struct Case {
        float speed;
        bool riding;  // the touch is held: isUp false
        Stage expected;
    };
    const Case cases[] = {{0.3f, false, Stage::Shooting}, {0.31f, false, Stage::Ride}, {0.0f, true, Stage::Ride}};
    for (const Case& c : cases) {
        Monowheel& rider = LoadLevel();
        rider.SetMonowheelStage(Stage::Ride);
        rider.isUp = !c.riding;
        rider.body()->SetVelocity(Vector3(c.speed, 0.0f, 0.0f));
        // Called directly, with no frame in between, so that input and physics cannot change isUp
        // or the speed before they are compared.
        rider.FixedUpdate();
        EXPECT_EQ(rider.stage(), c.expected) << "speed " << c.speed << (c.riding ? " held" : "");
    }
}

}  // namespace
}  // namespace mw
