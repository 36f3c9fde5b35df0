/*
 * Loads one vehicle scene from JSON into a fresh scene and checks that references, vectors and the
 * surface type arrive on the live components. References are compared with the object found by its
 * scene path, so a field that points at a wrong but valid object fails too.
 */
#include <gtest/gtest.h>

#include "platform/core/data_loader.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/sim/ground_detection.h"
#include "vehicle/sim/object_ground_entity.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {
namespace {

TEST(VehicleDataTest, VehicleAndGroundEntityLoadFromSceneData) {
    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    Scene& scene = engine.ResetScene();
    DataLoader::LoadScene(scene, engine.resources(), MW_TEST_SOURCE_DIR "/data/vehicle_scene.json");

    auto* vehicle = scene.FindObjectOfType<VehicleController>();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->VehicleName, "Buggy");
    EXPECT_EQ(vehicle->startpos.get(), scene.Find("Start")->transform());
    EXPECT_EQ(vehicle->FirstPersonCameraPos.get(), scene.Find("Car/Eye")->transform());
    EXPECT_EQ(vehicle->RB->centerOfMass(), Vector3(0, -0.2f, 0.3f));
    // The inactive roof is not measured.
    EXPECT_EQ(vehicle->Bounds.size(), Vector3(1.8f, 1, 3.6f));
    // Fatal, because the next line reads element 0 and an empty list would crash the run instead
    // of failing the test.
    ASSERT_EQ(vehicle->BaseViews.size(), 1u);
    EXPECT_EQ(vehicle->BaseViews[0]->gameObject(), scene.Find("Car/Body"));

    ASSERT_NE(GroundDetection::GetDefaultGroundConfig(), nullptr);  // makes the scene's registry
    IGroundEntity* track = GroundDetection::GetGroundEntity(scene.Find("Track"));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetGroundConfig(Vector3::zero())->GroundType, GroundType::Sand);
}

}  // namespace
}  // namespace mw
