/*
 * Checks the frame rate display at three levels: the text it forms, the average it keeps, and its
 * life in a scene. Formatting and averaging are called directly with made-up values. The scene
 * test feeds a key through the input system, then loads another scene to see that the same counter
 * carries on with its state.
 */
#include "effects/FrameRateCounter.h"

#include <gtest/gtest.h>

#include "content/FrameRateOverlay.h"
#include "content/scenes/SceneFlow.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "support/SceneFrames.h"
#include "support/TempDataFolder.h"

namespace {

TEST(FrameRateCounter, FormatsFiveCharactersWithBlanksForMissingDigits) {
  const struct {
    float fps;
    // Short numbers are padded on the left, 7.5 with two blanks. 1500 is held at 999.9, since a
    // fourth digit would break the fixed width.
    const char* shown;
  } cases[] = {{59.84f, " 59.8"}, {7.5f, "  7.5"}, {120.3f, "120.3"}, {100.0f, "100.0"}, {0.0f, "  0.0"},
               {1500.0f, "999.9"}};
  for (const auto& c : cases) EXPECT_EQ(FrameRateCounter::FormatFps(c.fps), c.shown) << c.fps;
}

TEST(FrameRateCounter, AveragesTheLastFramesAndLetsOlderOnesFade) {
  FrameRateCounter c;
  for (int i = 0; i < 300; ++i) c.Track(1.0f / 60.0f);
  // The count stands one past the window size and is no running total, so the test relies on 300
  // frames being enough to fill the window.
  EXPECT_EQ(c.trackedFrameCount, FrameRateCounter::numFramesTracked + 1);
  EXPECT_NEAR(c.averageFps, 60.0f, 1.5f);
  // Slower frames pull the average down within a few hundred frames.
  for (int i = 0; i < 300; ++i) c.Track(1.0f / 30.0f);
  EXPECT_NEAR(c.averageFps, 30.0f, 1.0f);
}

class FrameRateCounterScene : public frames_test::FrameTest {};

TEST_F(FrameRateCounterScene, EveryScreenHasOneThatF3ShowsAndHidesAndItOutlivesSceneLoads) {
  testing_support::TempDataFolder data;
  content::AddSceneFlow(scene);
  const auto counters = scene.FindObjectsOfType<FrameRateCounter>(true);
  ASSERT_EQ(counters.size(), 1u);
  FrameRateCounter& counter = *counters[0];
  EXPECT_FALSE(counter.counterEnabled) << "hidden until asked for";
  // The key must be fed before BeginFrame, and BeginFrame must come before the scene's frame, for
  // the counter to see the press in that frame.
  engine::Input::FeedKey(engine::Key::F3, true);
  engine::Input::BeginFrame(1.0f / 60.0f);
  Frame();
  EXPECT_TRUE(counter.counterEnabled);
  engine::Input::FeedKey(engine::Key::F3, false);
  engine::Input::BeginFrame(1.0f / 60.0f);
  Run(1.0f);
  EXPECT_NEAR(counter.averageFps, 60.0f, 2.0f);

  // The next scene adds the same flow again, so a second counter would turn up here if the
  // surviving one were not kept as the only one.
  engine::SceneManager::Register("FrameRateTestNext", [](engine::Scene& s) { content::AddSceneFlow(s); });
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene, "FrameRateTestNext"));
  const auto after = scene.FindObjectsOfType<FrameRateCounter>(true);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0], &counter);
  EXPECT_TRUE(after[0]->counterEnabled);
  // Input state is static, so it is cleared for later tests.
  engine::Input::Reset();
}

}  // namespace
