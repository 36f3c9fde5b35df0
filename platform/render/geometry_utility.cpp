/*
 * Extracts the six planes of a view volume from a world-to-clip matrix and tests boxes against
 * them. The camera overload builds that matrix as projection times view, the order the extraction
 * relies on.
 */
#include "platform/render/geometry_utility.h"

#include "platform/render/camera.h"

namespace mw {

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others.
    const int rows[6] = {0, 0, 1, 1, 2, 2};
    const float signs[6] = {1, -1, 1, -1, 1, -1};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        int r = rows[i];
        float s = signs[i];
        // A visible point has -w <= x <= w in clip space, so the left plane is w + x >= 0, row 3
        // plus row 0, and the right plane is row 3 minus row 0.
        Vector3 normal(m(3, 0) + s * m(r, 0), m(3, 1) + s * m(r, 1), m(3, 2) + s * m(r, 2));
        float distance = m(3, 3) + s * m(r, 3);
        float length = normal.magnitude();
        planes[i].normal = normal / length;
        planes[i].distance = distance / length;
    }
    return planes;
}

bool GeometryUtility::TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        Vector3 extents = bounds.extents;
        float reach = std::fabs(plane.normal.x) * extents.x + std::fabs(plane.normal.y) * extents.y +
                      std::fabs(plane.normal.z) * extents.z;
        // reach is how far the box extends along the normal: a centre 2 behind the plane with
        // reach 3 still pokes 1 inside and is kept.
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace mw
