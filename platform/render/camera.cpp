/*
 * Converts points between world, viewport and screen space for a perspective camera, and picks
 * cameras out of the active scene's RenderWorld. A camera enters its own scene's list when enabled
 * and leaves it when disabled. World points go through ToViewport; screen points are divided by
 * the pixel size and go back through ViewportToWorldPoint. In both directions z stays the unscaled
 * distance along the camera's forward, which is what lets a point be converted back.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/serializer.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"

namespace mw {

MW_REGISTER_TYPE(Camera);

Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) {
    Matrix4x4 flipZ;
    flipZ(2, 2) = -1.0f;
    // The inverse takes world points into the camera's frame, where forward is +z; the flip then
    // turns forward into -z. Scale is fixed at one, so the object's own scale doesn't reach the
    // view.
    return flipZ * Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
}

// The first of allCameras() tagged "MainCamera", else the first of them, found without sorting a copy
// (it is asked for every point a world canvas projects).
Camera* Camera::main() {
    RenderWorld* world = Engine::HasCurrent() ? Engine::Current().activeScene().FindWorld<RenderWorld>() : nullptr;
    if (!world) return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Camera* camera : world->cameras) {
        // The strict comparison keeps the earlier listed camera when depths are equal, the same
        // one the stable sort in allCameras() puts first.
        if (!first || camera->depth < first->depth) first = camera;
        if (camera->CompareTag("MainCamera") && (!tagged || camera->depth < tagged->depth)) tagged = camera;
    }
    return tagged ? tagged : first;
}

std::vector<Camera*> Camera::allCameras() {
    if (!Engine::HasCurrent()) return {};
    RenderWorld* world = Engine::Current().activeScene().FindWorld<RenderWorld>();
    if (!world) return {};
    std::vector<Camera*> cameras = world->cameras;
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

namespace {
// A height of 0 counts as 1, which avoids a division by zero.
float AspectOf(int width, int height) { return static_cast<float>(width) / static_cast<float>(std::max(1, height)); }
}  // namespace

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return AspectOf(pixelWidth(), pixelHeight()); }

Matrix4x4 Camera::worldToCameraMatrix() const { return ViewMatrix(transform()->position(), transform()->rotation()); }

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const { return ToViewport(position, aspect()); }

Vector3 Camera::ToViewport(Vector3 position, float aspect) const {
    Vector3 local = Quaternion::Inverse(transform()->rotation()) * (position - transform()->position());
    float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Avoids dividing by zero in the camera's own plane. The returned z is the real one, and
    // callers need its sign: a point behind the camera also gets x and y, but mirrored through the
    // centre.
    float depthOrTiny = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    float ndcX = local.x / (depthOrTiny * halfHeight * aspect);
    float ndcY = local.y / (depthOrTiny * halfHeight);
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, local.z};
}

// The screen's size read once (it is asked for every point a world canvas projects).
Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    int width = pixelWidth(), height = pixelHeight();
    Vector3 v = ToViewport(position, AspectOf(width, height));
    return {v.x * width, v.y * height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float ndcX = position.x * 2.0f - 1.0f, ndcY = position.y * 2.0f - 1.0f;
    // Undoes ToViewport: at 90 degrees halfHeight is 1, so viewport y 0.75 at z 10 gives ndcY 0.5
    // and local y 5.
    Vector3 local(ndcX * position.z * halfHeight * aspect(), ndcY * position.z * halfHeight, position.z);
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    return {position.x / pixelWidth(), position.y / pixelHeight(), position.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    Vector3 onNear = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    Vector3 atOne = ViewportToWorldPoint({position.x, position.y, 1.0f});
    // The ray starts on the near plane, but its direction is taken from the eye, through the point
    // one metre ahead.
    return Ray(onNear, atOne - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 position) const { return ViewportPointToRay(ScreenToViewportPoint(position)); }

void Camera::OnEnable() { RenderWorld::Register(gameObject()->scene()->GetWorld<RenderWorld>().cameras, this); }

void Camera::OnDisable() { RenderWorld::Unregister(gameObject()->scene()->GetWorld<RenderWorld>().cameras, this); }

}  // namespace mw
