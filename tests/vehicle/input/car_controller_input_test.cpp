/*
 * Checks how touches on a floating stick and key presses become throttle, brake, steering and hand
 * brake commands for a vehicle. The fixture builds the stick's widgets, a floating vehicle and the
 * input that joins them, then runs a frame so that the input is bound. Tests send touches and keys
 * as console commands, one frame per step, and read the commands from the input. The order within
 * a frame matters: throttle and brake react in the same frame, while steering follows one frame
 * later and at a limited rate.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "vehicle/input/car_controller_input.h"
#include "vehicle/sim/car_controller.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {
namespace {

// A 1080×1920 screen whose lower half is the stick's area; the stick's radius is 100 pixels.
// The input is bound to a floating vehicle before the first frame.
class CarInputTest : public ::testing::Test {
protected:
    CarInputTest() {
        UiSystem::Get().SetScreenSize({1080, 1920});
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        Image* area = MakeWidget("StickArea", canvas, Rect(0, 0, 1080, 960));
        // The area is invisible but still takes the touches that start the stick.
        area->color = Color::clear();
        // The width of 200 gives the stick its radius of 100 pixels, on which the deflections in
        // the tests are based.
        Image* background = MakeWidget("Background", area->gameObject(), Rect(0, 0, 200, 200));
        Image* knob = MakeWidget("Handle", background->gameObject(), Rect(0, 0, 60, 60));
        stick = area->gameObject()->AddComponent<FloatingJoystick>();
        stick->background = background->rectTransform();
        stick->handle = knob->rectTransform();
        // Called by hand after both parts are assigned, because the component was added before
        // they were known.
        stick->Awake();

        GameObject* car = GameObject::Create("Car");
        car->AddComponent<Rigidbody>()->useGravity = false;
        vehicle = car->AddComponent<VehicleController>();

        GameObject* player = GameObject::Create("Input");
        // Inactive until the stick and the vehicle are set, so that the input starts with both.
        player->SetActive(false);
        input = player->AddComponent<CarControllerInput>();
        input->joystick = stick;
        input->TargetVehicle = vehicle;
        player->SetActive(true);
        engine.Frame();
    }
    static Image* MakeWidget(const std::string& name, GameObject* parent, Rect rect) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(parent->transform(), false);
        auto* rt = object->AddComponent<RectTransform>();
        // Anchors and pivot at the parent's bottom-left corner make the rectangle's corner the
        // position and its size the plain size.
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2::zero();
        rt->anchoredPosition = rect.min();
        rt->sizeDelta = rect.size();
        return object->AddComponent<Image>();
    }
    // Runs the console commands (";"-separated), then one frame.
    void Step(const std::string& commands = {}) {
        for (const std::string& command : Console::SplitCommands(commands)) {
            CommandResult result = Console::Get().Execute(command);
            // A failed command leaves this helper before the frame is run.
            ASSERT_TRUE(result.ok) << command << ": " << result.message;
        }
        engine.Frame();
    }
    // Finger down at the stick's centre (500, 400), then moved by the offset in pixels.
    void Hold(float dx, float dy) {
        // Press and move take a frame each: the press fixes the stick's centre, and the move is
        // then measured from it.
        Step("touch down 500 400");
        Step("touch move " + std::to_string(500 + dx) + " " + std::to_string(400 + dy));
    }
    void ExpectCommands(float acceleration, float brakeReverse, bool handBrake, const std::string& where) {
        EXPECT_FLOAT_EQ(input->Acceleration(), acceleration) << where;
        EXPECT_FLOAT_EQ(input->BrakeReverse(), brakeReverse) << where;
        EXPECT_EQ(input->HandBrake(), handBrake) << where;
    }

    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    FloatingJoystick* stick;
    VehicleController* vehicle;
    CarControllerInput* input;
};

TEST_F(CarInputTest, StickDeflectionGivesThrottleOrBrake) {
    ASSERT_TRUE(input->IsInitialized());
    EXPECT_TRUE(input->IsFirstPlayer);
    struct Case {
        float dy;
        float acceleration, brakeReverse;
    };
    // Deflection is the offset divided by the radius and held at 1: 50 pixels give 0.5, and 300
    // give 1. Upwards is throttle and downwards is brake, never both at once.
    for (Case c : {Case{100, 1, 0}, Case{300, 1, 0}, Case{-100, 0, 1}, Case{50, 0.5f, 0}, Case{-50, 0, 0.5f}}) {
        Hold(0, c.dy);
        ExpectCommands(c.acceleration, c.brakeReverse, false, "stick dy " + std::to_string(c.dy));
        // The release and one idle frame separate the cases, so that each begins with a new press.
        Step("touch up");
        Step();
    }
    Hold(100, 0);  // level: steering only
    ExpectCommands(0, 0, false, "stick level");
}

TEST_F(CarInputTest, ReleaseZeroesTheCommandsAndPullsTheHandBrakeInTheSameFrame) {
    // At 1 the full deflection reaches the steering, which the threshold of 0.5 below needs.
    input->sensetivety = 1.0f;
    // The offset is about 141 pixels long and is shortened to the radius of 100, which leaves 0.71
    // on each axis.
    Hold(100, 100);  // up and right: both deflections about 0.71
    // Steering moves by 10 per second, so 0.71 takes about 0.07 s, or 5 frames.
    for (int frame = 0; frame < 6; ++frame) Step();
    ASSERT_GT(input->Acceleration(), 0.5f);
    ASSERT_GT(input->Horizontal(), 0.5f);

    Step("touch up");
    ExpectCommands(0, 0, true, "frame of the release");
    EXPECT_FLOAT_EQ(input->TargetHorizontal, 0.0f);
    // The target is zero at once, but the smoothed value has had at most one frame to fall.
    EXPECT_GT(input->Horizontal(), 0.0f);  // the steering returns at its own pace
    for (int frame = 0; frame < 6; ++frame) Step();
    EXPECT_FLOAT_EQ(input->Horizontal(), 0.0f);  // within 0.1 s from near full lock

    Hold(0, 100);  // touching again releases the hand brake as the throttle starts
    ExpectCommands(1, 0, false, "touching again");
}

TEST_F(CarInputTest, SteeringFollowsTheStickScaledBySensitivity) {
    input->sensetivety = 0.5f;
    Step("touch down 500 400");
    // 200 pixels are twice the radius, so the deflection is 1, and the sensitivity of 0.5 halves
    // it.
    Step("touch move 700 400");
    EXPECT_FLOAT_EQ(input->TargetHorizontal, 0.5f);
    EXPECT_FLOAT_EQ(input->Horizontal(), 0.0f);  // the smoothing runs before the stick is read
    Step();
    EXPECT_NEAR(input->Horizontal(), 10.0f / 60.0f, 1e-5f);  // 10 per second
    Step();
    Step();  // 0.05 s
    // Three steps of 10/60 make 0.5, which is where the steering stops.
    EXPECT_FLOAT_EQ(input->Horizontal(), 0.5f);
}

TEST_F(CarInputTest, LockFreezesTheCommandsAndHidesTheStick) {
    Hold(0, 100);
    ASSERT_FLOAT_EQ(input->Acceleration(), 1.0f);
    // The throttle of 1 is held at its last value, while the hand brake is pulled on top of it.
    input->LockControll(true);
    EXPECT_TRUE(input->isLock());
    EXPECT_TRUE(input->HandBrake());
    EXPECT_FALSE(stick->gameObject()->activeSelf());

    // Release, a new press, a downward pull and the brake key would each change the commands of an
    // unlocked input; here none may.
    Step("touch up");
    Step("touch down 500 400");
    Step("touch move 500 300");
    Step("key down DownArrow");
    ExpectCommands(1, 0, true, "locked");
}

TEST_F(CarInputTest, KeysDriveWhileNoFingerIsDown) {
    Step("key down UpArrow");
    // At that rate full throttle takes 20 frames; 30 leave a margin.
    for (int frame = 0; frame < 30; ++frame) Step();  // the axis rises at 3 per second
    ExpectCommands(1, 0, false, "up arrow held");
    Step("key up UpArrow");
    // The axis falls gradually too, so the loop waits for zero, for at most 30 frames. The hand
    // brake is checked as soon as the throttle is gone.
    for (int frame = 0; frame < 30 && input->Acceleration() > 0.0f; ++frame) Step();
    ExpectCommands(0, 0, true, "keys let go");
}

TEST_F(CarInputTest, ViewChangeIsRaisedAndResetNeedsAVehicle) {
    int changes = 0;
    input->OnChangeViewAction.Add([&] { ++changes; });
    input->ChangeView();
    // The listener has run by the time ChangeView returns; no frame is needed.
    EXPECT_EQ(changes, 1);

    input->Uninitialize();
    // Starts capturing after the release, so the message found comes from ResetCar.
    LogCapture log;
    input->ResetCar(nullptr, true);
    EXPECT_TRUE(log.Contains("ResetCar without a bound vehicle"));
}

TEST_F(CarInputTest, TakesOverTheCarsControlAndGivesItBack) {
    GameObject* carObject = GameObject::Create("Car2");
    carObject->AddComponent<Rigidbody>()->useGravity = false;
    auto* car = carObject->AddComponent<CarController>();
    // The input is still bound to the fixture's vehicle here and moves over to the new car.
    ASSERT_TRUE(input->Initialize(car));
    EXPECT_EQ(car->CarControl(), input);
    input->PrevGear();  // from neutral: reverse
    EXPECT_EQ(car->CurrentGear(), -1);
    input->Uninitialize();
    // Releasing clears the car's link back to the input and switches the input object off.
    EXPECT_EQ(car->CarControl(), nullptr);
    EXPECT_FALSE(input->gameObject()->activeSelf());
}

}  // namespace
}  // namespace mw
