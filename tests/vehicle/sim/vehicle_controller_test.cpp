/*
 * Checks the vehicle base: measuring the body at set-up, speed and travel angle in each step,
 * reset, visibility and the forwarding of collisions. MakeActiveVehicle returns a vehicle already
 * set up, while MakeVehicle leaves it inactive so that a case can add parts first and then
 * activate it. Motion cases set a velocity on RB and run a step, because the derived values are
 * refreshed there; others write those fields directly and read the result without a step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "vehicle/sim/game_settings.h"
#include "vehicle_fixture.h"

namespace mw {
namespace {

using VehicleControllerTest = VehicleFixture;

TEST_F(VehicleControllerTest, SetUpMeasuresTheVehicleInItsOwnAxes) {
    // Turned a quarter round: the box is still measured along the vehicle's own axes.
    VehicleController* vehicle = MakeActiveVehicle({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    // Measured along the world axes, the turned body would come out as 4 × 1 × 2 instead of 2 × 1
    // × 4. Size is the longest side.
    EXPECT_EQ(vehicle->RB, vehicle->GetComponent<Rigidbody>());
    EXPECT_EQ(vehicle->RB->centerOfMass(), Vector3(0, -0.3f, 0.1f));
    EXPECT_EQ(vehicle->Bounds.center, Vector3(0, 0.5f, 0));
    EXPECT_EQ(vehicle->Bounds.size(), Vector3(2, 1, 4));
    EXPECT_FLOAT_EQ(vehicle->Size, 4.0f);
    // Measuring must leave the vehicle's rotation as it was.
    EXPECT_LT(Quaternion::Angle(vehicle->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);

    // Set-up adds this child with a box equal to the measured bounds. It is a trigger, so it can
    // be detected without pushing anything.
    Transform* detection = vehicle->transform()->Find("Collider for AI detection");
    ASSERT_NE(detection, nullptr);
    EXPECT_EQ(detection->gameObject()->layer(), 12);  // GameSettings' LayerForAiDetection
    auto* box = detection->gameObject()->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, Vector3(2, 1, 4));
    EXPECT_EQ(box->center, Vector3(0, 0.5f, 0));
}

TEST_F(VehicleControllerTest, EmptyBaseViewsBecomeTheLargestRenderer) {
    VehicleController* vehicle = MakeVehicle();
    MeshRenderer* mirror = AddBox(vehicle->gameObject(), "Mirror", {1.2f, 1, 1}, {0.1f, 0.1f, 0.1f});
    // The cargo is larger than both the mirror and the vehicle's own body, so it should be picked
    // as the view.
    MeshRenderer* cargo = AddBox(vehicle->gameObject(), "Cargo", {0, 1.5f, -1}, {3, 2, 4});
    vehicle->gameObject()->SetActive(true);
    ASSERT_EQ(vehicle->BaseViews.size(), 1u);
    EXPECT_EQ(vehicle->BaseViews[0].get(), cargo);
    EXPECT_NE(vehicle->BaseViews[0].get(), mirror);
    // The bounds cover all renderers, not the chosen one alone. The cargo reaches 1.5 in x, 1.5 +
    // 1 = 2.5 in y but only -1 + 2 = 1 in z; the body supplies the 2.
    EXPECT_EQ(vehicle->Bounds.max(), Vector3(1.5f, 2.5f, 2));
}

TEST_F(VehicleControllerTest, BaseViewsSetInTheEditorAreKept) {
    VehicleController* vehicle = MakeVehicle();
    MeshRenderer* mirror = AddBox(vehicle->gameObject(), "Mirror", {1.2f, 1, 1}, {0.1f, 0.1f, 0.1f});
    // The smallest part is chosen on purpose: an automatic choice would not pick it, so finding it
    // later proves that the list was left alone.
    vehicle->BaseViews = {mirror};
    vehicle->gameObject()->SetActive(true);
    ASSERT_EQ(vehicle->BaseViews.size(), 1u);
    EXPECT_EQ(vehicle->BaseViews[0].get(), mirror);
}

// localDirection is in the vehicle's own axes and need not have length 1. angle is signed, with
// positive values to the right.
struct TravelCase {
    const char* name;
    Vector3 localDirection;
    float angle;
    std::optional<int> direction;  // none exactly sideways, where rounding decides
};

TEST_F(VehicleControllerTest, VelocityAngleFollowsTheTravelDirection) {
    // A heading other than zero makes sure the angle is measured from the vehicle and not from the
    // world axes.
    const Quaternion heading = Quaternion::Euler(0, 30, 0);
    VehicleController* vehicle = MakeActiveVehicle({}, heading);
    const TravelCase cases[] = {
        {"straight ahead", {0, 0, 1}, 0, 1},
        {"sliding right", {1, 0, 0}, 90, {}},
        {"sliding left", {-1, 0, 0}, -90, {}},
        {"forward right", {1, 0, 1}, 45, 1},
        {"reversing", {0, 0, -1}, -180, -1},
        {"backing off to the right", {1, 0, -1}, 135, -1},
        {"climbing ahead", {0, 1, 1}, 0, 1},
    };
    for (const TravelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The direction is brought to length 1, turned into world axes and scaled, so each row
        // travels at 5 m/s.
        vehicle->RB->SetVelocity(heading * c.localDirection.normalized() * 5.0f);
        // Any leftover spin would turn the heading and shift the angle of the next row.
        vehicle->RB->SetAngularVelocity(Vector3::zero());
        StepOnce();
        EXPECT_NEAR(vehicle->VelocityAngle, c.angle, 0.01f);
        // The speed includes the vertical part: climbing ahead still reads 5 m/s although its
        // angle ignores the climb.
        EXPECT_NEAR(vehicle->CurrentSpeed, 5.0f, 1e-3f);
        if (c.direction) {
            EXPECT_EQ(vehicle->VehicleDirection(), *c.direction);
        }
    }
}

TEST_F(VehicleControllerTest, SlowTravelHasNoAngleButKeepsThePreviousOne) {
    VehicleController* vehicle = MakeActiveVehicle();
    vehicle->RB->SetVelocity({3, 0, 0});
    StepOnce();
    // This is about 0.07 m/s, too slow for a meaningful direction. The angle becomes 0 instead of
    // 45, while the 90 degrees of the step before move to PrevVelocityAngle.
    vehicle->RB->SetVelocity({0.05f, 0, 0.05f});
    StepOnce();
    EXPECT_EQ(vehicle->VelocityAngle, 0.0f);
    EXPECT_NEAR(vehicle->PrevVelocityAngle, 90.0f, 0.01f);

    // The speed is high but has no level part, so the angle must be judged by horizontal motion,
    // not by CurrentSpeed.
    vehicle->RB->SetVelocity({0, -20, 0});  // falling straight down
    StepOnce();
    EXPECT_NEAR(vehicle->CurrentSpeed, 20.0f, 1e-3f);
    EXPECT_EQ(vehicle->VelocityAngle, 0.0f);
}

TEST_F(VehicleControllerTest, DirectionStartsAtOneMetrePerSecond) {
    VehicleController* vehicle = MakeActiveVehicle();
    // The direction is worked out from these two fields on demand, which allows the limit to be
    // tested exactly without a step.
    vehicle->VelocityAngle = 0;
    vehicle->CurrentSpeed = 0.99f;
    EXPECT_EQ(vehicle->VehicleDirection(), 0);
    vehicle->CurrentSpeed = 1.0f;
    EXPECT_EQ(vehicle->VehicleDirection(), 1);
    vehicle->VelocityAngle = -90.0f;  // sideways counts as backwards
    EXPECT_EQ(vehicle->VehicleDirection(), -1);
}

TEST_F(VehicleControllerTest, SpeedInHourFollowsTheMeasurementSystem) {
    VehicleController* vehicle = MakeActiveVehicle();
    vehicle->CurrentSpeed = 10.0f;
    auto* settings = Resources::Load<GameSettings>("GameSettings");
    ASSERT_NE(settings, nullptr);
    // The loaded settings object is the one the vehicle reads, so a change takes effect on the
    // next call.
    settings->EnumMeasurementSystem = MeasurementSystem::KM;
    EXPECT_NEAR(vehicle->SpeedInHour(), 36.0f, 1e-4f);
    settings->EnumMeasurementSystem = MeasurementSystem::Mile;
    // 10 m/s is 36 km/h, and 36 / 1.609344 = 22.36936 miles per hour.
    EXPECT_NEAR(vehicle->SpeedInHour(), 22.36936f, 1e-4f);
}

TEST_F(VehicleControllerTest, ResetPutsAnUpsideDownCarUprightOnTheStart) {
    VehicleController* vehicle = MakeActiveVehicle({5, 2, 5}, Quaternion::Euler(0, 30, 180));
    GameObject* start = GameObject::Create("Start");
    // The start faces 200 degrees while the car faces 30, which shows below that the reset takes
    // only the position from the start and keeps the car's heading, removing just the roll.
    start->transform()->SetPositionAndRotation({1, 0.5f, -2}, Quaternion::Euler(0, 200, 0));
    vehicle->startpos = start->transform();
    vehicle->RB->SetVelocity({3, 1, 0});
    vehicle->RB->SetAngularVelocity({0, 2, 1});
    std::vector<std::string> events;
    vehicle->BeforeResetVehicleAction.Add([&] { events.push_back("before"); });
    vehicle->AfterResetVehicleAction.Add([&] { events.push_back("after"); });

    vehicle->ResetVehicle(nullptr, false);
    // Both events are raised during the call, in this order.
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(vehicle->transform()->position(), Vector3(1, 0.5f, -2));
    EXPECT_LT(Quaternion::Angle(vehicle->transform()->rotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
    EXPECT_EQ(vehicle->GetVelocity(), Vector3::zero());
    EXPECT_EQ(vehicle->RB->angularVelocity(), Vector3::zero());

    // The transform is moved at once, but the position of the body is checked only after a step
    // has carried it over.
    StepOnce();  // the body follows the re-placed transform
    EXPECT_NEAR(Vector3::Distance(vehicle->RB->position(), Vector3(1, 0.5f, -2)), 0.0f, 1e-3f);
}

TEST_F(VehicleControllerTest, StartResetOnlyStopsTheVehicle) {
    VehicleController* vehicle = MakeActiveVehicle({5, 2, 5}, Quaternion::Euler(10, 30, 0));
    vehicle->RB->SetVelocity({3, 1, 0});
    // With true and no startpos, position and tilt stay as they are and only the motion is
    // removed.
    vehicle->ResetVehicle(nullptr, true);
    EXPECT_EQ(vehicle->transform()->position(), Vector3(5, 2, 5));
    EXPECT_LT(Quaternion::Angle(vehicle->transform()->rotation(), Quaternion::Euler(10, 30, 0)), 0.01f);
    EXPECT_EQ(vehicle->GetVelocity(), Vector3::zero());
}

TEST_F(VehicleControllerTest, ResetWithoutStartposStopsInPlaceAndSaysWhy) {
    VehicleController* vehicle = MakeActiveVehicle({5, 2, 5});
    LogCapture log;
    vehicle->ResetVehicle(nullptr, false);
    // Without a target the vehicle is not moved, and the error is logged once for the call.
    EXPECT_EQ(log.Count(LogLevel::Error, "ResetVehicle without startpos"), 1);
    EXPECT_EQ(vehicle->transform()->position(), Vector3(5, 2, 5));
}

TEST_F(VehicleControllerTest, VisibilityIsSampledEveryHalfSecond) {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({0, 1, -10});
    eye->AddComponent<Camera>();
    VehicleController* vehicle = MakeActiveVehicle();
    // The answer comes from a stored sample that starts out false, even for a vehicle in full
    // view.
    EXPECT_FALSE(vehicle->VehicleIsVisible());  // before the first sample
    // 0.6 s is long enough to include one sample at the interval of half a second.
    RunSeconds(0.6f);
    EXPECT_TRUE(vehicle->VehicleIsVisible());
    // The camera stands at z = -10 and looks along +z, so z = -50 is behind it. The stored answer
    // changes only with the next sample.
    vehicle->transform()->SetPosition({0, 0, -50});  // behind the camera
    EXPECT_TRUE(vehicle->VehicleIsVisible());        // still the cached sample
    RunSeconds(0.6f);
    EXPECT_FALSE(vehicle->VehicleIsVisible());
}

TEST_F(VehicleControllerTest, VehicleWithoutWheelsIsNeverGrounded) {
    VehicleController* vehicle = MakeVehicle({0, 0.6f, 0}, Quaternion::identity());
    vehicle->GetComponent<Rigidbody>()->useGravity = true;
    // The box starts 0.6 - 0.5 = 0.1 m above the ground and drops onto it well within the half
    // second, so the body does touch; grounding depends on wheels, not on body contact.
    vehicle->gameObject()->AddComponent<BoxCollider>()->size = {2, 1, 4};
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {50, 1, 50};
    vehicle->gameObject()->SetActive(true);
    RunSeconds(0.5f);
    EXPECT_FALSE(vehicle->VehicleIsGrounded);
}

TEST_F(VehicleControllerTest, CollisionsAreForwardedAsEvents) {
    VehicleController* vehicle = MakeVehicle({0, 2, 0}, Quaternion::identity(), true);
    vehicle->gameObject()->AddComponent<BoxCollider>()->size = {2, 1, 4};
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {50, 1, 50};
    int begins = 0, stays = 0;
    GameObject* touched = nullptr;
    // Handlers are added before activation, so that no contact can occur unheard.
    vehicle->CollisionAction.Add([&](VehicleController* v, const Collision& c) {
        EXPECT_EQ(v, vehicle);
        touched = c.gameObject;
        ++begins;
    });
    vehicle->CollisionStayAction.Add([&](VehicleController*, const Collision&) { ++stays; });
    vehicle->gameObject()->SetActive(true);
    RunSeconds(2.0f);
    // One landing gives one begin event, even though contact lasts; the lasting contact is
    // reported through the stay event instead.
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(touched, ground);
    EXPECT_GT(stays, 10);
}

TEST_F(VehicleControllerTest, RestoreWithoutDamageControllerLogs) {
    VehicleController* vehicle = MakeActiveVehicle();
    LogCapture log;
    // The call must return normally and report the missing component once.
    vehicle->RestoreVehicle();
    EXPECT_EQ(log.Count(LogLevel::Error, "VehicleDamageController component not found"), 1);
}

TEST_F(VehicleControllerTest, MissingRigidbodyDisablesTheVehicle) {
    // The capture has to exist before AddComponent, because on an active object set-up runs inside
    // that call and logs there.
    LogCapture log;
    GameObject* car = GameObject::Create("Cart");
    auto* vehicle = car->AddComponent<VehicleController>();
    EXPECT_EQ(log.Count(LogLevel::Error, "[Cart] VehicleController without Rigidbody"), 1);
    // The component stays on the object but switches itself off, so it does not run without a
    // body.
    EXPECT_FALSE(vehicle->enabled());
}

}  // namespace
}  // namespace mw
