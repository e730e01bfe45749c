#pragma once
// One level of the level catalogue as the data file describes it: what the map, the
// unlocking rules, the achievements and the play scene need to know of it.
#include <string>
#include <vector>

#include "engine/Math.h"

struct LevelDescription {
  std::string name;            // the level's key, for example "1-1"; unique in the catalogue
  std::string displayName;     // its title on the map
  int difficultyTier = 0;      // 0 (Mercury) to 12 (Kuiper)
  bool isBossLevel = false;
  int unlockCostTier = 0;      // price step to unlock, and size of the last-block bonus
  engine::Vec2 mapPosition;    // map units, y up the map
  int bonusItemType = 0;       // which bonus items the layout's seed command scatters
  std::string background;      // name of the play background
  std::string layout;          // layout text file name inside the layout folder; empty: none
  int hardBronzeScore = 0;     // when not 0, used as the optimum score
  std::vector<std::string> messages;       // map messages queued when first beaten
  std::vector<std::string> introMessages;  // status messages when the intro ends

  // Blocks it costs to unlock: 50 when the tier is 0 or less, otherwise tier x 100.
  int GetUnlockCost() const { return unlockCostTier <= 0 ? 50 : unlockCostTier * 100; }
};
