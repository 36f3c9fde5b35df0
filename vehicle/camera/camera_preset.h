/*
 * Holds the tunable values of a camera view and turns a vehicle size into a local pose for the
 * camera holder. The reflected fields are the input, while the Get... fields are derived from the
 * markers by Init. After that step the pose queries need only those derived fields and the size
 * limits, so the marker nodes can go. Position and rotation share one blend factor, which keeps
 * offset and aim in step as the size changes.
 */
#pragma once
#include <string>

#include "platform/core/serializer.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace mw {

// One view of the camera rig: where the camera holder sits for small and large vehicles (read from
// two marker nodes at set-up), how the view turns, and the speed effects. Distances in m, angles in degrees.
struct CameraPreset {
    std::string PresetName;
    // When set, Init ignores the markers' poses and both pose queries return zero offset and
    // identity rotation, whatever the vehicle size.
    bool IsFirstPerson = false;
    bool CheckObstacles = false;
    float LookingBackLimitAngle = 170.0f;
    float LookingBackXOffset = 0.15f;
    // If this marker is null, the min pose keeps its defaults. If only the max marker is null, the
    // min pose serves for every size.
    Ref<Transform> MinCameraLocalPosition;  // marker, destroyed by Init
    Ref<Transform> MaxCameraLocalPosition;
    // Sizes at or below this limit use the min pose and sizes at or above the next one use the max
    // pose. In between the pose changes linearly.
    float MinTargetVehicleSize = 5.0f;
    float MaxTargetVehicleSize = 40.0f;
    float VelocityMultiplier = 0.0f;  // lead of the pivot at speed 100 and above
    bool EnableGForceOffset = false;
    float AccelerationGForceMultiplier = 20.0f;
    float BrakeGForceMultiplier = 10.0f;
    float GForceLerp = 0.01f;  // per physics step
    bool EnableRotation = false;
    bool OnlyYRotation = false;
    float MinVerticalAngle = -15.0f;
    float MaxVerticalAngle = 40.0f;
    float SetRotationSpeed = 5.0f;  // fraction per second
    float AdditionalRotationMultiplier = 0.5f;
    float StandardFOV = 60.0f;
    float BoostFOV = 75.0f;
    float SpeedFOVOffset = 30.0f;
    float ChangeFovSpeed = 5.0f;
    float SplitScreenFOVMultiplayer = 0.66f;
    bool EnableShake = true;
    Vector2 ShakeCameraRadius{0.08f, 0.08f};
    float ShakeSpeed = 1.0f;  // m/s
    float MinSpeedForStartShake = 15.0f;
    float MaxSpeedForMaxShake = 60.0f;

    // Local poses relative to the markers' parents, filled by Init. They are not reflected,
    // because they can be derived again from the markers.
    Vector3 GetMinLocalPosition;
    Vector3 GetMaxLocalPosition;
    // Identity, so that a missing marker means no rotation.
    Quaternion GetMinLocalRotation = Quaternion::identity();
    Quaternion GetMaxLocalRotation = Quaternion::identity();

    // Reads the markers' poses into the Get... fields and destroys the markers.
    void Init();
    // The size is measured in the same unit as the two size limits. Out-of-range values are
    // clamped, so the result never goes beyond the two poses.
    Vector3 GetLocalPosition(float targetSize) const;
    Quaternion GetLocalRotation(float targetSize) const;

    // A new tunable field has to be added to this list as well as declared above.
    template <class R>
    static void Reflect(R& r) {
        r.Field("PresetName", &CameraPreset::PresetName)
            .Field("IsFirstPerson", &CameraPreset::IsFirstPerson)
            .Field("CheckObstacles", &CameraPreset::CheckObstacles)
            .Field("LookingBackLimitAngle", &CameraPreset::LookingBackLimitAngle)
            .Field("LookingBackXOffset", &CameraPreset::LookingBackXOffset)
            .Field("MinCameraLocalPosition", &CameraPreset::MinCameraLocalPosition)
            .Field("MaxCameraLocalPosition", &CameraPreset::MaxCameraLocalPosition)
            .Field("MinTargetVehicleSize", &CameraPreset::MinTargetVehicleSize)
            .Field("MaxTargetVehicleSize", &CameraPreset::MaxTargetVehicleSize)
            .Field("VelocityMultiplier", &CameraPreset::VelocityMultiplier)
            .Field("EnableGForceOffset", &CameraPreset::EnableGForceOffset)
            .Field("AccelerationGForceMultiplier", &CameraPreset::AccelerationGForceMultiplier)
            .Field("BrakeGForceMultiplier", &CameraPreset::BrakeGForceMultiplier)
            .Field("GForceLerp", &CameraPreset::GForceLerp)
            .Field("EnableRotation", &CameraPreset::EnableRotation)
            .Field("OnlyYRotation", &CameraPreset::OnlyYRotation)
            .Field("MinVerticalAngle", &CameraPreset::MinVerticalAngle)
            .Field("MaxVerticalAngle", &CameraPreset::MaxVerticalAngle)
            .Field("SetRotationSpeed", &CameraPreset::SetRotationSpeed)
            .Field("AdditionalRotationMultiplier", &CameraPreset::AdditionalRotationMultiplier)
            .Field("StandardFOV", &CameraPreset::StandardFOV)
            .Field("BoostFOV", &CameraPreset::BoostFOV)
            .Field("SpeedFOVOffset", &CameraPreset::SpeedFOVOffset)
            .Field("ChangeFovSpeed", &CameraPreset::ChangeFovSpeed)
            .Field("SplitScreenFOVMultiplayer", &CameraPreset::SplitScreenFOVMultiplayer)
            .Field("EnableShake", &CameraPreset::EnableShake)
            .Field("ShakeCameraRadius", &CameraPreset::ShakeCameraRadius)
            .Field("ShakeSpeed", &CameraPreset::ShakeSpeed)
            .Field("MinSpeedForStartShake", &CameraPreset::MinSpeedForStartShake)
            .Field("MaxSpeedForMaxShake", &CameraPreset::MaxSpeedForMaxShake);
    }

private:
    // Share of the max pose, from 0 to 1.
    float SizeBlend(float targetSize) const;
};

}  // namespace mw
