/*
 * Builds and applies the matrices for placing objects and projecting them. A product applies its
 * right factor first, so parent * local takes a point from local space through the parent's.
 * Translation sits in the last column, where a vector's w decides whether it counts.
 */
#pragma once
#include "engine/math/Quaternion.h"

namespace engine {

// Column-major 4x4 matrix acting on column vectors: m[col][row].
struct Matrix4x4 {
  // Starts as identity; Ortho relies on this for the entries it does not set.
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  float& At(int row, int col) { return m[col][row]; }
  float At(int row, int col) const { return m[col][row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += At(rr, k) * o.At(k, c);
        r.At(rr, c) = s;
      }
    return r;
  }
  Vector4 operator*(Vector4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
  }
  // Divides by w, as a projection needs; a w of 0 is left undivided.
  Vector3 MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1);
    return r.w != 0 && r.w != 1 ? Vector3{r.x / r.w, r.y / r.w, r.z / r.w} : r.XYZ();
  }
  // Ignores the resulting w, so it suits matrices whose last row is 0, 0, 0, 1, such as those from
  // TRS.
  Vector3 MultiplyPoint3x4(Vector3 p) const { return (*this * Vector4(p, 1)).XYZ(); }
  // With w at 0 the translation drops out.
  Vector3 MultiplyVector(Vector3 v) const { return (*this * Vector4(v, 0)).XYZ(); }

  static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    // Each column is an axis scaled and then rotated, so a point is scaled first, rotated next and
    // moved last.
    Vector3 cx = q * Vector3{s.x, 0, 0}, cy = q * Vector3{0, s.y, 0}, cz = q * Vector3{0, 0, s.z};
    r.m[0][0] = cx.x;
    r.m[0][1] = cx.y;
    r.m[0][2] = cx.z;
    r.m[0][3] = 0;
    r.m[1][0] = cy.x;
    r.m[1][1] = cy.y;
    r.m[1][2] = cy.z;
    r.m[1][3] = 0;
    r.m[2][0] = cz.x;
    r.m[2][1] = cz.y;
    r.m[2][2] = cz.z;
    r.m[2][3] = 0;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    r.m[3][3] = 1;
    return r;
  }
  // Left-handed orthographic projection to clip space with z in [-1, 1].
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    // With left 0 and right 800, x is scaled by 2/800 and shifted by -1, so 0 lands on -1 and 800
    // on 1. Opposite bounds must differ, or this divides by zero.
    r.At(0, 0) = 2.0f / (right - left);
    r.At(1, 1) = 2.0f / (top - bottom);
    r.At(2, 2) = 2.0f / (zFar - zNear);
    r.At(0, 3) = -(right + left) / (right - left);
    r.At(1, 3) = -(top + bottom) / (top - bottom);
    r.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
  }
  // Left-handed perspective: the camera looks down +z.
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    Matrix4x4 r;
    // Cotangent of half the vertical angle: 90 degrees gives 1.
    float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With near 1 and far 3 this row is 2z - 3; after the division by w, z = 1 gives -1 and z = 3
    // gives 1.
    r.At(2, 2) = (zFar + zNear) / (zFar - zNear);
    r.At(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    // Copies the view depth into w, which MultiplyPoint then divides by; the next line removes the
    // 1 left from identity.
    r.At(3, 2) = 1;
    r.At(3, 3) = 0;
    return r;
  }
  Matrix4x4 Inverse() const;
  Matrix4x4 Transposed() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
  }
};

}  // namespace engine
