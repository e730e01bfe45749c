#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "content/audio/EndingSong.h"
#include "content/audio/SoundKit.h"

namespace {

TEST(EndingSongTest, SixteenBarsAt72LoudNowhereTooMuchSilentNowhereAndLoopingWithoutAJump) {
  const engine::AudioClipPtr song = content::EndingSong::Render();
  ASSERT_TRUE(song);
  EXPECT_EQ(song->name(), "Homecoming");
  EXPECT_NEAR(song->length(), 16 * 4 * 60.0f / 72.0f, 0.01f);
  const std::vector<float>& s = song->data();
  EXPECT_LE(content::SoundKit::Peak(s), 0.81f);
  // Every four bars carry music.
  const size_t quarter = s.size() / 4;
  for (size_t q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    EXPECT_GT(content::SoundKit::Rms(std::span<const float>(s).subspan(q * quarter, quarter)), 0.05f);
  }
  // The last notes ring on into the start: the loop point has no jump.
  EXPECT_LT(std::abs(s.back() - s.front()), 0.1f);
}

}  // namespace
