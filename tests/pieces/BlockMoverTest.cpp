#include "pieces/BlockMover.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "levels/RackEntryEffect.h"

namespace {

// An entry effect that never ends by itself: the test removes it.
struct HeldEntry : RackEntryEffect {};

// A moving block holds still while an entry effect places its body, whenever one comes,
// and sways again once it is gone.
TEST(BlockMoverTest, TheBodyHoldsWhileAnEntryEffectRunsAndSwaysWithout) {
  engine::Time::Reset();
  engine::Scene scene;
  engine::GameObject& body = scene.CreateGameObject("Block:0,0");
  BlockMover& mover = body.AddComponent<BlockMover>();
  mover.xDistance = 1;
  mover.xFrequency = 2;
  float t = 0;
  auto frame = [&] {
    t += 0.05f;
    engine::Time::BeginFrame(0.05f, t);
    scene.StartPending();
    scene.Update();
    scene.EndOfFrame();
    return body.transform().localPosition().x;
  };
  while (t < BlockMover::kHoldTime + 0.5f) frame();
  const float a = frame(), b = frame();
  EXPECT_NE(a, b) << "swaying";
  HeldEntry& entry = body.AddComponent<HeldEntry>();
  const float held = frame();
  EXPECT_EQ(frame(), held);
  EXPECT_EQ(frame(), held);
  scene.Destroy(entry);
  const float c = frame();
  EXPECT_NE(c, held);
  EXPECT_FLOAT_EQ(c, mover.OffsetAt(engine::Time::timeSinceLevelLoad()).x);
}

}  // namespace
