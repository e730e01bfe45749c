#pragma once
// The saved record of one level the player has reached: unlocked, in range on the map,
// best score and time, and the silver coins earned there (bit k = coin of CoinType k).
#include <cstdint>
#include <optional>
#include <string>

#include "persistence/CoinType.h"

class LevelStatus {
 public:
  static constexpr int SilverCoinCount = 10;

  std::optional<std::string> levelName;  // none until set; the key records are found by
  bool isUnlocked = false;
  bool isInRange = false;
  std::int32_t highScore = 0;
  float bestTime = 0.0f;  // seconds; 0.0 means no time recorded yet
  std::int32_t silverCoins = 0;  // coin bit mask, bits 0 to 9 used

  LevelStatus() = default;
  LevelStatus(std::optional<std::string> levelName_, bool isUnlocked_, bool isInRange_, std::int32_t highScore_,
              float bestTime_, std::int32_t silverCoins_);

  std::int32_t GetHighScore() const { return highScore; }
  // Keeps the larger of the stored and the given score.
  void SetHighScore(std::int32_t score);
  float GetBestTime() const { return bestTime; }
  // Keeps the smaller time; a stored 0.0 counts as the largest float, so the first time wins.
  void SetBestTime(float time);
  // Bit 0 (FinishLevel) marks a beaten level.
  bool IsBeaten() const;
  bool HasSilverCoin(CoinType coin) const;
  // Sets the coin's bit; true only when it was not set before.
  bool CollectSilverCoin(CoinType coin);
  void ResetCoins() { silverCoins = 0; }
  std::int32_t GetSilverCoinMask() const { return silverCoins; }
  // Set bits among all 32 bits of the mask.
  int GetSilverCoinCount() const;
  // Population count of a 32-bit value, without branches.
  static int NumberOfSetBits(std::int32_t value);

  bool operator==(const LevelStatus&) const = default;
};
