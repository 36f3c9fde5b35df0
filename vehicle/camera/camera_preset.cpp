/*
 * Reads the two marker poses once, then answers pose queries by blending between them according to
 * vehicle size. Init has to come before the queries and run a single time: a repeat finds no max
 * marker and overwrites the max pose with the min one. First-person presets get a zero offset and
 * no rotation.
 */
#include "vehicle/camera/camera_preset.h"

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

namespace mw {
namespace {

void DestroyMarker(Ref<Transform>& marker) {
    if (marker) Object::Destroy(marker->gameObject());
    marker = nullptr;
}

}  // namespace

void CameraPreset::Init() {
    if (!IsFirstPerson) {
        if (MinCameraLocalPosition) {
            GetMinLocalPosition = MinCameraLocalPosition->localPosition();
            GetMinLocalRotation = MinCameraLocalPosition->localRotation();
        }
        if (MaxCameraLocalPosition) {
            GetMaxLocalPosition = MaxCameraLocalPosition->localPosition();
            GetMaxLocalRotation = MaxCameraLocalPosition->localRotation();
        } else {
            GetMaxLocalPosition = GetMinLocalPosition;
            GetMaxLocalRotation = GetMinLocalRotation;
        }
    }
    // Outside the branch, so first-person presets lose their markers too, unread.
    DestroyMarker(MinCameraLocalPosition);
    DestroyMarker(MaxCameraLocalPosition);
}

// With limits 5 and 40, a size of 22.5 gives 17.5 / 35 = 0.5. Equal limits give 0, the min pose,
// instead of dividing by zero.
float CameraPreset::SizeBlend(float targetSize) const {
    float size = Mathf::Clamp(targetSize, MinTargetVehicleSize, MaxTargetVehicleSize);
    float range = MaxTargetVehicleSize - MinTargetVehicleSize;
    return range > 0.0f ? Mathf::Clamp01((size - MinTargetVehicleSize) / range) : 0.0f;
}

Vector3 CameraPreset::GetLocalPosition(float targetSize) const {
    if (IsFirstPerson) return Vector3::zero();
    return Vector3::Lerp(GetMinLocalPosition, GetMaxLocalPosition, SizeBlend(targetSize));
}

Quaternion CameraPreset::GetLocalRotation(float targetSize) const {
    if (IsFirstPerson) return Quaternion::identity();
    return Quaternion::Lerp(GetMinLocalRotation, GetMaxLocalRotation, SizeBlend(targetSize));
}

}  // namespace mw
