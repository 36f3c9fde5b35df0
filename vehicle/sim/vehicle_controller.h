#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/serializer.h"
#include "platform/math/bounds.h"
#include "platform/physics/collision.h"
#include "platform/render/mesh_renderer.h"

namespace mw {

class CarController;
class Rigidbody;
class Wheel;

// Base of every simulated vehicle: owns the rigid body and the wheels, measures the vehicle at
// creation and publishes its motion state every physics step. Speeds in m/s, angles in degrees.
class VehicleController : public Component {
    MW_TYPE(VehicleController)
public:
    bool ShowBoundsGizmo = false;  // editor aid only
    std::string VehicleName;
    Ref<Transform> startpos;       // where a reset puts the vehicle
    std::vector<Ref<Wheel>> Wheels;
    Ref<Transform> COM;            // its local position becomes the body's centre of mass
    std::vector<Ref<MeshRenderer>> BaseViews;  // their visibility is the vehicle's
    Ref<Transform> FirstPersonCameraPos;

    Event<VehicleController*, const Collision&> CollisionAction;
    Event<VehicleController*, const Collision&> CollisionStayAction;
    Event<> BeforeResetVehicleAction;
    Event<> AfterResetVehicleAction;

    Rigidbody* RB = nullptr;
    ::mw::Bounds Bounds;  // visual box in the vehicle's own axes, centre in local coordinates
    float Size = 0.0f;    // largest side of Bounds, m
    bool IsPlayerVehicle = false;
    float LastCheckVisibleTime = 0.0f;  // s, game time
    bool _VehicleIsVisible = false;
    bool VehicleIsGrounded = false;
    float CurrentSpeed = 0.0f;       // m/s
    float VelocityAngle = 0.0f;      // degrees from forward to the horizontal travel, + to the right
    float PrevVelocityAngle = 0.0f;  // degrees, the step before

    // Speed in km/h or mph, by the game settings' measurement system.
    float SpeedInHour() const;
    // 0 below 1 m/s, 1 moving forwards, -1 backwards.
    int VehicleDirection() const;
    // Sampled at most every 0.5 s of game time.
    bool VehicleIsVisible();
    Vector3 GetVelocity() const;
    Vector3 SetVelocity(Vector3 velocity);
    // The vehicle as a car, or null for other vehicles (trailers).
    virtual CarController* AsCarController() { return nullptr; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override {}
    void LateUpdate() override {}
    void OnCollisionEnter(const Collision& collision) override;
    // Stops the vehicle and, unless isStart, puts it upright on startpos keeping its heading.
    virtual void ResetVehicle(Transform* pos, bool isStart);
    // Repairs the damage through the vehicle's damage controller.
    virtual void RestoreVehicle();
    void OnCollisionStay(const Collision& collision) final;

    template <class R>
    static void Reflect(R& r) {
        r.Field("ShowBoundsGizmo", &VehicleController::ShowBoundsGizmo)
            .Field("VehicleName", &VehicleController::VehicleName)
            .Field("startpos", &VehicleController::startpos)
            .Field("Wheels", &VehicleController::Wheels)
            .Field("COM", &VehicleController::COM)
            .Field("BaseViews", &VehicleController::BaseViews)
            .Field("FirstPersonCameraPos", &VehicleController::FirstPersonCameraPos)
            .Method("RestoreVehicle", &VehicleController::RestoreVehicle);
    }

private:
    bool MeasureBounds();
    bool ActiveBelowVehicle(const GameObject& object) const;
    void CreateAiDetectionCollider();
    void UpdateVelocityAngle();
    bool AnyWheelGrounded() const;
};

}  // namespace mw
