#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/serializer.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/wheel_hit.h"
#include "vehicle/damage/moveable_do.h"
#include "vehicle/sim/ground_config.h"

namespace mw {

class VehicleController;
class WheelCollider;

// One wheel of a vehicle, next to its WheelCollider: passes on torques and steer, scales the tyre
// grip by the surface and the forward slip, smooths the slip for effects and assists, pushes the
// anti-roll force and poses the visible wheel. Dead, it falls off as a loose body until restored.
class Wheel : public MoveableDO {
    MW_TYPE(Wheel)
public:
    float SteerPercent = 0.0f;  // -1..1 share of the car's steer angle
    bool DriveWheel = false;
    float MaxBrakeTorque = 0.0f;  // N·m at full brake
    bool HandBrakeWheel = false;
    Ref<Transform> WheelView;  // direct child of this object
    Ref<Transform> WheelHub;   // optional; follows travel, steer and lean, no spin
    float MaxVisualDamageAngle = 5.0f;  // degrees of bend for damage equal to the initial health
    float AntiRollBar = 0.0f;           // 0..1: pushes (travel gap 0..1) × this × 3 × body mass (kg) newtons
    Ref<Wheel> AntiRollWheel;
    float MaxSuspensionWheelAngle = 0.0f;  // degrees of lean at the suspension's extremes (visual)
    bool DependentSuspension = false;

    float CurrentForwardSlip = 0.0f;  // smoothed |forward slip|
    float CurrentSidewaysSlip = 0.0f;
    float SlipNormalized = 0.0f;
    float ForwardSlipNormalized = 0.0f;
    float SidewaysSlipNormalized = 0.0f;
    float SuspensionPos = 0.0f;  // 0 extended, 1 compressed
    float PrevSuspensionPos = 0.0f;
    float SuspensionPosDiff = 0.0f;
    float WheelTemperature = 0.0f;  // 0..1
    Vector3 HitPoint;
    bool StopEmitFX = false;
    Vector3 LocalPositionOnAwake;
    std::vector<Ref<Transform>> ViewChilds;
    std::vector<std::pair<Ref<Transform>, Quaternion>> InitialChildRotations;
    Ref<Transform> InitialParent;
    ::mw::WheelCollider* wheelCollider = nullptr;  // on the same object
    Vector3 Position;
    Quaternion Rotation;
    Vector3 LocalPosition;  // pose in this object's local coordinates
    VehicleController* Vehicle = nullptr;
    WheelHit Hit;
    float CurrentRotateAngle = 0.0f;  // degrees
    static constexpr float TemperatureChangeSpeed = 0.1f;  // per second
    float GroundStiffness = 0.0f;
    float BrakeSpeed = 2.0f;  // 1/s: share of the gap to a higher brake torque closed per second
    float CurrentBrakeTorque = 0.0f;  // N·m

    float RPM() const;
    float Radius() const;
    float CurrentMaxSlip() const { return std::max(CurrentForwardSlip, CurrentSidewaysSlip); }
    bool HasForwardSlip() const;
    bool HasSideSlip() const;
    const WheelHit& GetHit() const { return Hit; }
    bool IsGrounded() const;
    bool IsSteeringWheel() const;
    static const GroundConfig* DefaultGroundConfig();
    const GroundConfig* CurrentGroundConfig() const { return _CurrentGroundConfig; }
    void SetCurrentGroundConfig(const GroundConfig* config);

    void SetMotorTorque(float motorTorque, bool forceSetTroque = false);
    void SetSteerAngle(float steerAngle);
    void SetHandBrake(bool handBrake);
    void SetBrakeTorque(float brakeTorque);  // 0..1 brake amount

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void SetDamage(float damage) override;
    void DoDeath() override;
    void RestoreObject() override;

    template <class R>
    static void Reflect(R& r) {
        MoveableDO::Reflect(r);
        r.Field("SteerPercent", &Wheel::SteerPercent).Field("DriveWheel", &Wheel::DriveWheel)
            .Field("MaxBrakeTorque", &Wheel::MaxBrakeTorque).Field("HandBrakeWheel", &Wheel::HandBrakeWheel)
            .Field("WheelView", &Wheel::WheelView).Field("WheelHub", &Wheel::WheelHub)
            .Field("MaxVisualDamageAngle", &Wheel::MaxVisualDamageAngle).Field("AntiRollBar", &Wheel::AntiRollBar)
            .Field("AntiRollWheel", &Wheel::AntiRollWheel)
            .Field("MaxSuspensionWheelAngle", &Wheel::MaxSuspensionWheelAngle)
            .Field("DependentSuspension", &Wheel::DependentSuspension).Field("BrakeSpeed", &Wheel::BrakeSpeed);
    }

protected:
    static constexpr float kSpinDegreesPerRpmSecond = 6.28f;
    // Collider pose into Position and Rotation.
    void ReadPose();
    // CurrentRotateAngle by the wheel's speed over this frame.
    void AdvanceSpin();
    void OnResetAction();

private:
    void ReadGroundHit();
    void ClearGroundState();
    float SuspensionPosFromPose() const;
    void ApplyStiffness();
    void ApplyBrake();
    void ApplyAntiRollForce();
    float LeanAngle() const;

    const GroundConfig* _CurrentGroundConfig = nullptr;
};

}  // namespace mw
