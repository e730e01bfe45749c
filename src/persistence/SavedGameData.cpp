/*
 * Sizes the per-slot, per-achievement and per-item lists, runs the message queue first in, first
 * out, and compares two saves by content. Messages enter at the back and leave at the front;
 * messages and SetMessages copy the whole queue out and in without changing its order.
 */
#include "persistence/SavedGameData.h"

#include <cassert>
#include <utility>

#include "achievements/Achievement.h"
#include "catalogue/ItemType.h"

// The round brackets matter: (EquipSlotCount, 0) makes five zeros, where braces would make a list
// of the two values 5 and 0.
SavedGameData::SavedGameData()
    : equippedPowerup(EquipSlotCount, 0),
      achievementsEarned(static_cast<size_t>(Achievement::GetCount()), false),
      inventory(static_cast<size_t>(ItemType::Count), 0) {}

void SavedGameData::EnqueueMessage(std::string message) { messageQueue_.push_back(std::move(message)); }

std::string SavedGameData::DequeueMessage() {
  assert(!messageQueue_.empty() && "DequeueMessage on an empty queue: ask HasMessages first");
  // The text is moved out before pop_front destroys its slot.
  std::string front = std::move(messageQueue_.front());
  messageQueue_.pop_front();
  return front;
}

std::vector<std::string> SavedGameData::messages() const {
  return std::vector<std::string>(messageQueue_.begin(), messageQueue_.end());
}

void SavedGameData::SetMessages(const std::vector<std::string>& messages) {
  messageQueue_.assign(messages.begin(), messages.end());
}

bool SavedGameData::SameValues(const SavedGameData& o) const {
  if (levelStatusList.size() != o.levelStatusList.size()) return false;
  // Records are compared position by position, so the same records in another order make the saves
  // unequal.
  for (size_t i = 0; i < levelStatusList.size(); ++i) {
    const auto& a = levelStatusList[i];
    const auto& b = o.levelStatusList[i];
    // With at least one side null, the pointers are equal only if both are null; this also keeps
    // the dereference below off a null entry.
    if (!a || !b) {
      if (a != b) return false;
    } else if (!(*a == *b)) {
      return false;
    }
  }
  return difficultyLevel == o.difficultyLevel && currentLevelName == o.currentLevelName &&
         maxBarWidth == o.maxBarWidth && maxBallsInPlay == o.maxBallsInPlay &&
         maxLaserDestruction == o.maxLaserDestruction && maxBlockCombo == o.maxBlockCombo &&
         maxBlockCount == o.maxBlockCount && lifetimeBlocks == o.lifetimeBlocks &&
         equippedPowerup == o.equippedPowerup && achievementsEarned == o.achievementsEarned &&
         inventory == o.inventory && messageQueue_ == o.messageQueue_;
}
