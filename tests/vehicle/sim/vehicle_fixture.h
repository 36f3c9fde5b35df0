/*
 * Gives vehicle tests an engine, a car built in code and ways to advance time. A test takes an
 * inactive car when it must set more fields first, or an active one when the defaults will do.
 * StepOnce and RunSeconds then drive engine frames, which move both physics and the clock.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {

// An engine and a floating vehicle: a body on its own object with a box renderer below it.
struct VehicleFixture : ::testing::Test {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};

    static MeshRenderer* AddBox(GameObject* parent, const char* name, Vector3 localPosition, Vector3 scale) {
        GameObject* box = GameObject::Create(name);
        box->transform()->SetParent(parent->transform(), false);
        box->transform()->SetLocalPosition(localPosition);
        box->transform()->SetLocalScale(scale);
        box->AddComponent<MeshFilter>()->sharedMesh = Primitives::Cube();
        return box->AddComponent<MeshRenderer>();
    }

    // Built inactive so the fields are set before the vehicle's set-up runs.
    VehicleController* MakeVehicle(Vector3 position = {}, Quaternion rotation = Quaternion::identity(),
                                   bool gravity = false) {
        GameObject* car = GameObject::Create("Car");
        car->SetActive(false);
        car->transform()->SetPositionAndRotation(position, rotation);
        car->AddComponent<Rigidbody>()->useGravity = gravity;
        GameObject* com = GameObject::Create("COM");
        com->transform()->SetParent(car->transform(), false);
        // Off the origin on two axes, so a vehicle that ignored COM would give a visibly different
        // centre of mass.
        com->transform()->SetLocalPosition({0, -0.3f, 0.1f});
        body = AddBox(car, "Body", {0, 0.5f, 0}, {2, 1, 4});
        auto* vehicle = car->AddComponent<VehicleController>();
        vehicle->COM = com->transform();
        return vehicle;
    }

    VehicleController* MakeActiveVehicle(Vector3 position = {}, Quaternion rotation = Quaternion::identity()) {
        VehicleController* vehicle = MakeVehicle(position, rotation);
        vehicle->gameObject()->SetActive(true);
        return vehicle;
    }

    // Runs frames until exactly one more physics step has run.
    void StepOnce() {
        // A frame need not contain a physics step, so the loop watches the step counter and does
        // not count frames.
        int64_t steps = Time::fixedStepCount();
        while (Time::fixedStepCount() == steps) engine.Frame();
    }

    // Stops after the first frame that reaches the end time, so it can run up to one frame (1/60
    // s) too long.
    void RunSeconds(float seconds) {
        float end = Time::time() + seconds;
        while (Time::time() < end) engine.Frame();
    }

    // Renderer of the car built last; a test with two cars must copy it before building the
    // second.
    MeshRenderer* body = nullptr;
};

}  // namespace mw
