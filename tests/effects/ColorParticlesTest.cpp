/*
 * Checks the hue wheel that particles are coloured from, and the component that waits for an
 * emitter's first burst, colours part of it and then removes itself. The wheel is tested as a pure
 * function. The component is tested in a scene, where the order is build, idle frames, emit, then
 * one more frame.
 */
#include "effects/ColorParticles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/SceneFrames.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace {

TEST(ColorParticlesWheel, StartsAtBlueAndTurnsThroughTheHues) {
  struct Case {
    float f, r, g, b;
  };
  // Each sixth of the wheel moves one channel while the others hold: 1/12 is halfway through the
  // first sixth, so green is at 0.5 with blue still full. Both -1 and 1 land on the starting blue.
  const Case cases[] = {{-1, 0, 0, 1},       {0, 0, 0, 1},        {1.0f / 12, 0, 0.5f, 1}, {0.25f, 0, 1, 0.5f},
                        {5.0f / 12, 0.5f, 1, 0}, {7.0f / 12, 1, 0.5f, 0}, {0.75f, 1, 0, 0.5f},  {11.0f / 12, 0.5f, 0, 1},
                        {1, 0, 0, 1}};
  for (const Case& c : cases) {
    const engine::Color col = ColorParticles::GetBackgroundColor(c.f);
    EXPECT_NEAR(col.r, c.r, 1e-4f) << c.f;
    EXPECT_NEAR(col.g, c.g, 1e-4f) << c.f;
    EXPECT_NEAR(col.b, c.b, 1e-4f) << c.f;
    EXPECT_FLOAT_EQ(col.a, 1.0f);
  }
}

class ColorParticlesTest : public frames_test::FrameTest {};

TEST_F(ColorParticlesTest, WaitsForTheBurstThenColoursTwentyParticlesAndLeaves) {
  engine::Random::InitState(9);
  scene.BeginBuild();
  engine::GameObject& o = scene.CreateGameObject("Burst");
  auto& emitter = o.AddComponent<engine::ParticleEmitter>();
  // Five seconds of life keeps the whole burst alive over the few frames of the test, so the
  // particle count stays at 30.
  emitter.lifetimeMin = emitter.lifetimeMax = 5;
  auto& colour = o.AddComponent<ColorParticles>();
  scene.EndBuild();
  // The Ref turns false once the component is destroyed. The plain reference must not be used
  // after that.
  engine::Ref<ColorParticles> ref = colour;
  Frame();
  Frame();
  ASSERT_TRUE(ref);  // nothing emitted yet: still waiting
  EXPECT_FALSE(colour.particlesUpdated);
  // Ten more than the component colours, so the rest show that it stops at twenty.
  emitter.Emit(30);
  Frame();
  EXPECT_FALSE(ref);
  // Only the colouring component leaves; its object and the emitter stay.
  ASSERT_NE(o.GetComponent<engine::ParticleEmitter>(), nullptr);
  const auto& ps = emitter.particles();
  ASSERT_EQ(ps.size(), 30u);
  int coloured = 0;
  for (size_t i = 0; i < ps.size(); ++i) {
    const engine::Color c = ps[i].color;
    const bool white = c.r == 1 && c.g == 1 && c.b == 1;
    if (i >= 20) {
      EXPECT_TRUE(white) << i;
      continue;
    }
    // On the wheel: one channel full, one empty, in whole bytes.
    EXPECT_FALSE(white) << i;
    EXPECT_TRUE(c.r == 1 || c.g == 1 || c.b == 1) << i;
    EXPECT_TRUE(c.r == 0 || c.g == 0 || c.b == 0) << i;
    EXPECT_FLOAT_EQ(c.g * 255, std::round(c.g * 255)) << i;
    ++coloured;
  }
  EXPECT_EQ(coloured, 20);
}

}  // namespace
