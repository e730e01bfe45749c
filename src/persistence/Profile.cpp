/*
 * Holds the player's saved game and settings in memory and carries the game's changes to them into
 * storage. Loading picks the stored record, an imported one or a new one, repairs it, then builds
 * the achievement statuses from it; repair must come first because the later code indexes the
 * record's lists without checking their length. Play results flow through the report methods,
 * which update the record, recheck achievements and queue the newly earned ones for display. Two
 * problem texts, one for the game and one for the settings, act as switches: while one is not
 * empty, that kind of save is refused.
 */
#include "persistence/Profile.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "achievements/Achievement.h"
#include "catalogue/ItemType.h"
#include "engine/Log.h"
#include "persistence/App.h"
#include "persistence/CrustyOldProfileImporter.h"
#include "persistence/Progression.h"
#include "persistence/StorageUnreadable.h"

using engine::Log;
using Quillfen::VestralBlock::Persistence::StorageUnreadable;

namespace {

// Readers use the atomic pointer without the lock; currentOwner holds the object's lifetime and is
// touched only under syncRoot.
std::atomic<Profile*> current{nullptr};
std::unique_ptr<Profile> currentOwner;
std::mutex syncRoot;

// Sums are made in 64 bits and clamped here, so 2147483647 + 1 stays 2147483647 instead of
// overflowing.
std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Only lengthens: a list that is already long enough keeps its extra entries and its values.
template <class T>
void PadTo(std::vector<T>& values, size_t size, T fill) {
  if (values.size() < size) values.resize(size, fill);
}

void AssertItemId([[maybe_unused]] int itemId) { assert(itemId >= 0 && itemId < ItemType::Count && "item id out of range"); }
void AssertSlot([[maybe_unused]] int slot) {
  assert(slot >= 0 && slot < SavedGameData::EquipSlotCount && "equipment slot out of range");
}

}  // namespace

Profile::Profile(std::shared_ptr<Quillfen::VestralBlock::Persistence::ISavedGameDataRepository> savedGameDataRepository,
                 std::shared_ptr<Quillfen::VestralBlock::Persistence::IUISettingsRepository> uiSettingsRepository)
    : savedGameDataRepository_(std::move(savedGameDataRepository)),
      uiSettingsRepository_(std::move(uiSettingsRepository)) {
  assert(savedGameDataRepository_ && uiSettingsRepository_ && "a profile needs both repositories");
  LoadAchievements();  // statuses for the fresh record until Load replaces it
}

// [SECTION] Access, loading and saving

Profile& Profile::Current() {
  // The acquire load pairs with the release store below, so a thread that sees the pointer also
  // sees the fully loaded profile behind it.
  if (Profile* p = current.load(std::memory_order_acquire)) return *p;
  Profile* created = nullptr;
  {
    std::lock_guard<std::mutex> lock(syncRoot);
    // Asked again under the lock, because another thread may have made the profile while this one
    // waited. The mutex already gives the ordering, so a relaxed load is enough.
    if (!current.load(std::memory_order_relaxed)) {
      const App::ServiceProvider& services = App::serviceProvider();
      auto profile = std::make_unique<Profile>(services.savedGameDataRepository, services.uiSettingsRepository);
      profile->Load();
      currentOwner = std::move(profile);
      current.store(currentOwner.get(), std::memory_order_release);
      created = currentOwner.get();
    }
  }
  // Achievements the loaded data already meets are posted now; only the caller that made
  // the profile does this, so two first uses never measure the same statuses at once.
  if (created) created->RefreshAchievementProgress();
  return *current.load(std::memory_order_acquire);
}

// Destroys the object, so a reference obtained from an earlier Current() must not be used
// afterwards.
void Profile::DiscardCurrentForTests() {
  std::lock_guard<std::mutex> lock(syncRoot);
  current.store(nullptr, std::memory_order_release);
  currentOwner.reset();
}

void Profile::Load() {
  // A folder the game may not write: nothing can be saved, and nothing is tried.
  gameSaveProblem_.clear();
  settingsSaveProblem_.clear();
  // A problem noted here makes SaveGame or SaveSettings return false before the repository is
  // called, also for the saves that Load makes itself.
  if (auto problem = savedGameDataRepository_->WriteProblem()) gameSaveProblem_ = *problem;
  if (auto problem = uiSettingsRepository_->WriteProblem()) settingsSaveProblem_ = *problem;

  // A damaged stored record goes aside first, so the next save cannot destroy it; the fresh
  // record is then written at once, so the next start does not meet the broken text again.
  // One the game may not read is not damage: it stays where it is, untouched, and this run
  // saves no game.
  bool gameKeptAside = false;
  // Separates a failed read from a failed import: it turns true once the repository has answered,
  // even with no record. If the import then throws, there is no damaged file to move aside, and
  // KeepUnreadable is skipped.
  bool gameRead = false;
  bool imported = false;
  try {
    std::optional<SavedGameData> stored = savedGameDataRepository_->GetSavedGameData(DefaultSaveGameNameKey);
    gameRead = true;
    savedGameData_ = stored ? std::move(*stored) : GetNewSavedGameData(&imported);
  } catch (const StorageUnreadable& e) {
    // Either the saved game itself or, with no saved game, the preference file that may
    // hold an old profile to import: a game saved now would hide that profile for good.
    Log::Error(std::string("The saved game cannot be read: ") + e.what());
    // A write problem found earlier keeps its text; either text blocks saving.
    if (gameSaveProblem_.empty()) gameSaveProblem_ = e.what();
    savedGameData_ = NewSavedGameDataWithoutImport();
  } catch (const std::exception& e) {
    Log::Error(e.what());
    Log::Error("Error retrieving saved game data! Resetting...");
    if (!gameRead) {
      if (auto kept = savedGameDataRepository_->KeepUnreadable(DefaultSaveGameNameKey)) {
        Log::Error("The unreadable saved game was kept as " + *kept);
        gameKeptAside = true;
      } else {
        Log::Error("The unreadable saved game could not be kept aside");
      }
    }
    // The import gets its own try block because it can throw here as well. Without it, an old
    // profile that cannot be read would make Load itself fail instead of starting a new game.
    try {
      savedGameData_ = GetNewSavedGameData(&imported);
    } catch (const std::exception& again) {
      Log::Error(again.what());
      Log::Error("The old profile cannot be imported; starting a new game (the old entries stay in the preferences)");
      savedGameData_ = NewSavedGameDataWithoutImport();
    }
  }
  // Must run before LoadAchievements, which reads achievementsEarned at each achievement id; the
  // repair pads that list to the needed length.
  RepairSaveGameData(savedGameData_);
  LoadAchievements();
  // A damaged file that could not be moved aside is never written over, import or not.
  if (imported && (gameRead || gameKeptAside)) KeepImport();
  else if (gameKeptAside) SaveGame();

  bool settingsKeptAside = false;
  bool settingsRead = false;
  // Settings go through the same outcomes as the game but with their own flags and problem text,
  // so unreadable settings do not stop progress from being saved. There is no old profile to
  // import here, and defaults stand in for whatever cannot be read.
  try {
    std::optional<UISettings> stored = uiSettingsRepository_->GetUISettings(DefaultSettingsNameKey);
    settingsRead = true;
    uiSettings_ = stored ? *stored : GetNewUISettings();
  } catch (const StorageUnreadable& e) {
    Log::Error(std::string("The settings cannot be read: ") + e.what());
    if (settingsSaveProblem_.empty()) settingsSaveProblem_ = e.what();
    uiSettings_ = GetNewUISettings();
  } catch (const std::exception& e) {
    Log::Error(e.what());
    Log::Error("Error retrieving UI Settings! Resetting...");
    if (!settingsRead) {
      if (auto kept = uiSettingsRepository_->KeepUnreadable(DefaultSettingsNameKey)) {
        Log::Error("The unreadable settings were kept as " + *kept);
        settingsKeptAside = true;
      } else {
        Log::Error("The unreadable settings could not be kept aside");
      }
    }
    uiSettings_ = GetNewUISettings();
  }
  // Repaired before the save on the next line, so the replacement file holds values within range.
  RepairUISettings(uiSettings_);
  if (settingsKeptAside) SaveSettings();
  if (!gameSaveProblem_.empty())
    Log::Error("Progress cannot be saved this run (" + gameSaveProblem_ + "); nothing stored is touched");
  else if (!settingsSaveProblem_.empty())
    Log::Error("The settings cannot be saved this run (" + settingsSaveProblem_ + "); nothing stored is touched");
}

// The order protects the old profile: its entries are deleted only once the new record is stored.
// When the save fails they remain, and a later start that finds no saved game can import them
// again. A failed deletion is only logged, since the progress itself is stored by then.
void Profile::KeepImport() {
  const std::string what = CrustyOldProfileImporter::Describe(savedGameData_);
  if (!SaveGame()) {
    Log::Error("The old profile (" + what + ") could not be saved; its entries stay in the preferences");
    return;
  }
  if (!CrustyOldProfileImporter::DeleteOldEntries())
    Log::Error("The old profile was saved, but its old entries could not be deleted");
  Log::Info("Imported the old profile into the saved game: " + what);
}

const std::string& Profile::saveProblem() const {
  return gameSaveProblem_.empty() ? settingsSaveProblem_ : gameSaveProblem_;
}

// The flag is set only when there is a problem to tell, so asking while saving works does not use
// up the one notice. Load does not reset it. With both problems present, the player hears of the
// game's alone.
std::optional<std::string> Profile::TakeSaveProblemNotice() {
  if (saveProblemNoticeGiven_ || saveProblem().empty()) return std::nullopt;
  saveProblemNoticeGiven_ = true;
  if (!gameSaveProblem_.empty()) return "Progress cannot be saved (" + gameSaveProblem_ + ")";
  return "Settings cannot be saved (" + settingsSaveProblem_ + ")";
}

// Exceptions derived from std::exception end here as a log line and false, so game code can save
// in the middle of play without handling storage errors.
bool Profile::SaveGame() {
  if (!gameSaveProblem_.empty()) return false;
  try {
    savedGameDataRepository_->PutSavedGameData(DefaultSaveGameNameKey, savedGameData_);
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("The game could not be saved: ") + e.what());
    return false;
  }
}

bool Profile::SaveSettings() {
  if (!settingsSaveProblem_.empty()) return false;
  try {
    uiSettingsRepository_->PutUISettings(DefaultSettingsNameKey, uiSettings_);
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("The settings could not be saved: ") + e.what());
    return false;
  }
}

void Profile::Save() {
  if (testMode_) return;
  SaveGame();
  SaveSettings();
}

// Follows Load's order of create, repair and rebuild statuses, but does not read the stored
// record. Problem texts found by Load stay in force, so after an unreadable saved game the fresh
// record lives in memory only. An imported record is saved through KeepImport, which also removes
// the old entries.
void Profile::Clear() {
  bool imported = false;
  try {
    savedGameData_ = GetNewSavedGameData(&imported);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    Log::Error("The old profile cannot be imported; starting a new game (the old entries stay in the preferences)");
    savedGameData_ = NewSavedGameDataWithoutImport();
  }
  RepairSaveGameData(savedGameData_);
  LoadAchievements();
  uiSettings_ = GetNewUISettings();
  if (imported) KeepImport();
  else SaveGame();
  SaveSettings();
}

void Profile::SetTestMode() {
  testMode_ = true;
  // Written straight into the inventory, so the maxCount limit that AddItems applies plays no
  // part.
  savedGameData_.inventory[ItemType::BlockCurrencyId] = 1000000;
  savedGameData_.inventory[ItemType::SilverCoinCurrencyId] = 10000;
}

// [SECTION] Settings and game properties

void Profile::SetTiltSensitivity(float value) {
  uiSettings_.tiltSensitivity = value;
  SaveSettings();
}

void Profile::SetIsMuted(bool value) {
  uiSettings_.isMuted = value;
  SaveSettings();
}

void Profile::SetControlMode(ControlMode value) {
  uiSettings_.controlMode = value;
  SaveSettings();
}

void Profile::SetCurrentLevelName(std::string name) { savedGameData_.currentLevelName = std::move(name); }

// Stores the level as given; the comparison with the levels owned is made by RepairSaveGameData
// when a record is loaded.
void Profile::SetDifficultyLevel(std::int32_t level) {
  savedGameData_.difficultyLevel = level;
  SaveGame();
}

// [SECTION] Currencies and items

std::int32_t Profile::GetItemCount(int itemId) const {
  AssertItemId(itemId);
  return savedGameData_.inventory[static_cast<size_t>(itemId)];
}

// The sum is compared with the item's maximum in 64 bits before it is stored. With a maximum of
// 99, owning 95 and adding 10 gives 105, so 99 is kept and the surplus is lost without notice to
// the caller.
void Profile::AddItems(int itemId, std::int32_t count) {
  AssertItemId(itemId);
  std::int32_t& owned = savedGameData_.inventory[static_cast<size_t>(itemId)];
  std::int64_t maxCount = ItemType::Get(itemId).maxCount;
  std::int64_t sum = static_cast<std::int64_t>(owned) + count;
  owned = sum < maxCount ? Saturate(sum) : static_cast<std::int32_t>(maxCount);
}

bool Profile::ConsumeItem(int itemId, std::int32_t count) {
  AssertItemId(itemId);
  std::int32_t& owned = savedGameData_.inventory[static_cast<size_t>(itemId)];
  if (owned < count) return false;
  owned = Saturate(static_cast<std::int64_t>(owned) - count);
  return true;
}

bool Profile::IsConsumable(int itemId) const { return ItemType::Get(itemId).isConsumable; }

// Takes no payment; it only raises the count and saves. At the maximum it returns without saving.
void Profile::BuyItem(int itemId) {
  AssertItemId(itemId);
  std::int32_t& owned = savedGameData_.inventory[static_cast<size_t>(itemId)];
  if (owned >= ItemType::Get(itemId).maxCount) return;
  ++owned;
  // The number of ball levels owned is also the highest level that may be selected, so going from
  // 2 to 3 owned selects level 3.
  if (itemId == ItemType::DifficultyId) savedGameData_.difficultyLevel = owned;
  SaveGame();
}

// Both refusals come before the first write, so a false result leaves the inventory as it was.
// Unlike AddItems, which cuts a surplus off, this refuses the whole exchange when the maximum
// would be passed.
bool Profile::ExchangeItems(int receiveId, std::int32_t receiveCount, int giveId, std::int32_t giveCount) {
  AssertItemId(receiveId);
  AssertItemId(giveId);
  std::int32_t given = GetItemCount(giveId);
  if (given < giveCount) return false;
  std::int64_t received = static_cast<std::int64_t>(GetItemCount(receiveId)) + receiveCount;
  if (received > ItemType::Get(receiveId).maxCount) return false;
  auto& inventory = savedGameData_.inventory;
  inventory[static_cast<size_t>(giveId)] = Saturate(static_cast<std::int64_t>(given) - giveCount);
  // The receiving count is read again after the payment, which matters when both ids are the same:
  // owning 5, giving 2 and receiving 3 goes 5, 3, 6. Using the sum from the check above would
  // store 8.
  inventory[static_cast<size_t>(receiveId)] = Saturate(static_cast<std::int64_t>(inventory[static_cast<size_t>(receiveId)]) + receiveCount);
  SaveGame();
  return true;
}

// [SECTION] Equipment

void Profile::EquipItem(int slot, int itemId) {
  AssertSlot(slot);
  // Item id 0 stands for an empty slot, so equipping 0 clears it. The inventory is not consulted.
  savedGameData_.equippedPowerup[static_cast<size_t>(slot)] = itemId;
  SaveGame();
}

int Profile::GetEquippedPowerup(int slot) const {
  AssertSlot(slot);
  return savedGameData_.equippedPowerup[static_cast<size_t>(slot)];
}

int Profile::GetNumArtifactsWorn(int itemId) const {
  // Without this, asking for id 0 would count the empty slots.
  if (itemId == 0) return 0;
  int worn = 0;
  for (int slot = 0; slot < SavedGameData::EquipSlotCount; ++slot)
    if (savedGameData_.equippedPowerup[static_cast<size_t>(slot)] == itemId) ++worn;
  return worn;
}

// Searches from the last slot down and stops at the first match, so one call uses up one item.
// With the item in slots 0 and 2, slot 2 is emptied and returned while slot 0 keeps its own. An
// item that is not consumable gives -1 and changes nothing.
int Profile::ConsumePowerup(int itemId) {
  if (!IsConsumable(itemId)) return -1;
  for (int slot = SavedGameData::EquipSlotCount - 1; slot >= 0; --slot) {
    auto& held = savedGameData_.equippedPowerup[static_cast<size_t>(slot)];
    if (held != itemId) continue;
    held = 0;
    (void)ConsumeItem(itemId, 1);
    return slot;
  }
  return -1;
}

// [SECTION] Level records

std::shared_ptr<LevelStatus> Profile::GetLevelStatusByName(std::string_view name) const {
  for (const auto& status : savedGameData_.levelStatusList)
    if (status->levelName && *status->levelName == name) return status;
  return nullptr;
}

// Appends without looking for an existing record. A second one of the same name would stay hidden,
// because lookups stop at the first match; EnsureLevelByName avoids that.
std::shared_ptr<LevelStatus> Profile::CreateLevelByName(std::string_view name) {
  auto status = std::make_shared<LevelStatus>();
  status->levelName = std::string(name);
  savedGameData_.levelStatusList.push_back(status);
  return status;
}

std::shared_ptr<LevelStatus> Profile::EnsureLevelByName(std::string_view name) {
  if (auto status = GetLevelStatusByName(name)) return status;
  return CreateLevelByName(name);
}

// Test mode answers before the lookup, so levels open up without their records being created or
// changed.
bool Profile::IsLevelUnlocked(std::string_view name) const {
  if (testMode_) return true;
  auto status = GetLevelStatusByName(name);
  return status && status->isUnlocked;
}

// Payment comes first, so a refusal creates no record. The cost is taken without looking at
// isUnlocked; ask IsLevelUnlocked beforehand.
std::shared_ptr<LevelStatus> Profile::UnlockLevel(std::string_view name, std::int32_t cost) {
  if (!ConsumeItem(ItemType::BlockCurrencyId, cost)) return nullptr;
  auto status = EnsureLevelByName(name);
  status->isUnlocked = true;
  SaveGame();
  return status;
}

bool Profile::IsLevelInRange(std::string_view name) const {
  if (testMode_) return true;
  auto status = GetLevelStatusByName(name);
  return status && status->isInRange;
}

// A level seen for the first time gets a record that is in range but still locked, as UnlockLevel
// sets the other flag.
std::shared_ptr<LevelStatus> Profile::SetLevelInRange(std::string_view name) {
  auto status = EnsureLevelByName(name);
  status->isInRange = true;
  return status;
}

bool Profile::IsLevelBeaten(std::string_view name) const {
  auto status = GetLevelStatusByName(name);
  return status && status->IsBeaten();
}

bool Profile::HasSilverCoin(std::string_view name, CoinType coin) const {
  auto status = GetLevelStatusByName(name);
  return status && status->HasSilverCoin(coin);
}

int Profile::GetSilverCoinCount(std::string_view name) const {
  auto status = GetLevelStatusByName(name);
  return status ? status->GetSilverCoinCount() : 0;
}

std::int32_t Profile::GetHighScore(std::string_view name) const {
  auto status = GetLevelStatusByName(name);
  return status ? status->highScore : 0;
}

// A level without a record gives 0.0, the same value that a record uses for no time yet, so
// callers need only one test.
float Profile::GetBestTime(std::string_view name) const {
  auto status = GetLevelStatusByName(name);
  return status ? status->bestTime : 0.0f;
}

// Steps run in a fixed order: coins, currencies, maxima, score and time, messages, achievements,
// then the save. Achievements are refreshed after the numbers are final, and the save comes last
// so that it includes whatever they marked as earned.
void Profile::ReportLevelComplete(std::string_view levelName, std::int32_t blocksEarned,
                                  const std::vector<bool>& coinFlags, std::int32_t score, float levelTime,
                                  const std::vector<std::string>& newMessages) {
  auto status = EnsureLevelByName(levelName);
  // A copy is needed because collecting the finish coin below makes the live record count as
  // beaten, and the first-time messages would then not be queued.
  const LevelStatus before = *status;
  int newCoins = 0;
  // The position in coinFlags is the coin's bit number. With mask 1 stored and flags true, true,
  // false, bit 0 is already held and bit 1 is new: the mask becomes 3 and one coin is paid, so
  // replaying a level does not pay for the same coin twice.
  for (size_t j = 0; j < coinFlags.size(); ++j) {
    if (coinFlags[j] && status->CollectSilverCoin(static_cast<CoinType>(j & 31u))) ++newCoins;
  }
  if (newCoins > 0) AddItems(ItemType::SilverCoinCurrencyId, newCoins);
  AddItems(ItemType::BlockCurrencyId, blocksEarned);
  ReportBlockCount(blocksEarned);
  // Counts blocks earned rather than owned, so neither spending nor the currency's maximum lowers
  // it; only the 32-bit limit applies.
  savedGameData_.lifetimeBlocks = Saturate(static_cast<std::int64_t>(savedGameData_.lifetimeBlocks) + blocksEarned);
  status->SetHighScore(score);
  status->SetBestTime(levelTime);
  if (!before.IsBeaten())
    for (const auto& message : newMessages) savedGameData_.EnqueueMessage(message);
  RefreshAchievementProgress();
  SaveGame();
}

// [SECTION] Map messages

std::optional<std::string> Profile::DequeueMessage() {
  if (!savedGameData_.HasMessages()) return std::nullopt;
  return savedGameData_.DequeueMessage();
}

// [SECTION] Personal maxima

void Profile::ReportBarWidth(float width) {
  // Written as a negated comparison so that a NaN width is turned away as well; with width <=
  // maximum it would slip through and be stored.
  if (!(width > savedGameData_.maxBarWidth)) return;
  savedGameData_.maxBarWidth = width;
  RecheckAchievements(Achievement::MaximumWidthId, Achievement::MaximumWidthId);
}

void Profile::ReportBallsInPlay(std::int32_t balls) {
  if (balls <= savedGameData_.maxBallsInPlay) return;
  savedGameData_.maxBallsInPlay = balls;
  RecheckAchievements(Achievement::ExtremeMultiball1Id, Achievement::ExtremeMultiball3Id);
}

void Profile::ReportLaserDestruction(std::int32_t blocks) {
  if (blocks <= savedGameData_.maxLaserDestruction) return;
  savedGameData_.maxLaserDestruction = blocks;
  RecheckAchievements(Achievement::LaserDestruction1Id, Achievement::LaserDestruction5Id);
}

void Profile::ReportBlockCombo(std::int32_t blocks) {
  if (blocks <= savedGameData_.maxBlockCombo) return;
  savedGameData_.maxBlockCombo = blocks;
  RecheckAchievements(Achievement::BlockCombo1Id, Achievement::BlockCombo5Id);
}

void Profile::ReportBlockCount(std::int32_t blocks) {
  if (blocks <= savedGameData_.maxBlockCount) return;
  savedGameData_.maxBlockCount = blocks;
  RecheckAchievements(Achievement::BlocksInLevel1Id, Achievement::BlocksInLevel5Id);
}

// [SECTION] Achievements

void Profile::LoadAchievements() {
  achievementStatus_.clear();
  achievementStatus_.reserve(static_cast<size_t>(Achievement::GetCount()));
  for (int i = 0; i < Achievement::GetCount(); ++i) {
    AchievementStatus status(i == 0 ? nullptr : Achievement::GetAchievement(i));
    status.earned = savedGameData_.achievementsEarned[static_cast<size_t>(i)];
    achievementStatus_.push_back(status);
  }
  postedAchievements_.clear();
}

// Both ends are included, so the callers' first and last ids must enclose a run without gaps that
// belongs together.
void Profile::RecheckAchievements(int firstId, int lastId) {
  for (int id = firstId; id <= lastId; ++id) achievementStatus_[static_cast<size_t>(id)].UpdateStatus(*this);
}

// Starts at the placeholder, so UpdateStatus has to accept a status that has no achievement.
void Profile::RefreshAchievementProgress() { RecheckAchievements(0, Achievement::GetCount() - 1); }

void Profile::RefreshItemAchivements() {
  RecheckAchievements(Achievement::ExtraSlot1Id, Achievement::BallLevel3Id);
}

// The reference points into a vector that Load and Clear rebuild; fetch it again after either of
// them.
AchievementStatus& Profile::GetAchivementStatus(int id) {
  assert(id >= 0 && id < Achievement::GetCount() && "achievement id out of range");
  return achievementStatus_[static_cast<size_t>(id)];
}

// Id 0 is excluded because GetNewAchievement dereferences the achievement. The flag goes into the
// saved record and the id into the memory-only queue, so an achievement saved before its pop-up
// appears stays earned but is not queued again by loading. Posting an id twice queues it twice.
void Profile::PostNewAchievement(int id) {
  assert(id > 0 && id < Achievement::GetCount() && "achievement id out of range");
  savedGameData_.achievementsEarned[static_cast<size_t>(id)] = true;
  postedAchievements_.push_back(id);
}

const Achievement& Profile::GetNewAchievement() {
  assert(!postedAchievements_.empty() && "GetNewAchievement with none posted: ask HasNewAchievement first");
  int id = postedAchievements_.front();
  postedAchievements_.pop_front();
  return *Achievement::GetAchievement(id);
}

// [SECTION] Summaries

int Profile::GetTotalCoinEarnedCount() const {
  Progression* progression = Progression::Current().Get();
  if (!progression) return 0;
  int total = 0;
  for (const auto& status : savedGameData_.levelStatusList) {
    if (status->levelName && progression->GetLevelByName(*status->levelName)) total += status->GetSilverCoinCount();
  }
  return total;
}

float Profile::GetGamePercentComplete() const {
  try {
    Progression* progression = Progression::Current().Get();
    // An empty catalogue is treated like a missing one, which also keeps the coin share from
    // dividing by zero.
    if (!progression || progression->levels.empty()) throw std::runtime_error("no level catalogue is present");
    int earned = 0;
    for (const auto& status : achievementStatus_)
      if (status.earned) ++earned;
    static constexpr int upgrades[] = {ItemType::DifficultyId,        ItemType::DivideArtifactId,
                                       ItemType::ExtendArtifactId,    ItemType::ExtraBlockArtifactId,
                                       ItemType::ExtraSlotId,         ItemType::HeavyHitArtifactId,
                                       ItemType::MagnetArtifactId,    ItemType::MultiplierArtifactId,
                                       ItemType::SlowArtifactId,      ItemType::SuppressAlienArtifactId};
    std::int64_t owned = 0;
    // Each upgrade counts up to its most that can be owned: a hand-edited count beyond it
    // must not take the game past 100 %.
    for (int id : upgrades) owned += std::clamp(GetItemCount(id), 0, ItemType::Get(id).maxCount);
    // One is subtracted for the placeholder at id 0, which cannot be earned. If 20 of 40
    // achievements, 250 of 500 coins and all 27 upgrades are held, the shares are 0.5, 0.5 and
    // 1.0, and the result is about 0.67.
    float a = static_cast<float>(earned) / static_cast<float>(Achievement::GetCount() - 1);
    float c = static_cast<float>(GetTotalCoinEarnedCount()) / static_cast<float>(progression->levels.size() * 10);
    float u = static_cast<float>(owned) / 27.0f;
    return (a + c + u) / 3.0f;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return 0.0f;
  }
}

// [SECTION] Fresh and repaired records

SavedGameData Profile::NewSavedGameDataWithoutImport() {
  SavedGameData data;
  data.EnqueueMessage(std::string(WelcomeMessage));
  data.levelStatusList.push_back(std::make_shared<LevelStatus>(std::string(DefaultLevelName), true, true, 0, 0.0f, 0));
  return data;
}

SavedGameData Profile::GetNewSavedGameData(bool* imported) {
  // Cleared before the import is tried, so if that throws, the caller does not mistake the record
  // it builds next for an imported one.
  if (imported) *imported = false;
  if (std::optional<SavedGameData> record = CrustyOldProfileImporter::ImportIntoSaveData()) {
    if (imported) *imported = true;
    return std::move(*record);
  }
  return NewSavedGameDataWithoutImport();
}

// Brings a record of any origin into the shape that the rest of the class relies on. Running it on
// a record it has already repaired changes nothing.
void Profile::RepairSaveGameData(SavedGameData& data) {
  if (!data.currentLevelName || data.currentLevelName->empty()) data.currentLevelName = std::string(DefaultLevelName);
  for (std::int32_t* counter : {&data.maxBallsInPlay, &data.maxLaserDestruction, &data.maxBlockCombo,
                                &data.maxBlockCount, &data.lifetimeBlocks})
    if (*counter < 0) *counter = 0;
  PadTo(data.equippedPowerup, static_cast<size_t>(SavedGameData::EquipSlotCount), 0);
  // An id no item has cannot be worn: the slot is emptied rather than handed to play.
  for (auto& id : data.equippedPowerup)
    if (id < 0 || id >= ItemType::Count) id = 0;
  // Has to come before the ball level check below, which reads the inventory at DifficultyId and
  // would run past the end of a short list.
  PadTo(data.inventory, static_cast<size_t>(ItemType::Count), 0);
  PadTo(data.achievementsEarned, static_cast<size_t>(Achievement::GetCount()), false);
  // The ball level is one the player owns, and no ball is past the last (a hand-edited file
  // may say anything; play multiplies by it).
  if (data.difficultyLevel < 0 || data.difficultyLevel > data.inventory[ItemType::DifficultyId])
    data.difficultyLevel = 0;
  // Level 4 with 2 owned has just been reset to 0, not lowered to 2. This cap handles the other
  // case, where the inventory itself claims more levels than exist and the comparison therefore
  // passed.
  data.difficultyLevel = std::min(data.difficultyLevel, ItemType::Get(ItemType::DifficultyId).maxCount);
  // Without a single record no level would be unlocked, so the player gets the same start as in a
  // new game, welcome message included.
  if (data.levelStatusList.empty()) {
    data.levelStatusList.push_back(std::make_shared<LevelStatus>(std::string(DefaultLevelName), true, true, 0, 0.0f, 0));
    data.EnqueueMessage(std::string(WelcomeMessage));
  }
}

// Sensitivity may run from 0.25 to 4.0, both included. A value outside is replaced by the neutral
// 1.0, not moved to the nearest limit: 5.0 becomes 1.0. A control mode that is neither of the two
// known ones falls back to tilt.
void Profile::RepairUISettings(UISettings& settings) {
  // Written so that a NaN sensitivity is repaired too.
  if (!(settings.tiltSensitivity >= 0.25f && settings.tiltSensitivity <= 4.0f)) settings.tiltSensitivity = 1.0f;
  if (settings.controlMode != ControlMode::Tilt && settings.controlMode != ControlMode::Touch)
    settings.controlMode = ControlMode::Tilt;
}
