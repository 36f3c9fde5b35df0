/*
 * Runs an engine with a scene of its own and builds drivable cars in it, so that a case can step
 * the physics and read the result. MakeCar assembles the object while it is inactive, lets the
 * case change the settings and activates it last, because set-up reads them at that moment. The
 * case then writes to control and advances time with StepOnce or Steps. After ResetScene, ground
 * and car have to be made anew.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "vehicle/sim/car_controller.h"
#include "vehicle/sim/object_ground_entity.h"
#include "vehicle/sim/scripted_car_control.h"
#include "vehicle/sim/wheel.h"

namespace mw {

// One physics step (0.02 s unless given) per frame. Cars are built in code (four wheels, rear
// drive, front steering) with a scripted control, so each case sets its own engine and gearbox
// before set-up.
template <float Step = 0.02f>
struct CarFixtureOf : ::testing::Test {
    // The step is a template argument so that a case can pick one that divides its times evenly.
    // Both the frame length and the physics step are taken from it.
    static constexpr float kStep = Step;
    ::mw::Engine engine{EngineConfig{kStep, false, 7, MW_TEST_ASSET_DIR}};
    // The fixed step is static state shared by the whole process, so each fixture sets its own
    // again.
    CarFixtureOf() { Time::SetFixedDeltaTime(kStep); }
    Scene& scene() { return *scene_; }
    // A fresh empty scene, for cases run one after another.
    void ResetScene() { scene_ = &engine.ResetScene("Cars"); }
    // Belongs to the car made last and is null before the first MakeCar, so a case with two cars
    // must save the earlier pointer.
    ScriptedCarControl* control = nullptr;

    GameObject* Ground(Vector3 top = Vector3::zero(), GroundType type = GroundType::Asphalt) {
        GameObject* go = scene().CreateObject("Ground");
        // The box is 1 m thick and its centre lies half a metre down, which puts the surface at
        // the height of top.
        go->transform()->SetPosition(top + Vector3(0, -0.5f, 0));
        go->AddComponent<BoxCollider>()->size = Vector3(400, 1, 400);
        go->AddComponent<ObjectGroundEntity>()->GroundType = type;
        return go;
    }

    // A 1,000 kg car standing on the ground at position (or hanging there, gravity off, when airborne).
    CarController* MakeCar(const std::function<void(CarController&)>& configure = {}, Vector3 position = {},
                           bool airborne = false) {
        GameObject* go = scene().CreateObject("Car");
        // On an active object AddComponent would run set-up at once, before wheels, curves and
        // ratios are filled in.
        go->SetActive(false);
        // The wheel mounts sit 0.1 m lower, at 0.45 m. Less the radius of 0.35 m this leaves 0.1
        // m, half the suspension travel of 0.2 m, so the car starts close to its resting height.
        go->transform()->SetPosition(position + Vector3(0, 0.55f, 0));
        go->AddComponent<BoxCollider>()->size = Vector3(1.8f, 0.6f, 4.0f);
        auto* body = go->AddComponent<Rigidbody>();
        body->mass = 1000.0f;
        body->useGravity = !airborne;
        GameObject* look = scene().CreateObject("Body", go->transform());
        // The scale goes on a child so that the wheels, which hang from the car itself, are not
        // stretched.
        look->transform()->SetLocalScale(Vector3(1.8f, 0.6f, 4.0f));
        look->AddComponent<MeshFilter>()->sharedMesh = Primitives::Cube();
        look->AddComponent<MeshRenderer>();
        GameObject* com = scene().CreateObject("COM", go->transform());
        com->transform()->SetLocalPosition(Vector3(0, -0.2f, 0));
        control = go->AddComponent<ScriptedCarControl>();
        auto* car = go->AddComponent<CarController>();
        car->COM = com->transform();
        // A constant 1 keeps engine speed out of the torque, so the speed limit and boost cases
        // see their own factor alone.
        car->Engine.MotorTorqueFromRpmCurve = AnimationCurve::Constant(0.0f, 10.0f, 1.0f);
        car->Gearbox.GearsRatio = {3.0f, 2.0f, 1.5f};
        car->Gearbox.MainRatio = 3.5f;
        car->Gearbox.ReversGearRatio = 3.0f;
        car->Steer.SteerLimitCurve = AnimationCurve::Constant(0.0f, 50.0f, 1.0f);
        car->Steer.SteerChangeSpeedToVelocity = AnimationCurve::Constant(0.0f, 180.0f, 100.0f);
        car->Steer.SteerChangeSpeedFromVelocity = AnimationCurve::Constant(0.0f, 180.0f, 50.0f);
        int index = 0;
        // The order is front left, front right, rear left, rear right. Cases rely on it when they
        // use index 0 for a steered wheel and 2 or 3 for a driven one.
        for (Vector3 at : {Vector3(-0.9f, -0.1f, 1.4f), Vector3(0.9f, -0.1f, 1.4f), Vector3(-0.9f, -0.1f, -1.4f),
                           Vector3(0.9f, -0.1f, -1.4f)}) {
            bool front = index++ < 2;
            GameObject* w = scene().CreateObject(front ? "Front" : "Rear", go->transform());
            w->transform()->SetLocalPosition(at);
            auto* collider = w->AddComponent<WheelCollider>();
            collider->radius = 0.35f;
            collider->suspensionDistance = 0.2f;
            auto* wheel = w->AddComponent<Wheel>();
            wheel->SteerPercent = front ? 1.0f : 0.0f;
            wheel->DriveWheel = !front;
            wheel->HandBrakeWheel = !front;
            wheel->MaxBrakeTorque = 2000.0f;
            car->Wheels.emplace_back(wheel);
        }
        // Running last lets a case override any default above. The check is needed because calling
        // an empty std::function throws.
        if (configure) configure(*car);
        go->SetActive(true);
        return car;
    }

    static WheelCollider* Collider(CarController* car, int i) { return car->Wheels[i]->wheelCollider; }

    // Frames run until the step counter moves, since rounding can leave a frame without a physics
    // step. The loop does not end if time stands still.
    void StepOnce() {
        int64_t steps = Time::fixedStepCount();
        while (Time::fixedStepCount() == steps) engine.Frame();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) StepOnce();
    }

private:
    // Declared after engine on purpose: members are initialised in order of declaration, and this
    // one needs a finished engine.
    Scene* scene_ = &engine.ResetScene("Cars");
};

using CarFixture = CarFixtureOf<>;

}  // namespace mw
