/*
 * Drives a car from CarFixture through scripted pedals and checks its engine, gearbox, boost and
 * wheel torque step by step. A case passes MakeCar the settings that must be in place before
 * set-up, writes the pedals through control, then calls StepOnce or Steps so that the controller
 * can react. Several cases write EngineRPM, _CurrentGear or CurrentSpeed directly to reach a state
 * without driving there, so the order of write, step and check matters. Many expected figures
 * follow from the fixture's gear ratios, its constant torque curve and its 0.02 s step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/vehicle/sim/car_fixture.h"

namespace mw {
namespace {

using CarEngine = CarFixture;

void EngineOn(CarController& car) { car.StartEngineInAwake = true; }
// The engine speed stays where a case puts it.
void HoldEngineSpeed(CarController& car) {
    car.StartEngineInAwake = true;
    // Zeroing both rates stops the wheels from dragging the engine speed along. The 9000 limits
    // lie above the speeds the cases write, so the limiter does not interfere either.
    car.Engine.RPMEngineToRPMWheelsFast = car.Engine.RPMEngineToRPMWheelsSlow = 0.0f;
    car.Engine.CutOffRPM = 9000.0f;
    car.Engine.MaxRPM = 9000.0f;
}

// Engine speed rises as idle × t² over the start time: a quarter of idle (175) at half time.
TEST_F(CarEngine, ThrottleStartsTheEngineOverHalfASecond) {
    CarController* car = MakeCar();
    std::vector<float> durations;
    car->OnStartEngineAction.Add([&](float duration) { durations.push_back(duration); }, nullptr);
    // A step with the pedal released shows that the engine waits for throttle.
    StepOnce();
    EXPECT_FALSE(car->EngineIsOn);
    control->acceleration = 0.6f;
    StepOnce();  // the start routine begins in this step
    ASSERT_EQ(durations, std::vector<float>{0.5f});
    EXPECT_FLOAT_EQ(car->EngineRPM, 0.0f);
    // Single frames are counted here because the start is checked against elapsed time. Frame 5
    // gives t = 5 × 0.02 / 0.5 = 0.2 and 0.04 × 700 = 28 rpm; frame 25 reaches t = 1, idle speed,
    // and only then does EngineIsOn turn true.
    for (int frame = 1; frame <= 25; ++frame) {
        engine.Frame();
        float t = frame * kStep / 0.5f;
        EXPECT_NEAR(car->EngineRPM, 700.0f * std::min(t * t, 1.0f), 0.5f) << "frame " << frame;
        EXPECT_EQ(car->EngineIsOn, frame == 25) << "frame " << frame;
    }
    EXPECT_EQ(durations.size(), 1u);  // the held throttle starts nothing more
    control->acceleration = 0.0f;
    // After the pedal is released the running engine must hold idle, neither stalling nor
    // drifting.
    Steps(5);
    EXPECT_FLOAT_EQ(car->EngineRPM, 700.0f);
}

// Frames of 0.025 s: half the start time falls on a frame.
using CarEngineQuarterFrames = CarFixtureOf<0.025f>;

TEST_F(CarEngineQuarterFrames, StartIsAtAQuarterOfIdleAtHalfTime) {
    CarController* car = MakeCar();
    control->acceleration = 0.6f;
    StepOnce();
    for (int frame = 0; frame < 10; ++frame) engine.Frame();  // 0.25 s
    EXPECT_NEAR(car->EngineRPM, 175.0f, 0.01f);
    EXPECT_FALSE(car->EngineIsOn);
    for (int frame = 0; frame < 10; ++frame) engine.Frame();  // 0.5 s
    EXPECT_FLOAT_EQ(car->EngineRPM, 700.0f);
    EXPECT_TRUE(car->EngineIsOn);
}

TEST_F(CarEngine, DestroyedEnginePartNeverStarts) {
    GameObject* part = scene().CreateObject("EnginePart");
    auto* damageable = part->AddComponent<DamageableObject>();
    CarController* car = MakeCar([&](CarController& c) { c.EngineDamageableObject = damageable; });
    // Damage equal to the initial health leaves the part at exactly 0.
    damageable->SetDamage(damageable->InitHealth());
    control->acceleration = 1.0f;
    // 60 steps are 1.2 s, more than twice the normal start time, so a start that was merely late
    // would show.
    Steps(60);
    EXPECT_FALSE(car->EngineIsOn);
    EXPECT_FLOAT_EQ(car->EngineHealth(), 0.0f);
}

TEST_F(CarEngine, LimiterCyclesInNeutralAtFullThrottle) {
    Ground();
    CarController* car = MakeCar([](CarController& c) {
        EngineOn(c);
        // With manual shifting the full throttle selects no gear, so the engine revs without load
        // in neutral.
        c.Gearbox.AutomaticGearBox = false;
    });
    int backfires = 0;
    car->BackFireAction.Add([&] { ++backfires; }, nullptr);
    control->acceleration = 1.0f;
    // cuts counts the limiter's trips; cutSteps is the length of the present cut in steps, and 0
    // means that none is running.
    int cuts = 0, cutSteps = 0;
    float highest = 0.0f, lowest = 1e9f, previous = 0.0f;
    for (int i = 0; i < 3000; ++i) {
        StepOnce();
        ASSERT_EQ(car->CurrentGear(), 0);
        highest = std::max(highest, car->EngineRPM);
        // Lows count only after the first cut, because the run-up from idle lies far below 6400.
        if (cuts > 0) lowest = std::min(lowest, car->EngineRPM);
        if (car->InCutOff) {
            if (cutSteps == 0) {
                ++cuts;
                EXPECT_GE(car->EngineRPM, 6800.0f);
            } else {
                EXPECT_LT(car->EngineRPM, previous);  // pulled down towards 6400
            }
            ++cutSteps;
        } else if (cutSteps > 0) {
            // A cut is measured on the first step after it ends. The sixth step is the tripping
            // one, since 0.1 / 0.02 gives five more.
            EXPECT_EQ(cutSteps, 6);  // the tripping step, then 0.1 s of 0.02 s steps
            cutSteps = 0;
        }
        previous = car->EngineRPM;
    }
    // 3000 steps are 60 s; many cuts are needed for the backfire share below to settle.
    EXPECT_GT(cuts, 100);
    EXPECT_LT(highest, 7000.0f);
    EXPECT_GE(lowest, 6400.0f);
    // About one cut in five backfires. For 100 independent cuts the standard deviation of that
    // share is 0.04, so the band of 0.08 is two deviations wide.
    EXPECT_NEAR(static_cast<float>(backfires) / cuts, 0.2f, 0.08f);
}

// One row sets the state just before the deciding step. expected equals gear where the shift must
// be refused.
struct UpshiftCase {
    const char* name;
    bool grounded;
    float slip;
    float rpm;
    int gear;
    int expected;
};

TEST_F(CarEngine, UpshiftsAboveItsSpeedOnlyGroundedAndGripping) {
    // Each refusing row changes one condition of the accepted first row. The speed limit is
    // exclusive (6500 stays in gear) while the slip limit is inclusive (0.9 still shifts), and
    // gear 3 is the top because the fixture gives three ratios.
    const UpshiftCase cases[] = {
        {"at 6501 rpm", true, 0.0f, 6501.0f, 1, 2},
        {"at 6500 rpm", true, 0.0f, 6500.0f, 1, 1},
        {"slipping", true, 0.95f, 6501.0f, 1, 1},
        {"slip at the limit", true, 0.9f, 6501.0f, 1, 2},
        {"airborne", false, 0.0f, 6501.0f, 1, 1},
        {"highest gear", true, 0.0f, 6501.0f, 3, 3},
    };
    for (const UpshiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new scene, so no speed, gear or pending shift carries over from the row
        // before.
        ResetScene();
        Ground();
        CarController* car = MakeCar(HoldEngineSpeed, c.grounded ? Vector3::zero() : Vector3(0, 5, 0), !c.grounded);
        control->acceleration = 0.3f;
        // The car first needs a few steps to register ground contact; gear, speed and slip are
        // written afterwards so that the next step starts from the row's values.
        Steps(3);
        car->_CurrentGear = c.gear;
        car->EngineRPM = c.rpm;
        for (const Ref<Wheel>& wheel : car->DriveWheels) wheel->ForwardSlipNormalized = c.slip;
        StepOnce();
        EXPECT_EQ(car->CurrentGear(), c.expected);
        // InChangeGear must be true exactly when a shift took place.
        EXPECT_EQ(car->InChangeGear(), c.expected != c.gear);
    }
}

TEST_F(CarEngine, DownshiftWaitsUntilTheLowerGearStaysBelowTheUpshiftSpeed) {
    Ground();
    for (float rpm : {4000.0f, 3900.0f}) {
        SCOPED_TRACE(rpm);
        ResetScene();
        Ground();
        CarController* car = MakeCar([](CarController& c) {
            HoldEngineSpeed(c);
            // Dropping from second to first multiplies the engine speed by 3 / 2. From 4000 that
            // would be 6000 and the car stays in second; from 3900 it is 5850 and the shift goes
            // ahead.
            c.Gearbox.GearsRatio = {3.0f, 2.0f};
            c.Gearbox.MainRatio = 1.0f;
        });
        control->acceleration = 0.3f;
        Steps(3);
        car->_CurrentGear = 2;
        car->EngineRPM = rpm;
        std::vector<int> gears;
        car->OnChangeGearAction.Add([&](int gear) { gears.push_back(gear); }, nullptr);
        StepOnce();
        EXPECT_EQ(car->CurrentGear(), rpm == 4000.0f ? 2 : 1);
        // The event carries the new gear and must stay silent when the shift is refused.
        EXPECT_EQ(gears, rpm == 4000.0f ? std::vector<int>{} : std::vector<int>{1});
    }
}

TEST_F(CarEngine, BrakePedalSelectsReverseAndDrivesBackwards) {
    Ground();
    CarController* car = MakeCar(EngineOn);
    Steps(20);
    ASSERT_EQ(car->CurrentGear(), 0);
    control->brakeReverse = 0.5f;
    // The first step only selects reverse. The swapped pedal roles are checked after the second.
    StepOnce();
    EXPECT_EQ(car->CurrentGear(), -1);
    StepOnce();
    EXPECT_FLOAT_EQ(car->CurrentAcceleration, 0.5f);  // the reverse pedal is the throttle now
    EXPECT_FLOAT_EQ(car->CurrentBrake, 0.0f);
    Steps(100);
    EXPECT_EQ(car->VehicleDirection(), -1);
    EXPECT_LT(car->Wheels[2]->RPM(), 0.0f);
    control->brakeReverse = 0.0f;
    control->acceleration = 0.4f;  // the throttle brakes while reversing
    StepOnce();
    EXPECT_FLOAT_EQ(car->CurrentBrake, 0.4f);
    EXPECT_FLOAT_EQ(car->CurrentAcceleration, 0.0f);
    // The bound of 300 steps, 6 s, turns a car that fails to slow down into a failed check instead
    // of an endless loop.
    for (int i = 0; i < 300 && car->CurrentSpeed >= 1.0f; ++i) StepOnce();
    control->acceleration = 0.0f;
    StepOnce();  // slower than 1 m/s with the pedals released
    EXPECT_EQ(car->CurrentGear(), 0);
}

TEST_F(CarEngine, ReleasedPedalInReverseWhileRollingForwardsGivesNeutral) {
    Ground();
    CarController* car = MakeCar(EngineOn);
    Steps(5);
    car->_CurrentGear = -1;
    // Reverse gear with 8 m/s forwards is set by hand, since the pedals would not lead to this mix
    // directly.
    car->RB->SetVelocity(car->transform()->forward() * 8.0f);
    Steps(3);
    EXPECT_EQ(car->CurrentGear(), 0);
}

TEST_F(CarEngine, SpeedLimitTakesTheTorqueAwayAboveHalfTheLimit) {
    CarController* car = MakeCar([](CarController& c) { c.Engine.SpeedLimit = 30.0f; });
    // Up to half the limit the factor is 1, then it falls in a straight line: at 22.5 of 30 it is
    // 1 - (22.5 - 15) / 15 = 0.5. Beyond the limit it stays at 0 and does not turn negative.
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {15.0f, 1.0f}, {22.5f, 0.5f}, {30.0f, 0.0f}, {35.0f, 0.0f}};
    for (auto [speed, factor] : cases) {
        // The factor is computed from the fields on demand, so no step is needed between the write
        // and the check.
        car->CurrentSpeed = speed;
        EXPECT_FLOAT_EQ(car->CurrentMotorTorque(), factor) << speed << " m/s";
    }
}

TEST_F(CarEngine, BoostDoublesTheTorqueFactorForTwoSeconds) {
    CarController* car = MakeCar([](CarController& c) {
        HoldEngineSpeed(c);
        c.Engine.EnableBoost = true;
        c.Gearbox.AutomaticGearBox = false;
    }, Vector3(0, 5, 0), true);
    // The boost button stays held for all 150 steps, so it is the empty store that ends the boost
    // and not a release.
    control->boost = true;
    int boosted = 0;
    for (int i = 0; i < 150; ++i) {
        StepOnce();
        if (car->InBoost) {
            ++boosted;
            EXPECT_FLOAT_EQ(car->CurrentMotorTorque(), 2.0f);
        }
    }
    // A full store of 2 s lasts 2 / 0.02 = 100 steps.
    EXPECT_EQ(boosted, 100);
    EXPECT_FLOAT_EQ(car->BoostAmount, 0.0f);
    EXPECT_FLOAT_EQ(car->CurrentMotorTorque(), 1.0f);
}

TEST_F(CarEngine, BlockedControlSpendsNoBoost) {
    CarController* car = MakeCar([](CarController& c) {
        EngineOn(c);
        c.Engine.EnableBoost = true;
    }, Vector3(0, 5, 0), true);
    control->boost = true;
    car->BlockControl = true;
    Steps(10);
    EXPECT_FALSE(car->InBoost);
    // The store must still be full, although the button was held for ten steps.
    EXPECT_FLOAT_EQ(car->BoostAmount, 2.0f);
}

TEST_F(CarEngine, DriveWheelAheadOfTheEngineIsHeldBack) {
    Ground();
    CarController* car = MakeCar([](CarController& c) {
        HoldEngineSpeed(c);
        c.Gearbox.AutomaticGearBox = false;
    });
    control->acceleration = 1.0f;
    car->_CurrentGear = 1;
    car->RB->SetVelocity(car->transform()->forward() * 20.0f);
    Steps(3);
    // AllGearsRatio starts with reverse, so gear g sits at index g + 1 and first gear is index 2,
    // with a ratio of 10.5.
    float ratio = car->AllGearsRatio[2];
    float wheelRpm = car->Wheels[2]->RPM();
    // The engine speed set next comes out as wheelRpm / 1.5 × ratio - 400. A wheel at 540 rpm
    // would give 540 / 1.5 × 10.5 - 400 = 3380.
    ASSERT_GT(wheelRpm, 100.0f);
    // Wheel at 1.5 × (matched speed + margin).
    car->EngineRPM = (wheelRpm / 1.5f - 400.0f / ratio) * ratio;
    StepOnce();
    // The wheel is half the permitted speed too fast, which yields minus half the full torque.
    // With a factor of 1 the base is 75 × 10.5 = 787.5, so about -394 is expected.
    float base = car->CurrentMotorTorque() * car->MaxMotorTorque * ratio;
    EXPECT_NEAR(Collider(car, 2)->motorTorque, -0.5f * base, 0.01f * base);
    EXPECT_FLOAT_EQ(Collider(car, 0)->motorTorque, 0.0f);  // front wheels do not drive
}

TEST_F(CarEngine, NoDriveForTheShiftTimeAfterAnUpshift) {
    Ground();
    CarController* car = MakeCar([](CarController& c) {
        EngineOn(c);
        c.Gearbox.AutomaticGearBox = false;
    });
    control->acceleration = 1.0f;
    car->_CurrentGear = 1;
    Steps(10);
    // Drive must be present before the shift, or the zero torque checked afterwards would prove
    // nothing.
    ASSERT_GT(Collider(car, 2)->motorTorque, 0.0f);
    std::vector<int> gears;
    car->OnChangeGearAction.Add([&](int gear) { gears.push_back(gear); }, nullptr);
    car->NextGear();
    // The event fires inside NextGear, so no step is needed before this check.
    EXPECT_EQ(gears, std::vector<int>{2});
    car->NextGear();  // no shift inside the shift window
    EXPECT_EQ(car->CurrentGear(), 2);
    for (int i = 0; i < 15; ++i) {  // 0.3 s
        StepOnce();
        EXPECT_FLOAT_EQ(Collider(car, 2)->motorTorque, 0.0f) << "step " << i;
        EXPECT_FLOAT_EQ(Collider(car, 3)->motorTorque, 0.0f) << "step " << i;
    }
    // Two further steps leave room for the shift window to close and the torque to return.
    Steps(2);
    EXPECT_GT(Collider(car, 2)->motorTorque, 0.0f);
}

TEST_F(CarEngine, ResetPutsTheCarOnItsStartInNeutralAtIdle) {
    Ground();
    GameObject* start = scene().CreateObject("Start");
    start->transform()->SetPosition(Vector3(10, 0.6f, 0));
    CarController* car = MakeCar([&](CarController& c) {
        EngineOn(c);
        // startpos has to be set before the reset, which takes the position from it.
        c.startpos = start->transform();
    });
    control->acceleration = 1.0f;
    Steps(50);
    // The car must have left neutral, so that the reset has a gear to undo.
    ASSERT_GT(car->CurrentGear(), 0);
    car->ResetVehicle(nullptr, true);
    EXPECT_EQ(car->CurrentGear(), 0);
    EXPECT_FLOAT_EQ(car->EngineRPM, 700.0f);
    EXPECT_NEAR(car->transform()->position().x, 10.0f, 1e-4f);
    EXPECT_TRUE(car->EngineIsOn);
}

TEST_F(CarEngine, StopEngineRaisesItsEvent) {
    CarController* car = MakeCar(EngineOn);
    int stops = 0;
    car->OnStopEngineAction.Add([&] { ++stops; }, nullptr);
    car->StopEngine();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(car->EngineIsOn);
    EXPECT_FLOAT_EQ(car->EngineRPM, 0.0f);
}

TEST_F(CarEngine, GearRatiosIncludeReverseNeutralAndTheFinalDrive) {
    CarController* car = MakeCar();
    // Each entry is a gear ratio times the main ratio of 3.5, with reverse negated: 3 × 3.5 =
    // 10.5, 2 × 3.5 = 7 and 1.5 × 3.5 = 5.25. These values are exact in binary, so the vectors can
    // be compared directly.
    EXPECT_EQ(car->AllGearsRatio, (std::vector<float>{-10.5f, 0.0f, 10.5f, 7.0f, 5.25f}));
    EXPECT_EQ(car->DriveWheels.size(), 2u);
    EXPECT_FLOAT_EQ(car->MaxMotorTorque, 75.0f);
    EXPECT_EQ(car->SteeringWheels.size(), 2u);
    EXPECT_FLOAT_EQ(car->WheelMaxSteerAngle, 1.0f);
    EXPECT_EQ(car->CarControl(), static_cast<ICarControl*>(control));
}

}  // namespace
}  // namespace mw
