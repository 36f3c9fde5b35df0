/*
 * Drives a camera rig around a floating car and checks how it takes presets, avoids obstacles,
 * turns by hand and reacts to speed. The fixture builds car, input and rig in that order, because
 * the rig refers to the other two, and then runs one frame so that the tests begin with a bound
 * rig. Tests change the input, the car's velocity or the scene, advance frames of 1/60 s and read
 * the transforms of the rig and its camera holder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "vehicle/camera/camera_controller.h"
#include "vehicle/sim/car_controller.h"

namespace mw {
namespace {

// Shared by the rig's obstacle mask and the test walls; a wall on a layer outside the mask would
// not test the obstacle check.
constexpr int kObstacleLayer = 11;

// A floating car at the origin (a 2×1×4 box, bounds centre 0.5 m up), its input and a rig with
// two presets: "Near" 6 m behind and 2 m up, "Far" 12 m behind, 4 m up and tilted 10° down.
class RigTest : public ::testing::Test {
protected:
    RigTest() {
        GameObject* carObject = GameObject::Create("Car");
        // Car, input and rig are each put together while inactive and switched on when complete,
        // so that their start-up finds the parts and references in place.
        carObject->SetActive(false);
        carObject->AddComponent<Rigidbody>()->useGravity = false;
        GameObject* body = Child(carObject, "Body", {0, 0.5f, 0});
        // The unit cube becomes 2×1×4 m and its centre stays at (0, 0.5, 0), the point the rig is
        // expected to follow.
        body->transform()->SetLocalScale({2, 1, 4});
        body->AddComponent<MeshFilter>()->sharedMesh = Primitives::Cube();
        body->AddComponent<MeshRenderer>();
        car = carObject->AddComponent<CarController>();
        carObject->SetActive(true);

        GameObject* inputObject = GameObject::Create("Input");
        inputObject->SetActive(false);
        input = inputObject->AddComponent<CarControllerInput>();
        // With no axis bound, steering cannot come from a device.
        input->HorizontalAxis.clear();
        input->TargetVehicle = car;
        inputObject->SetActive(true);

        GameObject* rigObject = GameObject::Create("Rig");
        rigObject->SetActive(false);
        // The chain is Rig, Yaw, Pitch, Holder, Camera. The preset markers hang under Pitch beside
        // the holder, so their local positions can be compared with the holder's directly.
        GameObject* yaw = Child(rigObject, "Yaw");
        GameObject* pitch = Child(yaw, "Pitch");
        GameObject* holderObject = Child(pitch, "Holder");
        GameObject* cameraObject = Child(holderObject, "Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        // Differs from the 60° the rig settles at, so both the change and the later return to this
        // value can be seen.
        camera->fieldOfView = 40.0f;
        holder = holderObject->transform();

        rig = rigObject->AddComponent<CameraController>();
        rig->UserControl = input;
        rig->TargetVehicle = car;
        rig->HorizontalRotation = yaw->transform();
        rig->VerticalRotation = pitch->transform();
        rig->CameraParentTransform = holder;
        rig->ObstacleMask = LayerMask::Of(kObstacleLayer);
        // Sized before the references below are taken, since growing the vector later could leave
        // them dangling.
        rig->CameraPresets.resize(2);
        CameraPreset& nearView = rig->CameraPresets[0];
        nearView.PresetName = "Near";
        // The wall test relies on this flag and on "Near" being the preset in use at the start.
        nearView.CheckObstacles = true;
        nearView.MinCameraLocalPosition = Child(pitch, "NearMarker", {0, 2, -6})->transform();
        CameraPreset& farView = rig->CameraPresets[1];
        farView.PresetName = "Far";
        GameObject* farMarker = Child(pitch, "FarMarker", {0, 4, -12});
        farMarker->transform()->SetLocalRotation(Quaternion::Euler(10, 0, 0));
        farView.MinCameraLocalPosition = farMarker->transform();
        rigObject->SetActive(true);
        engine.Frame();
    }
    static GameObject* Child(GameObject* parent, const char* name, Vector3 localPosition = {}) {
        GameObject* child = GameObject::Create(name);
        // False keeps the local values on parenting; the position set next then counts from the
        // parent.
        child->transform()->SetParent(parent->transform(), false);
        child->transform()->SetLocalPosition(localPosition);
        return child;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    Engine engine{EngineConfig{1.0 / 60.0, false, 0, MW_TEST_ASSET_DIR}};
    CarController* car;
    CarControllerInput* input;
    CameraController* rig;
    Transform* holder;
    Camera* camera;
};

TEST_F(RigTest, BindsAndTakesTheFirstPresetAtOnce) {
    ASSERT_TRUE(rig->IsInitialized());
    EXPECT_EQ(rig->MainCamera.get(), camera);
    EXPECT_EQ(rig->ActivePresetIndex, 0);
    // An exact match after one frame: the first preset is taken at once, with no soft move.
    EXPECT_EQ(holder->localPosition(), Vector3(0, 2, -6));
    EXPECT_EQ(rig->transform()->position(), Vector3(0, 0.5f, 0));  // the car's bounds centre
    EXPECT_EQ(car->CarControl(), input);
}

TEST_F(RigTest, ChangeViewMovesSmoothlyToTheNextPresetAndBack) {
    for (int change = 1; change <= 2; ++change) {
        // Change 1 leads to index 1, "Far"; change 2 wraps round to index 0, "Near".
        const CameraPreset& goal = rig->CameraPresets[change % 2];
        Vector3 start = holder->localPosition();
        // From (0, 2, -6) to (0, 4, -12) this is the root of 4 + 36, about 6.32 m.
        float fullGap = Vector3::Distance(start, goal.GetMinLocalPosition);
        input->ChangeView();
        EXPECT_EQ(rig->ActivePresetIndex, change % 2);
        EXPECT_EQ(rig->ActivePreset(), &goal);

        float largestStep = 0.0f;
        float lastGap = fullGap;
        Vector3 last = start;
        int frames = 0;
        // The cap of 600 frames, 10 s, ends a move that never settles; the check after the loop
        // then fails instead of the test hanging.
        while (rig->SoftMoveRunning() && frames < 600) {
            engine.Frame();
            ++frames;
            largestStep = std::max(largestStep, Vector3::Distance(last, holder->localPosition()));
            float gap = Vector3::Distance(holder->localPosition(), goal.GetMinLocalPosition);
            // The gap may never grow, which rules out overshooting the goal.
            EXPECT_LE(gap, lastGap + 1e-6f) << "frame " << frames;
            lastGap = gap;
            last = holder->localPosition();
        }
        EXPECT_FALSE(rig->SoftMoveRunning()) << "change " << change;
        EXPECT_GT(frames, 30) << "a soft move, not a cut";
        // For a gap of 6.32 m the limit is about 0.53 m a frame.
        EXPECT_LE(largestStep, fullGap * 5.0f / 60.0f + 1e-4f);  // ChangeCameraSpeed × frame time
        EXPECT_LT(Vector3::Distance(holder->localPosition(), goal.GetMinLocalPosition), 1e-4f);
        // The dot product is the cosine of half the angle between the rotations, so this allows
        // about half a degree. The 10° tilt of "Far" would give 0.996 and fail if it were not
        // applied.
        EXPECT_GT(Quaternion::Dot(holder->localRotation(), goal.GetMinLocalRotation), 0.99999f);
        Frames(3);  // settled: the rig keeps it there
        EXPECT_LT(Vector3::Distance(holder->localPosition(), goal.GetMinLocalPosition), 1e-4f);
    }
}

TEST_F(RigTest, MarkersAreReadAndRemoved) {
    const CameraPreset& farView = rig->CameraPresets[1];
    // The position was read from the marker at binding. With just the smallest-vehicle marker
    // given, the same value serves as the maximum.
    EXPECT_EQ(farView.GetMaxLocalPosition, Vector3(0, 4, -12));  // no large-vehicle marker: copied
    EXPECT_FALSE(farView.MinCameraLocalPosition);
    EXPECT_EQ(rig->transform()->Find("Yaw/Pitch/FarMarker"), nullptr);
}

// A 20×20×0.5 m wall whose near face is at z = -2.75, between the pivot and the camera.
TEST_F(RigTest, AWallBetweenCarAndCameraBringsTheCameraInFrontOfIt) {
    struct Case {
        const char* name;
        bool trigger, body, blocks;
    };
    // Of the three walls, just the solid one without a rigidbody counts as an obstacle; triggers
    // and walls with a body are looked through.
    for (Case c : {Case{"solid wall", false, false, true}, Case{"trigger", true, false, false},
                   Case{"wall with a body", false, true, false}}) {
        GameObject* wall = GameObject::Create("Wall");
        wall->SetLayer(kObstacleLayer);
        wall->transform()->SetPosition({0, 0, -3});
        if (c.body) {
            auto* body = wall->AddComponent<Rigidbody>();
            // Kinematic, so that physics does not move the wall out of the camera's way and make
            // the case pass for the wrong reason.
            body->isKinematic = true;
        }
        auto* box = wall->AddComponent<BoxCollider>();
        box->size = {20, 20, 0.5f};
        box->isTrigger = c.trigger;
        Frames(5);

        Vector3 pivot = rig->transform()->position();
        Vector3 camera = holder->position();
        if (c.blocks) {
            EXPECT_GT(camera.z, -2.75f) << c.name;
            ASSERT_TRUE(rig->Hit.collider) << c.name;
            // The camera stops 0.1 m short of the point that was hit.
            EXPECT_NEAR(Vector3::Distance(camera, rig->Hit.point), 0.1f, 1e-4f) << c.name;
            // Together with the check above, this puts the camera on the straight line from pivot
            // to hit point: the two distances add up to the whole just when it lies between them.
            EXPECT_NEAR(Vector3::Distance(pivot, camera) + 0.1f, Vector3::Distance(pivot, rig->Hit.point), 1e-4f);
        } else {
            EXPECT_EQ(holder->localPosition(), Vector3(0, 2, -6)) << c.name;
        }
        // Clears the way for the next case and shows that the camera returns exactly to its preset
        // within five frames.
        Object::Destroy(wall);
        Frames(5);
        EXPECT_EQ(holder->localPosition(), Vector3(0, 2, -6)) << c.name << " removed";
    }
}

TEST_F(RigTest, FieldOfViewSettlesAtTheStandardAndIsGivenBackOnRelease) {
    // Two seconds, enough for the view to widen from 40° to within 0.01° of 60°.
    Frames(120);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.01f);  // at rest, no boost
    rig->Uninitialize();
    // Releasing the rig restores the camera's own angle from before binding and switches the rig
    // object off.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FALSE(rig->gameObject()->activeSelf());
}

TEST_F(RigTest, ManualLookIsClampedAndHeldWhileTheCarStands) {
    // Manual turning depends on the preset as well as on the input, so both flags are set.
    rig->CameraPresets[0].EnableRotation = true;
    input->ManualCameraRotation = true;
    // A negative vertical delta raises the pitch. It would go to 100° and is held at 40°; the next
    // delta of 500 would take it far below and is held at -15°.
    input->SetViewDelta({30, -100});  // 30° right, 100° up per frame
    engine.Frame();
    EXPECT_FLOAT_EQ(rig->TargetHorizontalRotation, 30.0f);
    EXPECT_FLOAT_EQ(rig->TargetVerticalRotation, 40.0f);  // the preset's highest pitch
    // The horizontal part is now zero, so the 30° reached in the first frame stays as it is.
    input->SetViewDelta({0, 500});
    engine.Frame();
    EXPECT_FLOAT_EQ(rig->TargetVerticalRotation, -15.0f);  // and its lowest
    EXPECT_TRUE(rig->СameraWasRotatedManually());

    input->ManualCameraRotation = false;
    // Ending manual mode does not by itself turn the view back; with the car at rest the angle
    // must survive.
    Frames(600);  // 10 s standing: the manual view is kept
    EXPECT_TRUE(rig->СameraWasRotatedManually());
    EXPECT_FLOAT_EQ(rig->TargetHorizontalRotation, 30.0f);
}

// The car flies on at a fixed speed (no gravity, no wheels): field of view and shake by speed.
TEST_F(RigTest, SpeedWidensTheViewAndShakesTheCamera) {
    struct Case {
        float speed;
        float fov;
        float shakeLimit;  // largest offset, m
    };
    // The view widens by 0.3° per unit of speed from 60°: 10 gives 63, 37.5 gives 71.25 and 100
    // gives 90. Shake is absent at the two lower speeds and its limit doubles between the two
    // higher ones.
    for (Case c : {Case{0, 60, 0}, Case{10, 63, 0}, Case{37.5f, 71.25f, 0.04f}, Case{100, 90, 0.08f}}) {
        car->RB->SetVelocity({0, 0, c.speed});
        // Four seconds let the field of view settle from the previous case before it is measured.
        Frames(240);
        EXPECT_NEAR(car->CurrentSpeed, c.speed, 0.01f);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 0.05f) << "speed " << c.speed;
        float largest = 0.0f;
        // Shake varies from frame to frame, so the largest offset over two seconds is compared
        // with the limit.
        for (int frame = 0; frame < 120; ++frame) {
            engine.Frame();
            largest = std::max({largest, std::fabs(rig->CurrentShakeCameraPos.x), std::fabs(rig->CurrentShakeCameraPos.y)});
        }
        EXPECT_LE(largest, c.shakeLimit + 1e-6f) << "speed " << c.speed;
        // For a limit of zero the check above already demands stillness; here the camera must
        // really move.
        if (c.shakeLimit > 0) {
            EXPECT_GT(largest, 0.0f) << "speed " << c.speed;
        }
        // The shake shifts the view sideways and up or down, not along its depth.
        EXPECT_EQ(rig->CurrentShakeCameraPos.z, 0.0f);
    }
}

}  // namespace
}  // namespace mw
