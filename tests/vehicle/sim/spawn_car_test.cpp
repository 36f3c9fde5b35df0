/*
 * Runs the console's spawn command in a scene with a raised ground and checks where the car
 * appears and whether it comes to rest on its wheels. SetUp lays the ground, the case may add a
 * camera, and the command then creates the car that OnlyCar fetches for the checks.
 */
#include <gtest/gtest.h>

#include "platform/core/console.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "vehicle/sim/vehicle_controller.h"
#include "vehicle/sim/wheel.h"

namespace mw {
namespace {

struct SpawnCarTest : ::testing::Test {
    Engine engine{EngineConfig{0.02, false, 0, MW_TEST_ASSET_DIR}};
    Scene& scene = engine.ResetScene("Spawn");

    void SetUp() override {
        GameObject* ground = scene.CreateObject("Ground");
        ground->transform()->SetPosition(Vector3(0, 0.5f, 0));  // top at y = 1
        ground->AddComponent<BoxCollider>()->size = Vector3(100, 1, 100);
        // One frame passes before a case begins, so the command meets a ground that is already
        // part of the running scene.
        engine.Frame();
    }
    // Null stands for no car as well as for several, so one null check in a case also rules out a
    // double spawn.
    VehicleController* OnlyCar() {
        auto cars = scene.FindObjectsOfType<VehicleController>();
        return cars.size() == 1 ? cars.front() : nullptr;
    }
    void Run(float seconds) {
        for (int i = 0; i < seconds / 0.02f; ++i) engine.Frame();
    }
};

TEST_F(SpawnCarTest, CarLandsOnItsWheelsInFrontOfTheCamera) {
    GameObject* eye = scene.CreateObject("Camera");
    eye->transform()->SetPosition(Vector3(10, 4, 0));
    // The pitch of 20 degrees is there to be ignored. The car must stand 8 m ahead measured level,
    // at x = 10 + 8 = 18; along the line of sight it would be only 8 × cos 20° ≈ 7.5 m. It also
    // takes over the heading alone and stays level.
    eye->transform()->SetRotation(Quaternion::Euler(20, 90, 0));  // looking down towards +x
    eye->AddComponent<Camera>();
    CommandResult result = Console::Get().Execute("spawn car");
    ASSERT_TRUE(result.ok) << result.message;
    VehicleController* car = OnlyCar();
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform()->position().x, 18.0f, 1e-3f);
    EXPECT_NEAR(car->transform()->position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(car->transform()->forward(), Vector3::right()), 0.0f, 0.01f);
    ASSERT_EQ(car->Wheels.size(), 4u);
    // About 150 frames give the suspension time to settle before contact and rest are checked.
    Run(3.0f);
    EXPECT_TRUE(car->VehicleIsGrounded);
    for (const Ref<Wheel>& wheel : car->Wheels) EXPECT_TRUE(wheel->IsGrounded());
    EXPECT_NEAR(car->transform()->position().y, 1.0f + 0.55f, 0.03f);  // resting on its suspension
    EXPECT_LT(car->GetVelocity().magnitude(), 0.01f);
}

TEST_F(SpawnCarTest, WithoutCameraTheCarGoesToTheOriginAndTheCommandChecksItsArgument) {
    ASSERT_TRUE(Console::Get().Execute("spawn car").ok);
    VehicleController* car = OnlyCar();
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(car->transform()->position().z, 0.0f, 1e-4f);
    // No frame has run since the command, so this is the spawn height, which must clear the ground
    // surface.
    EXPECT_GT(car->transform()->position().y, 1.0f);

    CommandResult wrong = Console::Get().Execute("spawn truck");
    // An unknown argument and a missing one both fail, and the first also answers with the usage
    // line.
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.message, "usage: spawn car");
    EXPECT_FALSE(Console::Get().Execute("spawn").ok);
}

}  // namespace
}  // namespace mw
