/*
 * Builds transform and projection matrices, combines and inverts them, and applies them to points
 * and vectors. The point methods share MultiplyHomogeneous and differ in how they treat w. Both
 * inverse routines use the same cofactor helpers, which work on the raw column-major array, so a
 * change of layout must reach them and TRS as well as operator().
 */
#include "platform/math/matrix4x4.h"

namespace mw {

// The columns are the rotated, scaled axes and then the position, so a point is scaled first, then
// rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r;
    Vector3 cx = rotation * Vector3::right() * scale.x;
    Vector3 cy = rotation * Vector3::up() * scale.y;
    Vector3 cz = rotation * Vector3::forward() * scale.z;
    // Listed column by column, to match the storage: each group of four is a column, not a row.
    float values[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, position.x, position.y, position.z, 1};
    for (int i = 0; i < 16; ++i) r.m[i] = values[i];
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    Matrix4x4 r;
    float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    // A new matrix is the identity; the 1 left at (3, 3) would otherwise be added to w.
    for (float& v : r.m) v = 0.0f;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    // Maps the near plane to -1 and the far plane to 1 after the divide. With zNear 1 and zFar 3
    // the row is -2, -3: z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Puts -z into w, so the divide shrinks things with distance.
    r(3, 2) = -1.0f;
    return r;
}

// Keeps the identity's bottom row, so w stays 1 and no divide is needed. With left 0 and right
// 800, x = 0 goes to -1 and x = 800 to 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

// The product applies o first and this matrix second. It is gathered in r, so the operands stay
// unchanged while they are read.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

namespace {

// The cofactors of the inverse's top three rows (indices with row < 3), before the divide by the determinant.
void TopRowCofactors(const float* a, float* inv) {
    // inv has the same column-major layout, so 0, 4, 8 and 12 form its top row. Input and output
    // must be separate arrays, since later entries still read a.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
}

// The cofactors of the inverse's bottom row.
void BottomRowCofactors(const float* a, float* inv) {
    // When the bottom row of a is 0, 0, 0, 1, the first three entries here come out 0 and the last
    // equals the determinant, so the inverse keeps that bottom row.
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}

// Expands along the first column of a, using the top row of inv. TopRowCofactors must have run
// before; the bottom row is not needed.
float Determinant(const float* a, const float* inv) { return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12]; }

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
    float inv[16];
    TopRowCofactors(m, inv);
    BottomRowCofactors(m, inv);
    float det = Determinant(m, inv);
    Matrix4x4 r;
    // A matrix without an inverse gives all zeros rather than infinities. The test is exact, so a
    // tiny determinant still divides.
    if (det == 0.0f) {
        for (float& v : r.m) v = 0.0f;
        return r;
    }
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

// inverse().MultiplyPoint3x4(p) with the same roundings, without the bottom row it does not read.
Vector3 Matrix4x4::InverseMultiplyPoint3x4(Vector3 p) const {
    float inv[16];
    TopRowCofactors(m, inv);
    float det = Determinant(m, inv);
    float h[3];
    for (int row = 0; row < 3; ++row) {
        float r[4];
        // Divides each entry before summing, as inverse() does; dividing the finished sum once
        // would round differently. A zero determinant gives a zero row here too.
        for (int col = 0; col < 4; ++col) r[col] = det == 0.0f ? 0.0f : inv[col * 4 + row] / det;
        h[row] = r[0] * p.x + r[1] * p.y + r[2] * p.z + r[3];
    }
    return {h[0], h[1], h[2]};
}

void Matrix4x4::MultiplyHomogeneous(Vector3 p, float out[4]) const {
    for (int row = 0; row < 4; ++row)
        out[row] = (*this)(row, 0) * p.x + (*this)(row, 1) * p.y + (*this)(row, 2) * p.z + (*this)(row, 3);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float h[4];
    MultiplyHomogeneous(p, h);
    // With w = 0 there is nothing to divide by, so x, y and z are returned as they are.
    float w = h[3] != 0.0f ? h[3] : 1.0f;
    return {h[0] / w, h[1] / w, h[2] / w};
}

// Drops w, so it agrees with MultiplyPoint only where w comes out as 1, as for a TRS matrix, and
// not for a perspective one.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    float h[4];
    MultiplyHomogeneous(p, h);
    return {h[0], h[1], h[2]};
}

// Leaves out the translation column. With scale 2 and position (5, 0, 0), the vector (1, 0, 0)
// becomes (2, 0, 0), where the point would become (7, 0, 0).
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {(*this)(0, 0) * v.x + (*this)(0, 1) * v.y + (*this)(0, 2) * v.z,
            (*this)(1, 0) * v.x + (*this)(1, 1) * v.y + (*this)(1, 2) * v.z,
            (*this)(2, 0) * v.x + (*this)(2, 1) * v.y + (*this)(2, 2) * v.z};
}

}  // namespace mw
