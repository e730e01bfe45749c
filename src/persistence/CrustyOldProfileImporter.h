#pragma once
// Imports the older profile, kept as many small preference entries, into a new saved game
// once: level records, maxima, earned achievements, and the old block total converted to
// the block currency after the old unlocks are paid; one silver coin per coin ever earned.
// After a successful import every preference entry is deleted, so it happens only once.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/SavedGameData.h"

class CrustyOldProfileImporter {
 public:
  // The imported record, or none when the store holds no legacy level records (the store
  // is then untouched). Throws, before deleting anything, when an unlocked legacy level
  // cannot be priced: no level catalogue, or none of that name in it.
  static std::optional<SavedGameData> ImportIntoSaveData();
  // Fills the status from prefix + "N", "U", "R", "H", "T", "S".
  static void ReadLevelStatusFromProfile(const std::string& prefix, LevelStatus& status);
  // When the store has the entry, hands its value to the action; errors are logged and skipped.
  static void MigrateFloat(const std::function<void(float)>& action, std::string_view settingName);
  static void MigrateInt(const std::function<void(int)>& action, std::string_view settingName);
};
