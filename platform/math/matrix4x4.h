#pragma once
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace mw {

// Column-major 4x4 matrix acting on column vectors; m[column * 4 + row].
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // OpenGL clip space: x, y, z in -1..1, camera looking down -z.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 InverseMultiplyPoint3x4(Vector3 p) const;  // inverse().MultiplyPoint3x4(p), cheaper
    Vector3 MultiplyVector(Vector3 v) const;
    // Returns x, y, z, w of the product with (p, 1).
    void MultiplyHomogeneous(Vector3 p, float out[4]) const;
    Vector3 GetColumn3(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2]}; }
};

}  // namespace mw
