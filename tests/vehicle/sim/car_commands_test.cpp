/*
 * Runs the console's car and carcontrol commands against cars spawned in a fresh scene and checks
 * their replies, their effect on the car and the car fields of the run report. Commands go in as
 * text through the console, frames are then run so that physics can act, and the results are read
 * from the car controller, the command message and the report's JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/core/run_report.h"
#include "vehicle/sim/car_controller.h"
#include "vehicle/sim/scripted_car_control.h"

namespace mw {
namespace {

struct CarCommands : ::testing::Test {
    ::mw::Engine engine{EngineConfig{0.02, false, 0, MW_TEST_ASSET_DIR}};
    // Initialised from engine, so it must stay declared after it.
    Scene& scene = engine.ResetScene("Commands");

    CarController* Spawn(Vector3 at) {
        GameObject* go = Instantiate(Prefab{"TestCar"}, at + Vector3(0, 0.85f, 0), Quaternion::identity());
        return go->GetComponent<CarController>();
    }
    // Counts frames of 0.02 s, the length the engine is configured with: Run(1.0f) gives 50.
    void Run(float seconds) {
        for (int i = 0; i < seconds / 0.02f; ++i) engine.Frame();
    }
    static nlohmann::json Report() {
        nlohmann::json report = nlohmann::json::object();
        RunReport::Get().Fill(report);
        return report;
    }
};

TEST_F(CarCommands, WithoutACarTheCommandsFailAndTheReportHasNoCarFields) {
    EXPECT_EQ(Console::Get().Execute("car").message, "car: no car in the scene");
    EXPECT_EQ(Console::Get().Execute("carcontrol 1 0 0 0").message, "carcontrol: no car in the scene");
    nlohmann::json report = Report();
    EXPECT_FALSE(report.contains("car_speed"));
    EXPECT_FALSE(report.contains("car_gear"));
}

TEST_F(CarCommands, ScriptedThrottleDrivesThePlayersCar) {
    Instantiate(Prefab{"DriveTestGround"}, Vector3::zero(), Quaternion::identity());
    // Spawned before the player's car, so a command that simply took the first car would drive
    // this one and fail the speed checks below.
    CarController* other = Spawn(Vector3(-20, 0, 0));
    CarController* player = Spawn(Vector3(0, 0, 0));
    player->IsPlayerVehicle = true;
    Run(1.0f);
    CommandResult set = Console::Get().Execute("carcontrol 1 0 0 0");
    ASSERT_TRUE(set.ok) << set.message;
    EXPECT_EQ(set.message, "carcontrol: throttle 1, brake 0, steer 0, hand brake off");
    Run(3.0f);
    EXPECT_GT(player->CurrentSpeed, 6.0f);
    EXPECT_LT(other->CurrentSpeed, 0.1f);
    CommandResult state = Console::Get().Execute("car");
    ASSERT_TRUE(state.ok);
    EXPECT_NE(state.message.find("TestCar: speed "), std::string::npos) << state.message;
    EXPECT_NE(state.message.find(", gear 1"), std::string::npos) << state.message;
    EXPECT_NE(state.message.find("throttle 1, brake 0, slip "), std::string::npos) << state.message;
    nlohmann::json report = Report();
    // The report gives km/h while CurrentSpeed is in m/s: 10 m/s is reported as 36.
    EXPECT_NEAR(report["car_speed"].get<float>(), player->CurrentSpeed * 3.6f, 1e-3f);
    EXPECT_FLOAT_EQ(report["car_rpm"].get<float>(), player->EngineRPM);
    EXPECT_EQ(report["car_gear"].get<int>(), player->CurrentGear());

    ASSERT_TRUE(Console::Get().Execute("carcontrol 0 0 -2 1").ok);  // values clamped
    // The test never adds this component itself; it looks for the one the command drives on the
    // player's car.
    auto* control = player->GetComponent<ScriptedCarControl>();
    EXPECT_FLOAT_EQ(control->horizontal, -1.0f);
    EXPECT_TRUE(player->InHandBrake());
}

TEST_F(CarCommands, BadControlArgumentsAreNamed) {
    Spawn(Vector3::zero());
    EXPECT_FALSE(Console::Get().Execute("carcontrol 1 0").ok);
    EXPECT_EQ(Console::Get().Execute("carcontrol 1 x 0 0").message, "carcontrol: not a number: 'x'");
    // Text that parses as a number is still refused when it is not a finite float: 1e999 overflows
    // a double, 1e39 fits a double but exceeds the float maximum of about 3.4e38.
    for (const char* odd : {"nan", "inf", "-inf", "1e999", "1e39"}) {
        EXPECT_EQ(Console::Get().Execute(std::string("carcontrol ") + odd + " 0 0 0").message,
                  std::string("carcontrol: not a number: '") + odd + "'");
    }
    EXPECT_FALSE(Console::Get().Execute("car now").ok);
}

}  // namespace
}  // namespace mw
