/*
 * Keeps a level's coins as bits of one integer, so earning, testing and counting them are plain
 * bit operations. The beaten state is not stored apart: it is read from the finish coin's bit.
 * Score and time setters only let a value improve.
 */
#include "persistence/LevelStatus.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {
// The shift count of a coin, taken modulo 32 like any 32-bit shift.
std::uint32_t CoinBit(CoinType coin) { return 1u << (static_cast<std::uint32_t>(coin) & 31u); }
}  // namespace

LevelStatus::LevelStatus(std::optional<std::string> levelName_, bool isUnlocked_, bool isInRange_,
                         std::int32_t highScore_, float bestTime_, std::int32_t silverCoins_)
    : levelName(std::move(levelName_)),
      isUnlocked(isUnlocked_),
      isInRange(isInRange_),
      highScore(highScore_),
      bestTime(bestTime_),
      silverCoins(silverCoins_) {}

void LevelStatus::SetHighScore(std::int32_t score) { highScore = std::max(highScore, score); }

void LevelStatus::SetBestTime(float time) {
  float stored = bestTime == 0.0f ? std::numeric_limits<float>::max() : bestTime;
  bestTime = std::min(stored, time);
}

bool LevelStatus::IsBeaten() const { return HasSilverCoin(CoinType::FinishLevel); }

bool LevelStatus::HasSilverCoin(CoinType coin) const {
  return (static_cast<std::uint32_t>(silverCoins) & CoinBit(coin)) != 0;
}

// The old bit is read before the mask changes, since afterwards a new coin looks like an old one.
bool LevelStatus::CollectSilverCoin(CoinType coin) {
  bool had = HasSilverCoin(coin);
  silverCoins = static_cast<std::int32_t>(static_cast<std::uint32_t>(silverCoins) | CoinBit(coin));
  return !had;
}

int LevelStatus::GetSilverCoinCount() const { return NumberOfSetBits(silverCoins); }

int LevelStatus::NumberOfSetBits(std::int32_t value) {
  std::uint32_t i = static_cast<std::uint32_t>(value);
  // Counts add up in pairs, nibbles, then bytes: 11 (binary 1011) gives pairs 1 and 2, then 3; the
  // multiplication sums the four bytes into the top one.
  i = i - ((i >> 1) & 0x55555555u);
  i = (i & 0x33333333u) + ((i >> 2) & 0x33333333u);
  return static_cast<int>((((i + (i >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}
