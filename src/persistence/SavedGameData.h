#pragma once
// Everything the game keeps between runs apart from the settings: the ball level, the
// chosen level, personal maxima, equipment, one record per level reached, earned
// achievements, owned item counts and the map messages not yet shown.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/LevelStatus.h"

class SavedGameData {
 public:
  static constexpr int EquipSlotCount = 5;

  std::int32_t difficultyLevel = 0;  // ball level 0 (first ball) to 11
  std::optional<std::string> currentLevelName = std::string("1-1");
  float maxBarWidth = 0.0f;  // widest paddle, as a factor of the normal width
  std::int32_t maxBallsInPlay = 0;
  std::int32_t maxLaserDestruction = 0;
  std::int32_t maxBlockCombo = 0;
  std::int32_t maxBlockCount = 0;
  std::int32_t lifetimeBlocks = 0;
  std::vector<std::int32_t> equippedPowerup;  // item id per slot, 0 = empty
  // Shared so that a screen holding an entry keeps a live object while the list grows.
  std::vector<std::shared_ptr<LevelStatus>> levelStatusList;
  std::vector<bool> achievementsEarned;  // index = achievement id; 0 unused
  std::vector<std::int32_t> inventory;   // owned count per item id

  // Five empty slots, one flag per achievement id, one count per item id.
  SavedGameData();

  void EnqueueMessage(std::string message);
  bool HasMessages() const { return !messageQueue_.empty(); }
  // Removes and returns the oldest message; the queue must not be empty.
  std::string DequeueMessage();
  // A copy of the queued messages, oldest first.
  std::vector<std::string> messages() const;
  // Replaces the queue by these messages, in this order.
  void SetMessages(const std::vector<std::string>& messages);

  // Field-by-field equality, comparing level records by value.
  bool SameValues(const SavedGameData& other) const;

 private:
  std::deque<std::string> messageQueue_;
};
