// Console commands and report fields for the player's car: its state, and scripted controls.
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/run_report.h"
#include "platform/core/scene_manager.h"
#include "vehicle/sim/c.h"
#include "vehicle/sim/car_controller.h"
#include "vehicle/sim/scripted_car_control.h"
#include "vehicle/sim/wheel.h"

namespace mw {
namespace {

using Args = std::vector<std::string>;

// The car marked as the player's, else the first car of the active scene.
CarController* PlayerCar() {
    // With no current engine there is no scene to search, so the result is null, as for a scene
    // without cars; callers must test for it.
    if (!::mw::Engine::HasCurrent()) return nullptr;
    std::vector<CarController*> cars = SceneManager::GetActiveScene().FindObjectsOfType<CarController>();
    for (CarController* car : cars)
        if (car->IsPlayerVehicle) return car;
    return cars.empty() ? nullptr : cars.front();
}

// Takes the largest SlipNormalized over the wheels, skipping empty references. The search starts
// at 0, so a car without wheels reports 0.
float LargestWheelSlip(const CarController& car) {
    float slip = 0.0f;
    for (const Ref<Wheel>& wheel : car.Wheels)
        if (wheel) slip = std::max(slip, wheel->SlipNormalized);
    return slip;
}

CommandResult CarCommand(const Args& args) {
    if (!args.empty()) return CommandResult::Fail("usage: car");
    CarController* car = PlayerCar();
    if (!car) return CommandResult::Fail("car: no car in the scene");
    // CurrentSpeed is in m/s, so 10 prints as 36 km/h. Gear -1 is reverse and 0 neutral.
    return CommandResult::Ok(Log::Cat(car->gameObject()->name(), ": speed ", car->CurrentSpeed * C::KPHMult,
                                      " km/h, rpm ", car->EngineRPM, ", gear ", car->CurrentGear(), ", throttle ",
                                      car->CurrentAcceleration, ", brake ", car->CurrentBrake, ", slip ",
                                      LargestWheelSlip(*car), car->EngineIsOn ? "" : ", engine off"));
}

// Puts a scripted control source on the player's car (replacing its source) and sets its commands.
CommandResult CarControlCommand(const Args& args) {
    const char* usage = "usage: carcontrol THROTTLE BRAKE STEER HANDBRAKE (0..1, 0..1, -1..1, 0|1)";
    if (args.size() != 4) return CommandResult::Fail(usage);
    float values[4];
    // All four arguments are parsed before the car is touched, so one bad number leaves its
    // controls as they were.
    for (size_t i = 0; i < 4; ++i) {
        std::optional<double> value = Console::ParseNumber(args[i]);
        if (!value) return CommandResult::Fail("carcontrol: not a number: '" + args[i] + "'");
        values[i] = static_cast<float>(*value);
    }
    CarController* car = PlayerCar();
    if (!car) return CommandResult::Fail("carcontrol: no car in the scene");
    // An existing component is reused, so repeated commands don't pile up control sources on the
    // car.
    auto* control = car->GetComponent<ScriptedCarControl>();
    if (!control) control = car->gameObject()->AddComponent<ScriptedCarControl>();
    // Any nonzero fourth value pulls the hand brake, 0.5 included. Boost and pitch keep their
    // values.
    control->Set(values[0], values[1], values[2], values[3] != 0.0f);
    // Binding here takes control back even when a reused component's Start ran long ago and
    // another source has replaced it since.
    car->SetCarControl(control);
    // Replies with the stored values, not the typed ones: "carcontrol 2 0 -3 0" reports throttle
    // 1, brake 0, steer -1, hand brake off.
    return CommandResult::Ok(Log::Cat("carcontrol: throttle ", control->acceleration, ", brake ",
                                      control->brakeReverse, ", steer ", control->horizontal, ", hand brake ",
                                      control->handBrake ? "on" : "off"));
}

}  // namespace

MW_CONSOLE_COMMAND("car", "car: speed, rpm, gear, throttle, brake and slip of the player's car", CarCommand);
MW_CONSOLE_COMMAND("carcontrol", "carcontrol THROTTLE BRAKE STEER HANDBRAKE: scripted controls for the player's car",
                   CarControlCommand);

// Without a car the field is JSON null, which keeps a missing car distinct from one standing at 0
// km/h.
MW_REPORT_FIELD("car_speed", []() -> nlohmann::json {
    CarController* car = PlayerCar();
    return car ? nlohmann::json(car->CurrentSpeed * C::KPHMult) : nlohmann::json();
});
MW_REPORT_FIELD("car_rpm", []() -> nlohmann::json {
    CarController* car = PlayerCar();
    return car ? nlohmann::json(car->EngineRPM) : nlohmann::json();
});
// Null again means no car, since 0 is a valid gear (neutral).
MW_REPORT_FIELD("car_gear", []() -> nlohmann::json {
    CarController* car = PlayerCar();
    return car ? nlohmann::json(car->CurrentGear()) : nlohmann::json();
});

}  // namespace mw
