/*
 * Pins down three pure functions behind pulsing and colour-cycling effects: the heartbeat curve,
 * the beat's rate for a given health, and the shield's rainbow. None needs a scene, so each is
 * compared with values worked out by hand at corners and midpoints.
 */
#include <gtest/gtest.h>

#include "effects/Heartbeat.h"
#include "effects/Heartbeat2.h"
#include "effects/TextureAnimator.h"

namespace {

TEST(HeartbeatCurve, ADoubleBeatInEachUnit) {
  struct Case {
    float t, value;
  };
  // Each beat rises over 0.15 and falls over 0.05: at 0.6 it is 0.1 / 0.15 = 0.6667, at 0.675
  // halfway down. Negative times stay at rest: -0.4 is not wrapped to 0.6.
  const Case cases[] = {{0.0f, 0},     {0.25f, 0},    {0.49f, 0},    {0.5f, 0},       {0.575f, 0.5f},
                        {0.6f, 0.6667f}, {0.675f, 0.5f}, {0.7f, 0},     {0.75f, 0},      {0.875f, 0.5f},
                        {0.975f, 0.5f}, {2.6f, 0.6667f}, {10.875f, 0.5f}, {-0.4f, 0},     {-2.6f, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Heartbeat::PulseFunction(c.t), c.value, 2e-3f) << "t " << c.t;
    EXPECT_FLOAT_EQ(Heartbeat2::PulseFunction(c.t), Heartbeat::PulseFunction(c.t));
  }
  // Peaks just below 1 at the top of each beat.
  EXPECT_NEAR(Heartbeat::PulseFunction(0.6499f), 1.0f, 2e-3f);
  EXPECT_NEAR(Heartbeat::PulseFunction(0.9499f), 1.0f, 2e-3f);
  for (float t = 0; t < 3; t += 0.001f) {
    const float v = Heartbeat::PulseFunction(t);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f + 1e-3f);
  }
}

TEST(HeartbeatCurve, QuickensAsTheBossWeakens) {
  EXPECT_FLOAT_EQ(Heartbeat::PulseForHealth(10, 10), 0.75f);
  // The rate runs in a straight line from 0.75 at full health to 4 at none: 0.75 + 0.5 * 3.25 =
  // 2.375.
  EXPECT_FLOAT_EQ(Heartbeat::PulseForHealth(5, 10), 2.375f);
  EXPECT_FLOAT_EQ(Heartbeat::PulseForHealth(0, 10), 4.0f);
  EXPECT_FLOAT_EQ(Heartbeat::PulseForHealth(0, 0), 0.75f);  // no boss: resting beat, never NaN
}

TEST(ShieldRainbow, BlendsThroughTheSixColours) {
  struct Case {
    float cycle, r, g, b;
  };
  // Each colour blends into the next over a sixth. 1.25 wraps to 0.25, halfway from yellow (1,
  // 0.92, 0.016) to green, and 11/12 is halfway from magenta back to red.
  const Case cases[] = {{0, 1, 0, 0},          {1.0f / 12, 1, 0.46f, 0.008f}, {1.0f / 6, 1, 0.92f, 0.016f},
                        {2.0f / 6, 0, 1, 0},    {3.0f / 6, 0, 1, 1},           {4.0f / 6, 0, 0, 1},
                        {5.0f / 6, 1, 0, 1},    {11.0f / 12, 1, 0, 0.5f},       {1.25f, 0.5f, 0.96f, 0.008f}};
  for (const Case& c : cases) {
    const engine::Color col = TextureAnimator::GetCycleColor(c.cycle);
    EXPECT_NEAR(col.r, c.r, 1e-4f) << c.cycle;
    EXPECT_NEAR(col.g, c.g, 1e-4f) << c.cycle;
    EXPECT_NEAR(col.b, c.b, 1e-4f) << c.cycle;
    EXPECT_FLOAT_EQ(col.a, 1.0f);
  }
}

}  // namespace
