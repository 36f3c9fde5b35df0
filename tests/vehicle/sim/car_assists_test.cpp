/*
 * Checks the driving aids of the car: anti-lock, hand brake, traction control, steering limits,
 * drift help and turning on the spot. A typical test builds a car on the ground, lets it settle,
 * writes the state it needs, such as velocity, gear, wheel slip or pedals, and runs one or a few
 * fixed steps before reading the result. A step can change that state, so values are written right
 * before the step meant to read them. Tests with several cases reset the scene and build a new car
 * for each.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/vehicle/sim/car_fixture.h"

namespace mw {
namespace {

using CarAssists = CarFixture;


// A car rolling forwards at speed on the ground, engine on.
CarController* Rolling(CarFixture& f, float speed, const std::function<void(CarController&)>& configure = EngineOn) {
    f.Ground();
    CarController* car = f.MakeCar(configure);
    f.Steps(5);
    car->RB->SetVelocity(car->transform()->forward() * speed);
    return car;
}

struct AbsCase {
    float abs;
    float slip;
    bool released;
};

TEST_F(CarAssists, AntiLockReleasesWheelsAboveItsSlipThreshold) {
    // Less ABS means a higher threshold: just over 1.6 at 1.0, about 2.2 at 0.5, and at 0 even a
    // slip of 5 releases nothing.
    const AbsCase cases[] = {{1.0f, 1.61f, true}, {1.0f, 1.6f, false}, {0.5f, 2.21f, true},
                             {0.5f, 2.19f, false}, {0.0f, 5.0f, false}};
    for (const AbsCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ABS " << c.abs << " slip " << c.slip);
        ResetScene();
        CarController* car = Rolling(*this, 10.0f, [&](CarController& car) {
            EngineOn(car);
            car.Steer.ABS = c.abs;
        });
        control->brakeReverse = 0.8f;
        car->Wheels[0]->ForwardSlipNormalized = c.slip;  // as the wheel read it in the last step
        StepOnce();
        EXPECT_EQ(car->ABSIsActive, c.released);
        EXPECT_FLOAT_EQ(car->Wheels[0]->CurrentBrakeTorque, c.released ? 0.0f : 0.8f * 2000.0f);
        // Wheel 1 was given no slip, so it keeps 0.8 × 2000 = 1600: the release works wheel by
        // wheel.
        EXPECT_FLOAT_EQ(car->Wheels[1]->CurrentBrakeTorque, 0.8f * 2000.0f);
    }
}

TEST_F(CarAssists, HandBrakeHoldsOnlyItsWheelsAtFullTorque) {
    CarController* car = Rolling(*this, 10.0f);
    control->brakeReverse = 0.3f;
    control->handBrake = true;
    StepOnce();
    EXPECT_TRUE(car->InHandBrake());
    // The hand brake replaces the pedal: a front wheel gets 0, not 0.3 × 2000 = 600, and a rear
    // one the full 2000.
    EXPECT_FLOAT_EQ(car->Wheels[0]->CurrentBrakeTorque, 0.0f);
    EXPECT_FLOAT_EQ(car->Wheels[2]->CurrentBrakeTorque, 2000.0f);
    car->BlockControl = true;
    EXPECT_FALSE(car->InHandBrake());
}

TEST_F(CarAssists, BothPedalsAtLowSpeedLeaveTheDriveWheelsFree) {
    for (float speed : {4.0f, 5.0f}) {
        SCOPED_TRACE(speed);
        ResetScene();
        CarController* car = Rolling(*this, 0.0f);
        control->acceleration = 1.0f;
        Steps(3);  // first gear
        control->brakeReverse = 0.5f;
        car->RB->SetVelocity(Vector3(0, 0, speed));  // straight ahead, exactly at the speed
        StepOnce();
        EXPECT_FLOAT_EQ(car->Wheels[0]->CurrentBrakeTorque, 1000.0f);
        // The limit of 5 m/s is exclusive: at 4 the driven rear wheel is free, at 5 it gets 0.5 ×
        // 2000 = 1000 like the front one.
        EXPECT_FLOAT_EQ(car->Wheels[2]->CurrentBrakeTorque, speed < 5.0f ? 0.0f : 1000.0f);
    }
}

TEST_F(CarAssists, TractionControlCutsTorqueWithTheDriveWheelsSlip) {
    // With full TCS the factor falls from 1 at slip 1 to 0 at slip 1.5, so 1.25 lies halfway at
    // 0.5. The half setting tested below takes away only half at slip 1.5.
    const std::pair<float, float> cases[] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {1.25f, 0.5f}, {1.5f, 0.0f}};
    for (auto [slip, factor] : cases) {
        SCOPED_TRACE(slip);
        ResetScene();
        CarController* car = Rolling(*this, 0.0f, [](CarController& c) {
            EngineOn(c);
            c.Steer.TCS = 1.0f;
        });
        control->acceleration = 1.0f;
        for (const Ref<Wheel>& wheel : car->DriveWheels) wheel->ForwardSlipNormalized = slip;
        StepOnce();
        EXPECT_FLOAT_EQ(car->TCSMultiplayer, factor);
    }
    ResetScene();
    CarController* half = Rolling(*this, 0.0f, [](CarController& c) {
        EngineOn(c);
        c.Steer.TCS = 0.5f;
    });
    control->acceleration = 1.0f;
    for (const Ref<Wheel>& wheel : half->DriveWheels) wheel->ForwardSlipNormalized = 1.5f;
    StepOnce();
    EXPECT_FLOAT_EQ(half->TCSMultiplayer, 0.5f);
}

TEST_F(CarAssists, StraightSteeringFollowsTheStickAtTheRateLimit) {
    CarController* car = Rolling(*this, 0.0f);
    control->horizontal = 1.0f;
    StepOnce();
    EXPECT_NEAR(car->CurrentSteerAngle, 100.0f * kStep, 1e-4f);  // 100 deg/s
    // A step turns 100 × 0.02 = 2 degrees, so 25 is reached after 13 steps and then held; 20 more
    // are enough.
    Steps(20);
    EXPECT_FLOAT_EQ(car->CurrentSteerAngle, 25.0f);
    EXPECT_FLOAT_EQ(Collider(car, 0)->steerAngle, 25.0f);
    EXPECT_FLOAT_EQ(Collider(car, 2)->steerAngle, 0.0f);
    control->horizontal = -1.0f;
    StepOnce();
    EXPECT_NEAR(car->CurrentSteerAngle, 25.0f - 100.0f * kStep, 1e-4f);
}

TEST_F(CarAssists, SteeringShrinksWithSpeedByItsCurve) {
    CarController* car = Rolling(*this, 20.0f, [](CarController& c) {
        EngineOn(c);
        c.Steer.SteerLimitCurve = AnimationCurve::Linear(0.0f, 1.0f, 40.0f, 0.0f);
        // 10000 degrees a second allow 200 in one step, which takes the rate limit out of the
        // result; at 20 m/s the curve then leaves about half of the 25 degrees.
        c.Steer.SteerChangeSpeedToVelocity = AnimationCurve::Constant(0.0f, 180.0f, 10000.0f);
    });
    control->horizontal = 1.0f;
    StepOnce();
    float factor = 1.0f - car->CurrentSpeed / 40.0f;
    EXPECT_NEAR(car->CurrentSteerAngle, 25.0f * factor, 0.2f);
}

TEST_F(CarAssists, SlideIsSteeredIntoInAForwardGear) {
    CarController* car = Rolling(*this, 0.0f, [](CarController& c) {
        EngineOn(c);
        c.Steer.SteerChangeSpeedToVelocity = AnimationCurve::Constant(0.0f, 180.0f, 10000.0f);
        c.Steer.SteerChangeSpeedFromVelocity = AnimationCurve::Constant(0.0f, 180.0f, 10000.0f);
        c.Steer.MaxSteerAngle = 30.0f;
    });
    car->_CurrentGear = 1;
    control->acceleration = 0.1f;
    // 10 m/s at 30 degrees to the right of the nose.
    Vector3 travel = Quaternion::AngleAxis(30.0f, Vector3::up()) * car->transform()->forward();
    for (int i = 0; i < 2; ++i) {  // the second step has no slide change to follow up
        // Tyre forces of the previous step change speed and yaw, so both are written again to keep
        // the slide at 30 degrees.
        car->RB->SetVelocity(travel * 10.0f);
        car->RB->SetAngularVelocity(Vector3::zero());
        StepOnce();
    }
    ASSERT_NEAR(car->VelocityAngle, 30.0f, 0.5f);
    float followUp = (car->VelocityAngle - car->PrevVelocityAngle) * (30.0f / 90.0f);
    EXPECT_NEAR(car->VelocityAngle * 0.8f, 24.0f, 0.4f);
    EXPECT_NEAR(car->CurrentSteerAngle, std::min(car->VelocityAngle * 0.8f + followUp, 30.0f), 0.01f);

    ResetScene();
    CarController* reversing = Rolling(*this, 0.0f);
    reversing->_CurrentGear = -1;
    reversing->RB->SetVelocity(travel * 10.0f);
    StepOnce();
    // Only the follow-up remains here, scaled by this car's own limit of 25 instead of 30: a
    // change of 30 degrees would give 30 × 25 / 90 = 8.3.
    EXPECT_NEAR(reversing->CurrentSteerAngle, (reversing->VelocityAngle - reversing->PrevVelocityAngle) * (25.0f / 90.0f),
                0.01f);  // no help angle while reversing
}

TEST_F(CarAssists, DriftLimitPullsTheYawRateDown) {
    CarController* car = Rolling(*this, 0.0f, [](CarController& c) {
        EngineOn(c);
        c.Steer.DriftLimitAngle = 40.0f;
        c.Steer.DriftResistanceCurve = AnimationCurve::Constant(-10.0f, 10.0f, 0.0f);
    });
    car->_CurrentGear = 1;
    control->acceleration = 0.1f;
    Vector3 travel = Quaternion::AngleAxis(40.0f, Vector3::up()) * car->transform()->forward();
    car->RB->SetVelocity(travel * 10.0f);
    car->RB->SetAngularVelocity(Vector3(0, -1.0f, 0));  // turning away from the travel: the slide widens
    StepOnce();
    // Beyond the limit the target is 0; with every wheel grounded the gap closes by 10 × step.
    EXPECT_NEAR(car->RB->angularVelocity().y, -1.0f * (1.0f - 10.0f * kStep), 0.05f);
}

TEST_F(CarAssists, BeyondNinetyDegreesOfSlideNoSpeedLimitAndNoFollowUp) {
    CarController* car = Rolling(*this, 0.0f, [](CarController& c) {
        EngineOn(c);
        // Low enough to tell the outcomes apart: if it applied, the stick would add 0.2 × 12.5 =
        // 2.5 and the angle would be -22.5 instead of -12.5.
        c.Steer.SteerLimitCurve = AnimationCurve::Constant(0.0f, 50.0f, 0.2f);
        c.Steer.SteerChangeSpeedToVelocity = AnimationCurve::Constant(0.0f, 360.0f, 10000.0f);
        c.Steer.SteerChangeSpeedFromVelocity = AnimationCurve::Constant(0.0f, 360.0f, 10000.0f);
        // Lets the help angle work at a slide of 120 degrees; its -120 × 0.8 = -96 is then cut to
        // the steering limit of -25.
        c.Steer.MaxVelocityAngleForHelp = 170.0f;
    });
    car->_CurrentGear = 1;
    control->acceleration = 0.1f;
    control->horizontal = 0.5f;
    Vector3 travel = Quaternion::AngleAxis(-120.0f, Vector3::up()) * car->transform()->forward();
    car->RB->SetVelocity(travel * 8.0f);
    StepOnce();
    ASSERT_LT(car->VelocityAngle, -90.0f);
    // Help angle clamped to -25, plus the full (unlimited) stick share of 12.5.
    EXPECT_NEAR(car->CurrentSteerAngle, -25.0f + 0.5f * 25.0f, 0.01f);
}

TEST_F(CarAssists, BothPedalsAtRestTurnTheCarOnTheSpot) {
    CarController* car = Rolling(*this, 0.0f, [](CarController& c) {
        EngineOn(c);
        c.Steer.HandBrakeAngularHelpCurve = AnimationCurve::Constant(0.0f, 10.0f, 3.0f);
    });
    control->acceleration = 1.0f;
    control->brakeReverse = 1.0f;
    control->horizontal = 1.0f;
    Steps(2);
    float before = car->RB->angularVelocity().y;
    StepOnce();
    EXPECT_GT(car->RB->angularVelocity().y, before);  // 3 × 5 × 0.02 rad/s per step added before the tyres act
    Steps(100);
    EXPECT_GT(car->transform()->eulerAngles().y, 5.0f);
    EXPECT_LT(car->CurrentSpeed, 1.5f);
}

// Yaw rate after one step of a hand-brake slide steered left, with the help curve at a constant value.
float HandBrakeTurnYaw(CarFixture& f, float help) {
    f.ResetScene();
    CarController* car = Rolling(f, 0.0f, [&](CarController& c) {
        EngineOn(c);
        c.Steer.HandBrakeAngularHelpCurve = AnimationCurve::Constant(-10.0f, 10.0f, help);
    });
    car->_CurrentGear = 1;
    f.control->acceleration = 0.1f;
    f.control->handBrake = true;
    f.control->horizontal = -1.0f;
    Vector3 travel = Quaternion::AngleAxis(10.0f, Vector3::up()) * car->transform()->forward();
    car->RB->SetVelocity(travel * 20.0f);
    car->RB->SetAngularVelocity(Vector3::zero());
    f.StepOnce();
    return car->RB->angularVelocity().y;
}

TEST_F(CarAssists, HandBrakeTurnAddsYawInTheSteeredDirection) {
    // b = h × k × step = -1 × 1 × 0.02 at full angular help speed; the drift resistance curve is empty.
    EXPECT_NEAR(HandBrakeTurnYaw(*this, 2.0f) - HandBrakeTurnYaw(*this, 0.0f), -0.02f * 2.0f, 0.002f);
}

TEST_F(CarAssists, SteeringWheelTurnsWithTheSteerAngle) {
    Ground();
    GameObject* wheelObject = scene().CreateObject("SteeringWheel");
    // Euler angles read back from 0 to 360, so the -20 set here is expected as 340. It has to be
    // set before the car is made, whose set-up takes it as the wheel's start tilt.
    wheelObject->transform()->SetLocalRotation(Quaternion::Euler(-20.0f, 0.0f, 0.0f));
    CarController* car = MakeCar([&](CarController& c) {
        EngineOn(c);
        c.SteerWheel = wheelObject->transform();
        c.SteerWheelMaxAngle = 450.0f;
    });
    EXPECT_NEAR(car->SteerWheelStartXAngle, 340.0f, 1e-3f);
    control->horizontal = 1.0f;
    Steps(30);
    ASSERT_FLOAT_EQ(car->CurrentSteerAngle, 25.0f);
    Quaternion expected = Quaternion::AngleAxis(340.0f, Vector3::right()) * Quaternion::AngleAxis(450.0f, Vector3::back());
    EXPECT_NEAR(Quaternion::Angle(wheelObject->transform()->localRotation(), expected), 0.0f, 0.1f);
}

TEST_F(CarAssists, NoControlSourceCoastsAndNeverStarts) {
    Ground();
    CarController* car = MakeCar();
    car->SetCarControl(nullptr);
    Steps(30);
    EXPECT_FALSE(car->EngineIsOn);
    EXPECT_FLOAT_EQ(car->HorizontalControl(), 0.0f);
    Object::Destroy(control);
    // Handed over between Destroy and the frame that removes it, so the car is given a control
    // that then goes away and must read it as none.
    car->SetCarControl(control);
    engine.Frame();
    EXPECT_EQ(car->CarControl(), nullptr);  // its component is gone
}

}  // namespace
}  // namespace mw
