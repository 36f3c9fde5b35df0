#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace mw {

// Triangle geometry in object space. Triangles are index triples, clockwise when
// seen from the front; normals, colours and uvs are per vertex (empty: not set).
// Every change bumps version() so the renderer uploads the mesh again.
class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetColors(std::vector<Color> colors);
    void SetUV(std::vector<Vector2> uv);
    // Indices out of range are an error: the triangles are left unchanged and false returned.
    bool SetTriangles(std::vector<int> triangles);
    void Clear();

    // Area-weighted face normals summed per vertex (split vertices give flat faces).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    // Unique among all meshes of the process, new on every change.
    uint64_t version() const { return version_; }

private:
    void Touch();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    Bounds bounds_;
    uint64_t version_ = NextVersion();
    static uint64_t NextVersion();
};

}  // namespace mw
