#include "engine/Math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Two quaternions are the same rotation if they turn the axes the same way.
void ExpectSameRotation(const Quat& a, const Quat& b, const char* what) {
  SCOPED_TRACE(what);
  for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) ExpectNear(a.Rotate(v), b.Rotate(v), 2e-3f);
}

TEST(Quat, EulerAppliesZThenXThenY) {
  Quat q = Quat::Euler(90, 90, 0);
  // +z goes to -y under x=90 (z then x then y), then y=90 leaves -y alone.
  ExpectNear(q.Rotate({0, 0, 1}), {0, -1, 0});
  ExpectNear(Quat::Euler(0, 0, 90).Rotate({1, 0, 0}), {0, 1, 0});
  ExpectNear(Quat::Euler(0, 90, 0).Rotate({0, 0, 1}), {1, 0, 0});
  ExpectNear(Quat::AngleAxis(180, {0, 0, 5}).Rotate({1, 0, 0}), {-1, 0, 0});
}

TEST(Quat, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0},   {10, 20, 30},  {-45, 170, 5}, {80, -30, 200}, {89.9f, 45, 0},
                        {90, 30, 0}, {-90, 0, 60},  {270, 10, 10}, {0, 0, 359},    {120, 240, 300}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    Vec3 back = q.EulerAngles();
    EXPECT_TRUE(back.x >= 0 && back.x < 360 && back.y >= 0 && back.y < 360 && back.z >= 0 && back.z < 360);
    ExpectSameRotation(Quat::Euler(back), q, "Euler(EulerAngles(q)) == q");
  }
}

TEST(Quat, LookRotationTurnsForwardAndKeepsUp) {
  const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0}, {-3, 0.5f, 2}};
  for (Vec3 d : dirs) {
    Quat q = Quat::LookRotation(d);
    ExpectNear(q.Rotate({0, 0, 1}), d.Normalized());
    float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    EXPECT_NEAR(len, 1.0f, 1e-4f);
  }
  EXPECT_GT(Quat::LookRotation({1, 0, 0}).Rotate({0, 1, 0}).y, 0.99f);
}

TEST(Mat4, TrsMapsPointsAndInverseUndoesIt) {
  Quat r = Quat::Euler(30, -60, 15);
  Mat4 m = Mat4::TRS({1, -2, 3}, r, {2, 0.5f, 3});
  Vec3 p{0.3f, 0.7f, -1.1f};
  ExpectNear(m.MultiplyPoint3x4(p), Vec3{1, -2, 3} + r.Rotate(Vec3::Scale(p, {2, 0.5f, 3})));
  ExpectNear(m.GetScale(), {2, 0.5f, 3});
  ExpectNear(m.GetPosition(), {1, -2, 3});
  Mat4 id = m * m.Inverse();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(id.m[i], Mat4::Identity().m[i], 1e-5f) << i;
  ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  ExpectNear(m.MultiplyVector({1, 0, 0}), r.Rotate({2, 0, 0}));
  // A singular matrix answers identity rather than infinities.
  Mat4 flat = Mat4::Scale({1, 0, 1});
  EXPECT_EQ(flat.Inverse().m[5], 1.0f);
}

TEST(Mat4, ProductOrderAppliesTheRightOperandFirst) {
  Mat4 t = Mat4::Translate({5, 0, 0});
  Mat4 s = Mat4::Scale({2, 2, 2});
  ExpectNear((t * s).MultiplyPoint3x4({1, 0, 0}), {7, 0, 0});
  ExpectNear((s * t).MultiplyPoint3x4({1, 0, 0}), {12, 0, 0});
}

// Every element of a product is the sum of its four terms taken in order from zero, to the
// bit (signed zeros included): saved games, replays and headless runs rely on the same
// positions coming out of the same moves on every build.
TEST(Mat4, ProductIsTheTermsSummedInOrderToTheBit) {
  const Mat4 a = Mat4::TRS({1.5f, -0.0f, 3}, Quat::Euler(10, 20, 30), {1.25f, 0.7f, -2});
  Mat4 b = Mat4::TRS({-0.0f, 0.1f, 1e-8f}, Quat::Euler(-35, 5, 80), {3, 1e-3f, 1});
  b.m[3] = -0.0f;  // a signed zero where the sum starts from zero
  b.m[7] = 1e30f;  // and a term large enough to swallow the others
  for (const auto& [l, r] : {std::pair{a, b}, std::pair{b, a}, std::pair{a, Mat4::Identity()}}) {
    const Mat4 p = l * r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += l.m[k * 4 + row] * r.m[c * 4 + k];
        EXPECT_EQ(std::bit_cast<uint32_t>(p.m[c * 4 + row]), std::bit_cast<uint32_t>(s)) << "column " << c << " row " << row;
      }
  }
}

TEST(MathHelpers, ValueUtilities) {
  EXPECT_EQ(MoveTowards(0, 10, 3), 3);
  EXPECT_EQ(MoveTowards(9, 10, 3), 10);
  EXPECT_EQ(MoveTowards(0, -10, 3), -3);
  EXPECT_EQ(InverseLerp(2, 2, 5), 0);
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(InverseLerp(2, 4, 9), 1);
  EXPECT_EQ(LerpClamped(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5);
  EXPECT_EQ(Rgba8::From({2, -1, 0.5f, 1}), (Rgba8{255, 0, 128, 255}));
  EXPECT_EQ(Color::Hex(0xff8000), Color(1, 128 / 255.0f, 0, 1));
  Rect r{0, 0, 10, 10};
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_FALSE(r.Contains({10, 5})) << "the far edge is outside";
  EXPECT_FALSE(r.Overlaps({10, 0, 5, 5})) << "touching edges do not overlap";
  EXPECT_TRUE(r.Overlaps({9.9f, 0, 5, 5}));
}

}  // namespace
}  // namespace engine
