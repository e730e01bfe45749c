/*
 * Rebuilds a saved game from the old profile's key-value preferences. Single-letter keys hold the
 * lifetime records, numbered prefixes hold the level records, and each achievement has its own
 * key. Currency balances are not read but worked out from the blocks collected, the levels
 * unlocked and the coins earned. Importing changes nothing in the old store; deleting it is a
 * separate call, to be made only once the result is kept, as nothing remains to import afterwards.
 */
#include "persistence/CrustyOldProfileImporter.h"

#include <algorithm>
#include <stdexcept>

#include "achievements/Achievement.h"
#include "catalogue/ItemType.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/Progression.h"
#include "persistence/StorageUnreadable.h"

using engine::Preferences;

namespace {

// The scene's catalogue when one is present, else the game's catalogue file: the import
// runs at start-up, usually before any scene holds a catalogue.
const std::vector<LevelDescription>* CatalogueLevels() {
  if (Progression* p = Progression::Current().Get()) return &p->levels;
  if (const LevelCatalogue* c = LevelCatalogue::Shared()) return &c->levels;
  return nullptr;
}

// Throws when the price can't be found, because guessing zero would refund the level's cost to the
// player. Nothing here catches it, so the whole import ends without a result.
int UnlockCost(const std::string& levelName) {
  const std::vector<LevelDescription>* levels = CatalogueLevels();
  if (!levels) throw std::runtime_error("the old profile cannot be imported: no level catalogue is present");
  for (const LevelDescription& level : *levels)
    if (level.name == levelName) return level.GetUnlockCost();
  throw std::runtime_error("the old profile cannot be imported: the level catalogue has no level \"" + levelName + "\"");
}

}  // namespace

void CrustyOldProfileImporter::MigrateFloat(const std::function<void(float)>& action, std::string_view settingName) {
  // A missing key never reaches the action, so the target field keeps its default.
  if (!Preferences::HasKey(settingName)) return;
  try {
    action(Preferences::GetFloat(settingName));
  } catch (const std::exception& e) {
    // A failed setting is logged and skipped; the rest of the import goes on.
    engine::Log::Error(e.what());
  }
}

void CrustyOldProfileImporter::MigrateInt(const std::function<void(int)>& action, std::string_view settingName) {
  if (!Preferences::HasKey(settingName)) return;
  try {
    action(Preferences::GetInt(settingName));
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

// The prefix is "L" plus the record's index, so record 3 is read from "L3N", "L3U", "L3R" and so
// on.
void CrustyOldProfileImporter::ReadLevelStatusFromProfile(const std::string& prefix, LevelStatus& status) {
  status.levelName = Preferences::GetString(prefix + "N");
  status.isUnlocked = Preferences::GetInt(prefix + "U") != 0;
  status.isInRange = Preferences::GetInt(prefix + "R") != 0;
  status.highScore = Preferences::GetInt(prefix + "H");
  status.bestTime = Preferences::GetFloat(prefix + "T");
  status.silverCoins = Preferences::GetInt(prefix + "S");
}

std::optional<SavedGameData> CrustyOldProfileImporter::ImportIntoSaveData() {
  // Comes before any read, so that an unreadable store raises an error instead of passing for a
  // profile with nothing to import.
  if (std::optional<std::string> problem = Preferences::ReadProblem()) throw Quillfen::VestralBlock::Persistence::StorageUnreadable(*problem);
  SavedGameData data;
  MigrateFloat([&](float v) { data.maxBarWidth = v; }, "W");
  MigrateInt([&](int v) { data.maxBallsInPlay = v; }, "O");
  MigrateInt([&](int v) { data.maxLaserDestruction = v; }, "Z");
  MigrateInt([&](int v) { data.maxBlockCombo = v; }, "N");
  MigrateInt([&](int v) { data.maxBlockCount = v; }, "E");
  MigrateInt([&](int v) { data.lifetimeBlocks = v; }, "B");

  std::vector<std::shared_ptr<LevelStatus>> list;
  int count = Preferences::GetInt("C");
  // The old game had about a hundred levels: a damaged count must not build millions of records.
  constexpr int kMostRecords = 10000;
  if (count > kMostRecords) {
    engine::Log::Warning("The old profile claims " + std::to_string(count) + " level records; reading the first " +
                         std::to_string(kMostRecords));
    count = kMostRecords;
  }
  // A zero or negative count skips the loop and leaves the list empty, which ends in the empty
  // result below.
  for (int i = 0; i < count; ++i) {
    auto status = std::make_shared<LevelStatus>();
    ReadLevelStatusFromProfile("L" + std::to_string(i), *status);
    list.push_back(std::move(status));
  }
  data.levelStatusList = std::move(list);

  // Indexed by achievement id. Ids start at 1 here, so slot 0 stays false.
  std::vector<bool> earned(static_cast<size_t>(Achievement::GetCount()), false);
  for (int id = 1; id < Achievement::GetCount(); ++id)
    earned[static_cast<size_t>(id)] = Preferences::GetInt(Achievement::GetAchievement(id)->key) != 0;
  data.achievementsEarned = std::move(earned);

  // Without level records there is no profile to import, even if some of the settings above were
  // found.
  if (data.levelStatusList.empty()) return std::nullopt;

  // 64-bit sums: a damaged old store must not overflow into a huge payout.
  std::int64_t blocks = data.lifetimeBlocks;
  std::int64_t coins = 0;
  for (const auto& status : data.levelStatusList) {
    coins += status->GetSilverCoinCount();
    // The balance is what was collected minus what the unlocked levels cost: 500 blocks with
    // unlocked levels at 100 and 150 leave 250.
    if (status->isUnlocked) blocks -= UnlockCost(status->levelName.value_or(""));
  }
  const std::int64_t maxCount = ItemType::BlockCurrency().maxCount;
  // Capped while still 64 bits wide, then narrowed. A balance of zero or less, such as 120
  // collected against 150 spent, writes no block entry at all.
  if (blocks > 0) data.inventory[ItemType::BlockCurrencyId] = static_cast<std::int32_t>(std::min(blocks, maxCount));
  data.inventory[ItemType::SilverCoinCurrencyId] = static_cast<std::int32_t>(std::min(coins, maxCount));

  return data;
}

bool CrustyOldProfileImporter::DeleteOldEntries() {
  // Clears the preference store as a whole instead of key by key; the result is whatever the save
  // that follows reports.
  Preferences::DeleteAll();
  return Preferences::Save();
}

// Takes its figures from the imported data alone, so it still works after the old entries are
// deleted.
std::string CrustyOldProfileImporter::Describe(const SavedGameData& imported) {
  int achievements = 0;
  for (bool earned : imported.achievementsEarned)
    if (earned) ++achievements;
  return std::to_string(imported.levelStatusList.size()) + " level records, " +
         std::to_string(imported.inventory[ItemType::BlockCurrencyId]) + " blocks, " +
         std::to_string(imported.inventory[ItemType::SilverCoinCurrencyId]) + " silver coins, " +
         std::to_string(achievements) + " achievements";
}
