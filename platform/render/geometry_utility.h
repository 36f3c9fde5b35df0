#pragma once
#include <array>

#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/plane.h"

namespace mw {

class Camera;

using FrustumPlanes = std::array<Plane, 6>;

struct GeometryUtility {
    // The six planes of the camera's view: left, right, bottom, top, near, far, normals inwards.
    static FrustumPlanes CalculateFrustumPlanes(const Camera& camera);
    // The same for any world-to-clip matrix (projection * view).
    static FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToClip);
    // True when the box is inside or crosses every plane (may keep boxes just outside a corner).
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
};

}  // namespace mw
