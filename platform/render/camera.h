#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"

namespace mw {

// The view from a camera looking along its +z. Screen points are pixels from the
// bottom-left of the screen with z the distance in metres along the camera's forward;
// viewport points are the same in 0..1.
class Camera : public Component {
    MW_TYPE(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color(0.55f, 0.75f, 0.95f);  // the sky
    float depth = 0.0f;                                  // lower draws first

    // The enabled camera tagged "MainCamera" (or the first enabled camera) of the active scene.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // World to the camera's right-handed view space (looking down -z), as the GPU wants it.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ViewportPointToRay(Vector3 position) const;

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("backgroundColor", &Camera::backgroundColor)
            .Field("depth", &Camera::depth);
    }

private:
    Vector3 ToViewport(Vector3 position, float aspect) const;
};

// The right-handed view matrix (looking down -z) of an eye at position with rotation.
Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation);

}  // namespace mw
