/*
 * Runs the driving test scene from end to end: a console command loads it, touches or direct input
 * values drive the car, and the car and camera rig are observed. The fixture needs two frames
 * after the command before it can look up the car and the rig by object name. Later steps advance
 * simulated time at 60 frames a second, so the waits do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_system.h"
#include "vehicle/input/car_controller_input.h"
#include "vehicle/camera/camera_controller.h"
#include "vehicle/sim/car_controller.h"

namespace mw {
namespace {

// The driving test scene as a player finds it: loaded by the console command, driven by a finger.
class DriveSceneTest : public ::testing::Test {
protected:
    DriveSceneTest() {
        // Set before the scene is loaded; the touch positions in the tests are pixels of this
        // screen.
        UiSystem::Get().SetScreenSize({540, 960});
        engine.ResetScene("Empty");
        Run("drive");
        engine.Frame();  // the scene is loaded at the end of this frame
        engine.Frame();  // and started in this one
        Scene& scene = engine.activeScene();
        // A missing object or component leaves the pointer null, so that a test can report it by
        // assertion instead of crashing here.
        car = scene.Find("Car") ? scene.Find("Car")->GetComponent<CarController>() : nullptr;
        GameObject* rigObject = scene.Find("CameraRig");
        rig = rigObject ? rigObject->GetComponent<CameraController>() : nullptr;
    }
    void Run(const std::string& commands) {
        for (const std::string& command : Console::SplitCommands(commands)) {
            CommandResult result = Console::Get().Execute(command);
            // The assertion sits in this void helper because it cannot be used directly in a
            // constructor. It ends the helper and skips the remaining commands.
            ASSERT_TRUE(result.ok) << command << ": " << result.message;
        }
    }
    void Seconds(float seconds) {
        // The frame count is cut to a whole number: 1 second gives 60 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) engine.Frame();
    }

    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    CarController* car = nullptr;
    CameraController* rig = nullptr;
};

TEST_F(DriveSceneTest, TheFingerDrivesTheCarAndTheRigFollowsIt) {
    ASSERT_EQ(engine.activeScene().name(), "DriveTest");
    ASSERT_TRUE(car);
    ASSERT_TRUE(rig);
    EXPECT_TRUE(rig->IsInitialized());
    Seconds(1);  // settle on the suspension
    // Taken after the car has settled, so the drop onto its suspension does not count as driving.
    Vector3 start = car->transform()->position();

    Run("touch down 270 300");
    // A frame between press and move lets the stick take (270, 300) as its starting point; the
    // move is then 100 pixels up.
    engine.Frame();
    Run("touch move 270 400");  // stick fully up
    Seconds(3);
    Vector3 moved = car->transform()->position();
    EXPECT_GT(moved.z - start.z, 5.0f) << "the car drives forward";
    // The rig may trail its target a little while the car is moving, hence half a metre of
    // tolerance.
    EXPECT_LT(Vector3::Distance(rig->transform()->position(), rig->TargetPoint()), 0.5f);
    Vector3 camera = rig->MainCamera->transform()->position();
    // The car drives towards +z, so a smaller z means behind it.
    EXPECT_LT(camera.z, moved.z) << "the camera follows from behind";

    Run("touch up");
    Seconds(8);
    EXPECT_LT(car->CurrentSpeed, 0.5f) << "released, the hand brake stops the car";
}

TEST_F(DriveSceneTest, TheViewButtonSwitchesTheRigToItsNextPreset) {
    ASSERT_TRUE(rig);
    // The starting preset is checked first, since the expected index 1 means "next" just when
    // counting from 0.
    ASSERT_EQ(rig->ActivePresetIndex, 0);
    Run("press ViewButton");
    engine.Frame();
    EXPECT_EQ(rig->ActivePresetIndex, 1);
    EXPECT_EQ(rig->ActivePreset()->PresetName, "High");
}

TEST_F(DriveSceneTest, ReversingTurnsTheChaseViewToLookBack) {
    ASSERT_TRUE(car);
    auto* input = engine.activeScene().Find("Input")->GetComponent<CarControllerInput>();
    input->HorizontalAxis.clear();  // nothing but the commands set here
    Seconds(1);
    // The hand brake would hold the car. The brake value then first acts on a car at rest and,
    // with the gearbox in neutral, selects reverse.
    input->SetHandBrake(false);
    input->SetBrakeReverse(1.0f);
    Seconds(4);
    ASSERT_LT(car->CurrentGear(), 0) << "stopped in neutral, the gearbox selects reverse";
    // The target angle is exact, while the rig's own yaw turns towards it gradually and gets a
    // tolerance of 5°.
    EXPECT_FLOAT_EQ(rig->TargetHorizontalRotation, 180.0f);
    float yaw = rig->HorizontalRotation->localEulerAngles().y;
    EXPECT_NEAR(yaw, 180.0f, 5.0f);
    EXPECT_FLOAT_EQ(rig->TargetVerticalRotation, 0.0f);
}

TEST(DriveCommand, RefusesArguments) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    // An extra word makes the command fail with its usage line.
    CommandResult result = Console::Get().Execute("drive fast");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "usage: drive");
}

}  // namespace
}  // namespace mw
