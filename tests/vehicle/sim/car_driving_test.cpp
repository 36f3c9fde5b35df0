/*
 * Drives the prefab car through whole manoeuvres and holds the results against simple physics:
 * acceleration against a one-dimensional simulation, braking against the grip distance, a steady
 * turn against a circle, and sand against asphalt. SetUp places the car and lets it settle; each
 * test then brings it up to speed with AccelerateTo, the one place where the approach to a speed
 * is timed. Inputs go through the shared control and stay in force until the next Set, so full
 * throttle persists after AccelerateTo returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "vehicle/sim/car_controller.h"
#include "vehicle/sim/ground_detection.h"
#include "vehicle/sim/scripted_car_control.h"
#include "vehicle/sim/wheel.h"

namespace mw {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kHundredKph = 100.0f / 3.6f;  // m/s

// The test car on the drive test ground, driven by scripted controls, one 0.02 s step per frame.
struct CarDriving : ::testing::Test {
    ::mw::Engine engine{EngineConfig{0.02, false, 3, MW_TEST_ASSET_DIR}};
    Scene& scene = engine.ResetScene("DriveTest");
    CarController* car = nullptr;
    ScriptedCarControl* control = nullptr;

    void SetUp() override {
        Instantiate(Prefab{"DriveTestGround"}, Vector3::zero(), Quaternion::identity());
        GameObject* go = Instantiate(Prefab{"TestCar"}, Vector3(0, 0.85f, -150), Quaternion::identity());
        car = go->GetComponent<CarController>();
        control = go->AddComponent<ScriptedCarControl>();
        car->SetCarControl(control);
        RunSeconds(1.0f);  // settle on the suspension
    }

    void RunSeconds(float seconds) {
        // Rounded, because a float quotient just under a whole number would lose a step if it were
        // cut off.
        int steps = static_cast<int>(std::lround(seconds / Time::fixedDeltaTime()));
        for (int i = 0; i < steps; ++i) StepOnce();
    }
    void StepOnce() {
        // Runs frames until the physics step counter moves, so a frame without a physics step does
        // not count as one.
        int64_t steps = Time::fixedStepCount();
        while (Time::fixedStepCount() == steps) engine.Frame();
    }
    Wheel& W(int i) { return *car->Wheels[i]; }

    // Full throttle from rest until the speed is reached; the time taken, or a negative value.
    float AccelerateTo(float speed, float limitSeconds = 40.0f) {
        control->Set(1.0f, 0.0f, 0.0f, false);
        // The limit is in engine time, so a car that cannot reach the speed ends the loop with -1.
        // Callers must check for a positive result before they use the speed or the time.
        float start = Time::time();
        while (car->CurrentSpeed < speed) {
            if (Time::time() - start > limitSeconds) return -1.0f;
            StepOnce();
        }
        return Time::time() - start;
    }
};

// Straight-line run of the same figures: engine torque by rpm through the gear and the final
// drive to the driven wheels, shifts at the upshift speed with no drive during the shift, the
// speed limit's fall-off, rolling resistance, the wheels' spin inertia and the driven axle's grip.
float PredictedTimeTo(float targetSpeed, const CarController& car, float dt) {
    float radius = car.Wheels[0]->Radius();
    float wheelMass = car.Wheels[0]->wheelCollider->mass;
    // The spin inertia acts like extra mass: four wheels of 20 kg would add 40 kg. It slows the
    // car but adds nothing to the weight below, which sets grip and rolling resistance.
    float mass = car.RB->mass + car.Wheels.size() * 0.5f * wheelMass;  // I/r² = ½·m per wheel
    float weight = car.RB->mass * kGravity;
    // The weight is spread evenly over the wheels, so two driven wheels of four carry half of it.
    // Load shifting to the rear under acceleration is left out.
    float driveLoadShare = static_cast<float>(car.DriveWheels.size()) / car.Wheels.size();
    float grip = car.DriveWheels[0]->wheelCollider->forwardFriction.extremumValue * weight * driveLoadShare;
    int gear = 1;
    float speed = 0.0f, time = 0.0f, shiftLeft = 0.0f;
    int highest = static_cast<int>(car.Gearbox.GearsRatio.size());
    // The 60 s cap ends the loop when drive and resistance balance below the target; the result is
    // then the cap and not a time to reach the speed.
    while (speed < targetSpeed && time < 60.0f) {
        float ratio = car.Gearbox.GearsRatio[gear - 1] * car.Gearbox.MainRatio;
        float wheelRpm = speed / (2.0f * Mathf::PI * radius) * 60.0f;
        // The floor keeps the engine at its lowest speed when the car stands still, where the
        // wheel speed alone would give 0 rpm.
        float rpm = std::max(wheelRpm * ratio, car.Engine.MinRPM);
        // A shift takes the higher gear at once and evaluates the rpm again without advancing
        // time; the shift time is then used up in the steps that follow.
        if (rpm > car.Engine.RPMToNextGear && gear < highest) {
            ++gear;
            shiftLeft = car.Gearbox.ChangeUpGearTime;
            continue;
        }
        float drive = 0.0f;
        // During a shift the car only rolls. Otherwise the torque curve is read in thousands of
        // rpm, so 3000 rpm looks up 3, and the force at the tyre is capped by the grip.
        if (shiftLeft > 0.0f)
            shiftLeft -= dt;
        else
            drive = std::min(car.Engine.MotorTorqueFromRpmCurve.Evaluate(rpm * 0.001f) * car.Engine.MaxMotorTorque *
                                 ratio / radius, grip);
        float limit = car.Engine.SpeedLimit;
        // Full drive up to half the limit, then a linear fall to 0 at the limit: with a limit of
        // 60, a speed of 45 leaves half. A limit of 0 or less means none.
        if (limit > 0.0f) drive *= Mathf::Clamp01((limit - speed) / (limit / 2.0f));
        float rolling = 0.01f * weight;
        speed += (drive - rolling) / mass * dt;
        time += dt;
    }
    return time;
}

TEST_F(CarDriving, FullThrottleReachesAHundredInThePredictedTime) {
    float predicted = PredictedTimeTo(kHundredKph, *car, Time::fixedDeltaTime());
    float measured = AccelerateTo(kHundredKph);
    std::printf("0-100 km/h: measured %.2f s, predicted %.2f s, gear %d\n", measured, predicted, car->CurrentGear());
    ASSERT_GT(measured, 0.0f);
    EXPECT_NEAR(measured, predicted, 0.15f * predicted);
    EXPECT_GE(car->CurrentGear(), 2);
}

TEST_F(CarDriving, FullStopFromAHundredTakesTheGripDistance) {
    // The extra 0.5 m/s lets the brakes come on above 100 km/h; the distance is counted only once
    // the speed has dropped to that mark.
    ASSERT_GT(AccelerateTo(kHundredKph + 0.5f), 0.0f);
    control->Set(0.0f, 1.0f, 0.0f, false);
    while (car->CurrentSpeed > kHundredKph) StepOnce();
    Vector3 from = car->transform()->position();
    float start = Time::time();
    bool absUsed = false;
    while (car->CurrentSpeed > 0.1f && Time::time() - start < 20.0f) {
        StepOnce();
        absUsed = absUsed || car->ABSIsActive;
    }
    float distance = Vector3::Distance(from, car->transform()->position());
    float mu = W(0).wheelCollider->forwardFriction.extremumValue * W(0).GroundStiffness;
    // v² / (2·µ·g): from 27.8 m/s with a friction of 1 this is about 39 m.
    float predicted = kHundredKph * kHundredKph / (2.0f * mu * kGravity);
    std::printf("100-0 km/h: %.1f m (predicted %.1f m, mu %.2f) in %.2f s, ABS %s\n", distance, predicted, mu,
                Time::time() - start, absUsed ? "used" : "idle");
    EXPECT_NEAR(distance, predicted, 0.2f * predicted);
}

TEST_F(CarDriving, SteadyFullSteerAtFifteenDrivesACircle) {
    ASSERT_GT(AccelerateTo(15.0f), 0.0f);
    std::vector<Vector3> path;
    float largestSlide = 0.0f, turned = 0.0f;
    float heading = car->transform()->eulerAngles().y;
    for (int i = 0; i < 1000; ++i) {  // 20 s
        // Throttle in proportion to the missing speed: 1 m/s short gives 0.5, 2 m/s or more gives
        // full throttle, and above 15 m/s it is 0. The brake is not used.
        float throttle = Mathf::Clamp01((15.0f - car->CurrentSpeed) * 0.5f);
        control->Set(throttle, 0.0f, 1.0f, false);
        StepOnce();
        float now = car->transform()->eulerAngles().y;
        // DeltaAngle takes the short way across the 360 degree seam, so 359 to 1 counts as 2, and
        // the sum can grow over several rounds.
        turned += Mathf::DeltaAngle(heading, now);
        heading = now;
        if (i >= 250) {  // after the turn-in
            path.push_back(car->transform()->position());
            largestSlide = std::max(largestSlide, std::fabs(car->VelocityAngle));
        }
    }
    Vector3 low = path.front(), high = path.front();
    for (const Vector3& p : path) {
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    // The middle of the bounding box is the centre only if the path covers a full round, which the
    // check on the turned angle supports. The height is taken from the path, so the distances are
    // in effect horizontal.
    Vector3 centre = (low + high) * 0.5f;
    centre.y = path.front().y;
    float mean = 0.0f, spread = 0.0f;
    for (const Vector3& p : path) mean += Vector3::Distance(p, centre) / path.size();
    // The largest deviation from the mean radius, so one stray point is enough to fail the circle
    // check.
    for (const Vector3& p : path) spread = std::max(spread, std::fabs(Vector3::Distance(p, centre) - mean));
    std::printf("circle: radius %.1f m +- %.2f m, turned %.0f deg, largest slide %.1f deg, speed %.1f m/s\n", mean,
                spread, turned, largestSlide, car->CurrentSpeed);
    EXPECT_GT(turned, 540.0f);          // round and round, to the right
    EXPECT_LT(spread, 0.1f * mean);     // a circle
    EXPECT_LT(largestSlide, 20.0f);     // no spin
    EXPECT_NEAR(car->CurrentSpeed, 15.0f, 2.0f);
}

TEST_F(CarDriving, SandSlowsTheCarMoreThanAsphalt) {
    car->transform()->SetPosition(Vector3(130, 0.85f, -150));  // the sand strip
    // The car was moved by hand, so it has to come to rest and settle on its suspension again
    // before the timed run.
    car->RB->SetVelocity(Vector3::zero());
    RunSeconds(1.0f);
    float onSand = AccelerateTo(kHundredKph * 0.5f);
    // Checked after the run, so it also shows that this wheel is still on the sand strip at the
    // end.
    EXPECT_EQ(W(2).CurrentGroundConfig()->GroundType, GroundType::Sand);
    std::printf("0-50 km/h on sand: %.2f s\n", onSand);
    ASSERT_GT(onSand, 0.0f);
    // The prediction takes no account of the ground under the wheels, so it stands for asphalt
    // here. The run on sand must take over 10 percent longer.
    float predictedAsphalt = PredictedTimeTo(kHundredKph * 0.5f, *car, Time::fixedDeltaTime());
    EXPECT_GT(onSand, predictedAsphalt * 1.1f);
}

}  // namespace
}  // namespace mw
