#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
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

// The ending's screen gets the song at once: its length is known, its samples are made on
// the sound worker (or when first asked for) and match a fresh render's to 16-bit precision.
TEST(EndingSongTest, TheSharedSongIsThereAtOnceAndMadeLater) {
  std::shared_future<engine::AudioClipPtr> pending = content::EndingSong::Get();
  ASSERT_EQ(pending.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  const engine::AudioClipPtr song = pending.get();
  ASSERT_TRUE(song);
  EXPECT_EQ(song, content::EndingSong::Get().get()) << "made once";
  EXPECT_NEAR(song->length(), 16 * 4 * 60.0f / 72.0f, 0.01f);
  const std::vector<float>& made = song->data();
  const engine::AudioClipPtr render = content::EndingSong::Render();  // kept while its samples are read
  const std::vector<float>& fresh = render->data();
  ASSERT_EQ(made.size(), fresh.size());
  float worst = 0;
  for (size_t i = 0; i < made.size(); ++i) worst = std::max(worst, std::abs(made[i] - fresh[i]));
  EXPECT_LE(worst, 0.6f / 32767.0f);
}

}  // namespace
