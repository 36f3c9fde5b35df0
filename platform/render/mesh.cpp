/*
 * Stores mesh data and stamps each change to it with a fresh version number. Vertices must be set
 * before triangles, which are checked against the current vertex count. The setters leave normals
 * and bounds as they were, so call the Recalculate methods after changing geometry.
 */
#include "platform/render/mesh.h"

#include <atomic>

#include "platform/core/log.h"

namespace mw {

uint64_t Mesh::NextVersion() {
    // Shared by all meshes and atomic, so meshes built on different threads never get the same
    // number. The first value is 1, leaving 0 for not uploaded.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

void Mesh::Touch() { version_ = NextVersion(); }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error(Log::Cat("Mesh '", name, "': triangle index count ", triangles.size(), " is not a multiple of 3"));
        return false;
    }
    for (int index : triangles)
        if (index < 0 || index >= vertexCount()) {
            Log::Error(Log::Cat("Mesh '", name, "': triangle index ", index, " out of range 0..", vertexCount() - 1));
            return false;
        }
    // Reached only after the whole list passed, so a bad index leaves the old triangles and
    // version intact.
    triangles_ = std::move(triangles);
    Touch();
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // The cross product's length is twice the triangle's area, so larger faces pull the shared
        // normal harder.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // Vertices without a triangle, or whose faces cancel out, have no direction to normalize and
    // get up.
    for (Vector3& n : normals) n = n.sqrMagnitude() > 0.0f ? n.normalized() : Vector3::up();
    SetNormals(std::move(normals));
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // No Touch here: bounds are not part of the GPU upload.
    bounds_.SetMinMax(lo, hi);
}

}  // namespace mw
