/*
 * Builds rotations and matrices from angles, directions and scales, and reads angles and scales
 * back out of them. Angles come in as degrees, and the quaternion code works on half angles and
 * expects unit quaternions. TRS is where a rotation becomes a matrix, and operator* then chains
 * such matrices. The conventions have to agree across functions: Euler and EulerAngles share one
 * axis order, and matrices are column-major and act on column vectors. A change to one sign or
 * order here needs its counterpart changed too.
 */
#include "engine/Math.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

// The axis may have any length but zero, since it is normalised first. 90 degrees about z gives h
// = 45 degrees and so (0, 0, 0.7071, 0.7071).
Quat Quat::AngleAxis(float deg, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float h = deg * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() == 0) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  // With `forward` parallel to `up` the first cross product vanishes, so the x axis stands in for
  // `up`. Looking straight up (0, 1, 0) gives r = (0, 0, 1) and u = (1, 0, 0).
  if (r.SqrLength() == 0) r = Vec3::Cross({1, 0, 0}, f).Normalized();
  Vec3 u = Vec3::Cross(f, r);
  // Columns r, u, f form the rotation matrix; convert to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch first finds the component that is safely away from zero, as s / 4, and divides the
  // others by s; this keeps the square root and the division from running into zero. A half turn
  // to face -z has the diagonal -1, 1, -1 and trace -1, takes the m11 branch with s = 4 and gives
  // (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q;
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied to a vector: first z, then x, then y (the usual game-engine order).
  Quat qx = AngleAxis(xDeg, {1, 0, 0});
  Quat qy = AngleAxis(yDeg, {0, 1, 0});
  Quat qz = AngleAxis(zDeg, {0, 0, 1});
  // The rightmost factor acts first. EulerAngles solves for exactly this order, so the two must
  // change together.
  return qy * qx * qz;
}

// Equals q * v * conjugate(q) for a unit quaternion, at the cost of two cross products. A quarter
// turn about z takes (1, 0, 0) through t = (0, 1.4142, 0) to (0, 1, 0).
Vec3 Quat::Rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  float sinX = 2.0f * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin would return NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex = std::asin(sinX);
  float ey, ez;
  // Within about 0.8 degrees of x = +-90 the y and z turns share one axis and cannot be told
  // apart, so the other branch gives the whole turn to y and sets z to 0.
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
  } else {
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  }
  // Brings negative angles up by a full turn: -30 becomes 330. The triple may differ from the one
  // given to Euler() yet mean the same rotation: (120, 0, 0) comes back as about (60, 180, 180).
  auto wrap = [](float d) { d = std::fmod(d, 360.0f); return d < 0 ? d + 360.0f : d; };
  return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
}

// Scales first, then rotates, then moves: the first three columns are the rotated axes, each
// stretched by its own scale, and the fourth is the position. The quaternion must be of unit
// length, or its length leaks into the scale.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[1] = (2 * (xy + wz)) * s.x;
  r.m[2] = (2 * (xz - wy)) * s.x;
  r.m[3] = 0;
  r.m[4] = (2 * (xy - wz)) * s.y;
  r.m[5] = (1 - 2 * (xx + zz)) * s.y;
  r.m[6] = (2 * (yz + wx)) * s.y;
  r.m[7] = 0;
  r.m[8] = (2 * (xz + wy)) * s.z;
  r.m[9] = (2 * (yz - wx)) * s.z;
  r.m[10] = (1 - 2 * (xx + yy)) * s.z;
  r.m[11] = 0;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  r.m[15] = 1;
  return r;
}

Mat4 Mat4::Translate(Vec3 t) { return TRS(t, Quat::Identity(), Vec3::One()); }
Mat4 Mat4::Scale(Vec3 s) { return TRS({}, Quat::Identity(), s); }

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
  // Left-handed view space (camera looks along +z); clip z in [-1, 1].
  Mat4 r;
  float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  // A new Mat4 is the identity; its leftover 1 in m[15] would be added to w.
  for (float& v : r.m) v = 0;
  r.m[0] = f / aspect;
  r.m[5] = f;
  // Together with m[14] this maps nearZ to -1 and farZ to 1 after the divide by w, which m[11]
  // sets to the view depth. With near 1 and far 3 the terms are 2 and -3: depth 1 gives -1, depth
  // 2 gives 0.5, depth 3 gives 1.
  r.m[10] = (farZ + nearZ) / (farZ - nearZ);
  r.m[11] = 1;
  r.m[14] = -2 * farZ * nearZ / (farZ - nearZ);
  return r;
}

// Column c of the result is this matrix applied to column c of `o`, so a point goes through `o`
// first.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
#ifdef __SSE2__
  // Four rows at once, the terms summed in the same order from the same zero as below: the
  // same bits, a fifth of the instructions.
  const __m128 a0 = _mm_loadu_ps(m), a1 = _mm_loadu_ps(m + 4), a2 = _mm_loadu_ps(m + 8), a3 = _mm_loadu_ps(m + 12);
  for (int c = 0; c < 4; ++c) {
    const float* b = o.m + c * 4;
    __m128 s = _mm_setzero_ps();
    s = _mm_add_ps(s, _mm_mul_ps(a0, _mm_set1_ps(b[0])));
    s = _mm_add_ps(s, _mm_mul_ps(a1, _mm_set1_ps(b[1])));
    s = _mm_add_ps(s, _mm_mul_ps(a2, _mm_set1_ps(b[2])));
    s = _mm_add_ps(s, _mm_mul_ps(a3, _mm_set1_ps(b[3])));
    _mm_storeu_ps(r.m + c * 4, s);
  }
#else
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
#endif
  return r;
}

// Column lengths carry no sign, so a scale of -2 reads back as 2.
Vec3 Mat4::GetScale() const {
  return {Vec3{m[0], m[1], m[2]}.Length(), Vec3{m[4], m[5], m[6]}.Length(), Vec3{m[8], m[9], m[10]}.Length()};
}

Mat4 Mat4::Inverse() const {
  // General 4x4 inverse by cofactors.
  const float* a = m;
  Mat4 r;
  float* inv = r.m;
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
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along one row of cofactors already in `inv`, so it must run before they are scaled.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // A matrix that flattens space, such as one with a zero scale, has no inverse; the identity is
  // returned instead.
  if (det == 0) return Identity();
  float invDet = 1.0f / det;
  for (int i = 0; i < 16; ++i) inv[i] *= invDet;
  return r;
}

}  // namespace engine
