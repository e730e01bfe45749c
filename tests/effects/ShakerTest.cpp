/*
 * Checks how a Shaker moves the object it sits on. Each test builds a fresh object at a known rest
 * position, starts a shake, steps frames and compares amplitude, timer and local position with
 * that rest. Strength holds at 0.25 while more than a second remains, then falls in proportion to
 * the timer, and a finished shake leaves the object back at rest.
 */
#include "effects/Shaker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/SceneFrames.h"
#include "engine/GameObject.h"

namespace {

class ShakerTest : public frames_test::FrameTest {
 protected:
  Shaker& MakeShaker(engine::Vec3 rest) {
    engine::GameObject& camera = scene.CreateGameObject("Camera");
    camera.transform().SetLocalPosition(rest);
    return camera.AddComponent<Shaker>();
  }
  // Largest distance from `rest` over `seconds` of frames.
  float MaxOffset(Shaker& s, engine::Vec3 rest, float seconds) {
    float m = 0;
    // The small slack stops rounding in the summed sixtieths from adding one frame too many.
    for (float t = 0; t < seconds - 1e-5f; t += 1.0f / 60) {
      Frame();
      const engine::Vec3 p = s.transform().localPosition();
      m = std::max({m, std::abs(p.x - rest.x), std::abs(p.y - rest.y)});
      EXPECT_FLOAT_EQ(p.z, rest.z);
    }
    return m;
  }
};

TEST_F(ShakerTest, BecomesCurrentAndIsForgottenWhenGone) {
  Shaker& s = MakeShaker({});
  EXPECT_EQ(Shaker::Current(), &s);
  scene.Destroy(s.gameObject());
  Frame();
  EXPECT_EQ(Shaker::Current(), nullptr);
}

TEST_F(ShakerTest, ALongShakeKeepsFullStrengthUntilItsLastSecond) {
  const engine::Vec3 rest{1, 2, -10};
  Shaker& s = MakeShaker(rest);
  s.Shake(3);
  EXPECT_FLOAT_EQ(s.CurrentAmplitude(), 0.25f);
  // Full amplitude: the sine peaks come close to 0.25 during the first two seconds.
  const float early = MaxOffset(s, rest, 1.9f);
  EXPECT_GT(early, 0.2f);
  EXPECT_LE(early, 0.25f + 1e-5f);
  Run(0.1f);
  EXPECT_NEAR(s.timer, 1.0f, 0.02f);
  EXPECT_NEAR(s.CurrentAmplitude(), 0.25f, 0.01f);
  // Half a second of the last second is left, so the amplitude is 0.25 * 0.5 = 0.125.
  Run(0.5f);
  EXPECT_NEAR(s.CurrentAmplitude(), 0.125f, 0.01f);
  const float late = MaxOffset(s, rest, 0.3f);
  EXPECT_LT(late, 0.125f + 1e-4f);
  Run(0.25f);
  EXPECT_FALSE(s.isShaking);
  const engine::Vec3 p = s.transform().localPosition();
  EXPECT_FLOAT_EQ(p.x, rest.x);
  EXPECT_FLOAT_EQ(p.y, rest.y);
}

TEST_F(ShakerTest, ASecondShakeRestartsTheTimerButKeepsTheRestPosition) {
  const engine::Vec3 rest{0, 5, -10};
  Shaker& s = MakeShaker(rest);
  s.Shake();
  Run(0.3f);
  // The second shake must begin away from rest, or a wrongly retaken rest position would go
  // unnoticed.
  ASSERT_NE(s.transform().localPosition().x, rest.x);
  s.Shake();
  EXPECT_FLOAT_EQ(s.timer, 1.0f);
  EXPECT_FLOAT_EQ(s.initialPosition.x, rest.x);
  EXPECT_FLOAT_EQ(s.initialPosition.y, rest.y);
  Run(1.05f);
  EXPECT_FALSE(s.isShaking);
  EXPECT_FLOAT_EQ(s.transform().localPosition().x, rest.x);
  EXPECT_FLOAT_EQ(s.transform().localPosition().y, rest.y);
}

TEST_F(ShakerTest, PausedTimeHoldsTheShake) {
  Shaker& s = MakeShaker({});
  s.Shake(1);
  engine::Time::SetTimeScale(0);
  Run(2);
  EXPECT_FLOAT_EQ(s.timer, 1.0f);
  EXPECT_TRUE(s.isShaking);
  // The time scale is static, so a zero left here could freeze whatever runs next.
  engine::Time::SetTimeScale(1);
}

}  // namespace
