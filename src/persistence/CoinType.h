#pragma once
// The ten silver coins of a level. The value is the bit of the coin in a level's saved
// coin mask and the index into the play's list of coins earned.
#include <cstdint>

enum class CoinType : std::int32_t {
  FinishLevel = 0,
  OneStar = 1,
  TwoStars = 2,
  ThreeStars = 3,
  NoDeath = 4,
  Hidden1 = 5,
  Hidden2 = 6,
  AllBlocksCollected = 7,
  AllBonusItemsCollected = 8,
  GoldenAlien = 9,
};
