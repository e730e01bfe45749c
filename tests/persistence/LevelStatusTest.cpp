/*
 * Checks the record kept for one level: best time, high score and the coins, which are stored as
 * bits of one 32-bit mask. Setters keep the better value, and collecting a coin reports whether it
 * was new.
 */
#include "persistence/LevelStatus.h"

#include <gtest/gtest.h>

TEST(LevelStatus, BestTimeTreatsZeroAsNoTimeYet) {
  LevelStatus s;
  s.SetBestTime(95.5f);
  EXPECT_EQ(s.GetBestTime(), 95.5f);
  s.SetBestTime(120.0f);
  EXPECT_EQ(s.GetBestTime(), 95.5f);
  s.SetBestTime(80.0f);
  EXPECT_EQ(s.GetBestTime(), 80.0f);
}

TEST(LevelStatus, HighScoreKeepsTheLarger) {
  LevelStatus s("1-1", false, false, 500, 0.0f, 0);
  s.SetHighScore(300);
  EXPECT_EQ(s.GetHighScore(), 500);
  s.SetHighScore(700);
  EXPECT_EQ(s.GetHighScore(), 700);
}

TEST(LevelStatus, CoinsAreCollectedOnce) {
  LevelStatus s;
  EXPECT_TRUE(s.CollectSilverCoin(CoinType::ThreeStars));
  EXPECT_EQ(s.GetSilverCoinCount(), 1);
  EXPECT_FALSE(s.CollectSilverCoin(CoinType::ThreeStars));
  EXPECT_EQ(s.GetSilverCoinCount(), 1);
  EXPECT_EQ(s.GetSilverCoinMask(), 1 << 3);
  EXPECT_TRUE(s.HasSilverCoin(CoinType::ThreeStars));
  EXPECT_FALSE(s.HasSilverCoin(CoinType::OneStar));
  s.ResetCoins();
  EXPECT_EQ(s.GetSilverCoinMask(), 0);
}

TEST(LevelStatus, BeatenIsBitZeroAlone) {
  // 0x3FE sets bits 1 to 9: nine coins without bit 0, the finish.
  LevelStatus allButFinish("a", false, false, 0, 0.0f, 0x3FE);
  EXPECT_FALSE(allButFinish.IsBeaten());
  EXPECT_EQ(allButFinish.GetSilverCoinCount(), 9);
  LevelStatus finishOnly("b", false, false, 0, 0.0f, 1);
  EXPECT_TRUE(finishOnly.IsBeaten());
}

TEST(LevelStatus, CoinBitsWrapAtThirtyTwo) {
  LevelStatus s;
  // The coin number is taken modulo 32: 33 lands on bit 1, which is OneStar. Together with bit 31
  // that makes two coins.
  EXPECT_TRUE(s.CollectSilverCoin(static_cast<CoinType>(33)));
  EXPECT_TRUE(s.HasSilverCoin(CoinType::OneStar));
  EXPECT_TRUE(s.CollectSilverCoin(static_cast<CoinType>(31)));
  EXPECT_EQ(s.GetSilverCoinCount(), 2);
  EXPECT_LT(s.GetSilverCoinMask(), 0);  // bit 31 set
}

TEST(LevelStatus, NumberOfSetBits) {
  struct Case {
    std::int32_t value;
    int bits;
  };
  // Negative values must be counted as bit patterns: -1 has all 32 bits set and INT32_MIN just the
  // top one.
  const Case cases[] = {{0, 0}, {1, 1}, {0x3FF, 10}, {0x155, 5}, {-1, 32}, {INT32_MIN, 1}, {0x7FFFFFFF, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(LevelStatus::NumberOfSetBits(c.value), c.bits);
  }
}
