/*
 * Checks how StyleCache fills its members by name from a skin: the game's full skin, one with a
 * single style, an empty one and none at all. The log is captured where a miss would be a failure
 * and silenced where misses are expected. Both switches are global, so each test sets them back.
 */
#include <gtest/gtest.h>

#include "content/GameSkin.h"
#include "engine/Log.h"
#include "screens/StyleCache.h"

TEST(StyleCacheTest, TheGameSkinHasEveryStyleTheScreensName) {
  // The cache looks its styles up while it is constructed, so capturing has to start, from an
  // empty log, before that.
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  const engine::GuiSkin& skin = *GameSkin::Get();
  StyleCache cache(skin);
  EXPECT_TRUE(engine::Log::Captured().empty()) << engine::Log::Captured().front();
  engine::Log::SetCapture(false);
// Expanded for each name in the list, so a style added there is checked here too. Comparing the
// stored name catches a member filled from a different style.
#define VB_CHECK_STYLE(n) EXPECT_NE(skin.Find(#n), nullptr) << #n; EXPECT_EQ(cache.n.name, #n);
  VB_STYLE_CACHE_NAMES(VB_CHECK_STYLE)
#undef VB_CHECK_STYLE
  // The store looks its row panel up by name at each use.
  EXPECT_NE(skin.Find("StoreItemPanel"), nullptr);
  // Status messages draw into an empty rectangle: their style must let text overflow.
  EXPECT_FALSE(cache.LabelMediumCenter.clipping);
  EXPECT_EQ(cache.LabelMediumCenter.alignment, engine::TextAnchor::MiddleCenter);
}

TEST(StyleCacheTest, ButtonLeftIsButtonAlignedMiddleLeft) {
  engine::GuiSkin skin("s");
  engine::GuiStyle button;
  button.fontSize = 41;
  button.alignment = engine::TextAnchor::LowerRight;
  button.padding = {1, 2, 3, 4};
  skin.Set("button", button);
  // Only "button" is set, so the other lookups would clutter the test output.
  engine::Log::SetEcho(false);
  StyleCache cache(skin);
  engine::Log::SetEcho(true);
  EXPECT_EQ(cache.buttonLeft.alignment, engine::TextAnchor::MiddleLeft);
  EXPECT_EQ(cache.buttonLeft.fontSize, 41);
  EXPECT_EQ(cache.buttonLeft.padding, engine::RectOffset(1, 2, 3, 4));
  EXPECT_EQ(cache.button.alignment, engine::TextAnchor::LowerRight);  // the original is untouched
  // The left-aligned variant lives in the cache alone and is not written back to the skin.
  EXPECT_EQ(skin.Find("buttonLeft"), nullptr);
}

TEST(StyleCacheTest, AMissingNameIsWhatTheSkinAnswersForIt) {
  engine::GuiSkin skin("empty");
  skin.fallback.fontSize = 17;
  engine::Log::SetEcho(false);
  StyleCache cache(skin);
  engine::Log::SetEcho(true);
  EXPECT_EQ(cache.Title.fontSize, 17);
  EXPECT_EQ(cache.buttonLeft.fontSize, 17);
  engine::Log::SetEcho(false);
  // The cast gives the null its pointer type, so the constructor taking a skin pointer is chosen.
  StyleCache plain(static_cast<const engine::GuiSkin*>(nullptr));
  engine::Log::SetEcho(true);
  EXPECT_EQ(plain.button.alignment, engine::TextAnchor::MiddleCenter);  // the engine's plain skin
}
