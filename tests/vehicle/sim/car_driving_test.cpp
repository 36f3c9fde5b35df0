#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// Runs a driver's step function in every physics step (after the car's own step) until it
// answers true, so that a manoeuvre is the same whatever the frame length.
class StepScript : public Component {
public:
    std::function<bool()> step;
    bool done = true;
    void FixedUpdate() override {
        if (!done) done = step();
    }
};

struct FrameSetting {
    double frameSeconds;
    bool interpolate;
};

// The test car on the drive test ground, driven by scripted controls in 0.02 s physics steps.
struct TestDrive {
    ::mw::Engine engine;
    Scene& scene;
    CarController* car = nullptr;
    ScriptedCarControl* control = nullptr;
    StepScript* script = nullptr;
    int absSteps = 0;

    explicit TestDrive(FrameSetting frames = {0.02, true}, Vector3 at = Vector3(0, 0.85f, -150))
        : engine(EngineConfig{frames.frameSeconds, false, 3, MW_TEST_ASSET_DIR}), scene(engine.ResetScene("DriveTest")) {
        Instantiate(Prefab{"DriveTestGround"}, Vector3::zero(), Quaternion::identity());
        GameObject* go = Instantiate(Prefab{"TestCar"}, at, Quaternion::identity());
        car = go->GetComponent<CarController>();
        car->RB->interpolation = frames.interpolate ? RigidbodyInterpolation::Interpolate : RigidbodyInterpolation::None;
        control = go->AddComponent<ScriptedCarControl>();
        car->SetCarControl(control);
        script = go->AddComponent<StepScript>();
        Steps(50);  // settle on the suspension
    }

    float dt() const { return Time::fixedDeltaTime(); }
    Wheel& W(int i) { return *car->Wheels[i]; }
    Vector3 Position() const { return car->RB->position(); }

    // Calls step in each physics step until it answers true or the time runs out; false then.
    bool Drive(const std::function<bool()>& step, float limitSeconds = 40.0f) {
        int steps = 0, limit = static_cast<int>(limitSeconds / dt());
        script->step = [&] { return step() || ++steps >= limit; };
        script->done = false;
        while (!script->done) engine.Frame();
        return steps < limit;
    }
    void Steps(int n) {
        Drive([&] { return --n <= 0; });
    }

    // Full throttle from rest until the speed is reached; the time taken, or a negative value.
    float AccelerateTo(float speed) {
        float time = 0.0f;
        control->Set(1.0f, 0.0f, 0.0f, false);
        bool reached = Drive([&] {
            time += dt();
            return car->CurrentSpeed >= speed;
        });
        return reached ? time : -1.0f;
    }

    // Full throttle from rest to the speed, then full brake to rest: the braking distance, m.
    float StopFrom(float speed) {
        control->Set(1.0f, 0.0f, 0.0f, false);
        bool braking = false;
        Vector3 from, to;
        absSteps = 0;
        bool stopped = Drive([&] {
            if (!braking && car->CurrentSpeed >= speed) {
                braking = true;
                control->Set(0.0f, 1.0f, 0.0f, false);
                from = Position();
            }
            absSteps += car->ABSIsActive;
            to = Position();
            return braking && car->CurrentSpeed < 0.05f;
        });
        return stopped ? Vector3::Distance(from, to) : -1.0f;
    }

    // Suspension force on each wheel, N.
    std::vector<float> Loads() {
        std::vector<float> loads;
        for (const Ref<Wheel>& wheel : car->Wheels) loads.push_back(wheel->GetHit().force);
        return loads;
    }

    float Mu() { return W(0).wheelCollider->forwardFriction.extremumValue * W(0).GroundStiffness; }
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

const FrameSetting kFrameSettings[] = {{1.0 / 30.0, false}, {1.0 / 30.0, true},  {1.0 / 60.0, false},
                                       {1.0 / 60.0, true},  {1.0 / 144.0, false}, {1.0 / 144.0, true}};

TEST(CarDriving, WheelLoadsAtRestAreTheWeightSplit) {
    TestDrive drive;
    CarController& car = *drive.car;
    float weight = car.RB->mass * kGravity;
    float comZ = car.RB->centerOfMass().z;
    float frontZ = car.Wheels[0]->transform()->localPosition().z, rearZ = car.Wheels[2]->transform()->localPosition().z;
    float frontShare = (comZ - rearZ) / (frontZ - rearZ);
    std::vector<float> loads = drive.Loads();
    for (int i = 0; i < 4; ++i) {
        float expected = weight * (i < 2 ? frontShare : 1.0f - frontShare) / 2.0f;
        EXPECT_NEAR(loads[i], expected, 0.01f * expected) << "wheel " << i;
    }
}

// The physics steps see the simulated pose whatever the frame length and the drawing: the same
// launch, the same stop and, coasting at 100 km/h, the loads of a car at rest.
TEST(CarDriving, FiguresAreTheSameAtEveryFrameRate) {
    struct Figures {
        float zeroToHundred, stop;
        std::vector<float> loadsAtRest, loadsAtHundred;
    };
    std::vector<Figures> all;
    for (FrameSetting frames : kFrameSettings) {
        SCOPED_TRACE(::testing::Message() << "frame " << frames.frameSeconds << " s, interpolation " << frames.interpolate);
        Figures f;
        {
            TestDrive drive(frames);
            f.loadsAtRest = drive.Loads();
            f.zeroToHundred = drive.AccelerateTo(kHundredKph);
            drive.control->Set(0.0f, 0.0f, 0.0f, false);
            drive.Steps(25);
            f.loadsAtHundred = drive.Loads();
        }
        {
            TestDrive drive(frames);
            f.stop = drive.StopFrom(kHundredKph);
        }
        std::printf("frame %.4f s, interpolation %d: 0-100 %.2f s, 100-0 %.1f m, loads at 100 %.0f %.0f %.0f %.0f N\n",
                    frames.frameSeconds, frames.interpolate, f.zeroToHundred, f.stop, f.loadsAtHundred[0],
                    f.loadsAtHundred[1], f.loadsAtHundred[2], f.loadsAtHundred[3]);
        ASSERT_GT(f.zeroToHundred, 0.0f);
        ASSERT_GT(f.stop, 0.0f);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(f.loadsAtHundred[i], f.loadsAtRest[i], 0.02f * f.loadsAtRest[i]) << i;
        all.push_back(f);
    }
    for (const Figures& f : all) {
        EXPECT_NEAR(f.zeroToHundred, all[0].zeroToHundred, 0.02f * all[0].zeroToHundred);
        EXPECT_NEAR(f.stop, all[0].stop, 0.02f * all[0].stop);
    }
}

TEST(CarDriving, FullThrottleReachesAHundredInThePredictedTime) {
    TestDrive drive;
    float predicted = PredictedTimeTo(kHundredKph, *drive.car, drive.dt());
    float measured = drive.AccelerateTo(kHundredKph);
    std::printf("0-100 km/h: measured %.2f s, predicted %.2f s, gear %d\n", measured, predicted, drive.car->CurrentGear());
    ASSERT_GT(measured, 0.0f);
    EXPECT_NEAR(measured, predicted, 0.05f * predicted);
    EXPECT_GE(drive.car->CurrentGear(), 2);
}

// The engine turns the wheels, which turn a little faster than the road under drive: each upshift
// at the engine's upshift speed comes at the road speed the ratios give, less that slip.
TEST(CarDriving, UpshiftsComeAtTheSpeedsTheRatiosGive) {
    TestDrive drive;
    CarController& car = *drive.car;
    std::vector<std::pair<int, float>> shifts;
    car.OnChangeGearAction.Add([&](int gear) { shifts.emplace_back(gear, car.CurrentSpeed); });
    drive.control->Set(1.0f, 0.0f, 0.0f, false);
    drive.Drive([&] { return car.CurrentGear() >= 3; });
    ASSERT_EQ(car.CurrentGear(), 3);
    float metresPerTurn = 2.0f * Mathf::PI * drive.W(0).Radius();
    int upshifts = 0;
    for (auto [gear, speed] : shifts) {
        if (gear < 2) continue;
        ++upshifts;
        float byRatios = car.Engine.RPMToNextGear / car.AllGearsRatio[gear] * metresPerTurn / 60.0f;
        std::printf("upshift to %d at %.1f km/h, the ratios give %.1f km/h\n", gear, speed * 3.6f, byRatios * 3.6f);
        EXPECT_NEAR(speed, byRatios, 0.05f * byRatios) << "into gear " << gear;
    }
    EXPECT_EQ(upshifts, 2);
}

TEST(CarDriving, FullStopFromAHundredIsWithinTheGripDistance) {
    TestDrive drive;
    float distance = drive.StopFrom(kHundredKph);
    float predicted = kHundredKph * kHundredKph / (2.0f * drive.Mu() * kGravity);
    std::printf("100-0 km/h: %.1f m against v^2/2ug = %.1f m (mu %.2f), ABS released brakes in %d steps\n", distance,
                predicted, drive.Mu(), drive.absSteps);
    ASSERT_GT(distance, 0.0f);
    EXPECT_GE(distance, predicted);
    EXPECT_LT(distance, 1.15f * predicted);
}

// Measured on the body every step: tyres that share one grip between braking and turning.
TEST(CarDriving, FullBrakeAndFullSteerStayWithinTheGrip) {
    TestDrive drive;
    ASSERT_GT(drive.AccelerateTo(90.0f / 3.6f), 0.0f);
    drive.control->Set(0.0f, 1.0f, 1.0f, false);
    Vector3 previous = drive.car->RB->velocity();
    float peak = 0.0f;
    drive.Drive([&] {
        Vector3 velocity = drive.car->RB->velocity();
        peak = std::max(peak, Vector3::ProjectOnPlane(velocity - previous, Vector3::up()).magnitude() / drive.dt());
        previous = velocity;
        return drive.car->CurrentSpeed < 1.0f;
    }, 20.0f);
    std::printf("full brake and full steer from 90 km/h: peak %.2f g at mu %.2f\n", peak / kGravity, drive.Mu());
    EXPECT_LE(peak, 1.05f * drive.Mu() * kGravity);
    EXPECT_GT(peak, 0.8f * drive.Mu() * kGravity);
}

TEST(CarDriving, PullsAwayAtFullLockWithModestThrottle) {
    TestDrive drive;
    drive.control->Set(0.12f, 0.0f, 1.0f, false);
    float travelled = 0.0f;
    Vector3 last = drive.Position();
    float heading = drive.car->transform()->eulerAngles().y, turned = 0.0f;
    drive.Drive([&] {
        travelled += Vector3::Distance(last, drive.Position());
        last = drive.Position();
        float now = drive.car->transform()->eulerAngles().y;
        turned += Mathf::DeltaAngle(heading, now);
        heading = now;
        return false;
    }, 10.0f);
    std::printf("full lock, 12%% throttle: %.1f m in 10 s, turned %.0f deg, now %.1f km/h\n", travelled, turned,
                drive.car->CurrentSpeed * 3.6f);
    EXPECT_GT(drive.car->CurrentSpeed, 0.5f);
    EXPECT_GT(travelled, 5.0f);
    EXPECT_GT(turned, 45.0f);
}

// A steady circle at full steer: the slide stays small and the sideways acceleration within the grip.
TEST(CarDriving, SteadyFullSteerAtFifteenDrivesACircle) {
    TestDrive drive;
    CarController& car = *drive.car;
    ASSERT_GT(drive.AccelerateTo(15.0f), 0.0f);
    std::vector<Vector3> path;
    float largestSlide = 0.0f, turned = 0.0f;
    float heading = car.transform()->eulerAngles().y;
    int step = 0;
    drive.Drive([&] {
        drive.control->Set(Mathf::Clamp01((15.0f - car.CurrentSpeed) * 0.5f), 0.0f, 1.0f, false);
        float now = car.transform()->eulerAngles().y;
        turned += Mathf::DeltaAngle(heading, now);
        heading = now;
        if (step >= 250) {  // after the turn-in
            path.push_back(drive.Position());
            largestSlide = std::max(largestSlide, std::fabs(car.VelocityAngle));
        }
        return ++step >= 1000;  // 20 s
    });
    Vector3 low = path.front(), high = path.front();
    for (const Vector3& p : path) {
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    Vector3 centre = (low + high) * 0.5f;
    centre.y = path.front().y;
    float mean = 0.0f, spread = 0.0f;
    for (const Vector3& p : path) mean += Vector3::Distance(p, centre) / path.size();
    for (const Vector3& p : path) spread = std::max(spread, std::fabs(Vector3::Distance(p, centre) - mean));
    float lateral = car.CurrentSpeed * car.CurrentSpeed / mean;
    std::printf("circle: radius %.1f m +- %.2f m at %.1f m/s, %.2f g sideways, turned %.0f deg, largest slide %.1f deg\n",
                mean, spread, car.CurrentSpeed, lateral / kGravity, turned, largestSlide);
    EXPECT_GT(turned, 540.0f);       // round and round, to the right
    EXPECT_LT(spread, 0.1f * mean);  // a circle
    EXPECT_LT(largestSlide, 20.0f);  // no spin
    EXPECT_NEAR(car.CurrentSpeed, 15.0f, 2.0f);
    EXPECT_LE(lateral, 1.05f * drive.Mu() * kGravity);
}

TEST(CarDriving, SandSlowsTheCarMoreThanAsphalt) {
    TestDrive drive(FrameSetting{0.02, true}, Vector3(130, 0.85f, -150));  // the sand strip
    float onSand = drive.AccelerateTo(kHundredKph * 0.5f);
    EXPECT_EQ(drive.W(2).CurrentGroundConfig()->GroundType, GroundType::Sand);
    std::printf("0-50 km/h on sand: %.2f s\n", onSand);
    ASSERT_GT(onSand, 0.0f);
    float predictedAsphalt = PredictedTimeTo(kHundredKph * 0.5f, *drive.car, drive.dt());
    EXPECT_GT(onSand, predictedAsphalt * 1.1f);
}

}  // namespace
}  // namespace mw
