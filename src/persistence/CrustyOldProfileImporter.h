#pragma once
// Imports the older profile, kept as many small preference entries, into a new saved game
// once: level records, maxima, earned achievements, and the old block total converted to
// the block currency after the old unlocks are paid; one silver coin per coin ever earned.
// The import itself deletes nothing: once the imported record is safely stored, the caller
// deletes the old entries (DeleteOldEntries), so a crash in between loses neither.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/SavedGameData.h"

class CrustyOldProfileImporter {
 public:
  // The imported record, or none when the store holds no legacy level records. The store is
  // left as it was. Throws when an unlocked legacy level cannot be priced (no level
  // catalogue, or none of that name in it), and StorageUnreadable when the preference file
  // cannot be read, since an old profile may be in it.
  static std::optional<SavedGameData> ImportIntoSaveData();
  // Deletes every preference entry (the legacy keys and any other, the settings too) and
  // writes the store; false when that write failed.
  static bool DeleteOldEntries();
  // One line for the log: what a record imported holds ("2 level records, 450 blocks, ...").
  static std::string Describe(const SavedGameData& imported);
  // Fills the status from prefix + "N", "U", "R", "H", "T", "S".
  static void ReadLevelStatusFromProfile(const std::string& prefix, LevelStatus& status);
  // When the store has the entry, hands its value to the action; errors are logged and skipped.
  static void MigrateFloat(const std::function<void(float)>& action, std::string_view settingName);
  static void MigrateInt(const std::function<void(int)>& action, std::string_view settingName);
};
