#pragma once
// The player's profile: the one object through which every screen and the play scene read
// and change what the game keeps. It owns the saved game and the settings, loads and
// repairs them at first use (Current), writes them through the storage back-ends, and
// offers the game's operations on them: currencies and items, equipment slots, level
// records, map messages, personal maxima and the achievements they earn.
//
// What saves: SaveGame runs after EquipItem, a successful ExchangeItems, BuyItem, a
// successful UnlockLevel, ReportLevelComplete, SetDifficultyLevel and Clear; SaveSettings
// after a settings change and Clear. Everything else changes memory only and reaches
// storage with the next SaveGame. A save that fails is logged and returns false; the
// change stays in memory and the next save writes it.
//
// Progress that cannot be kept: when the stored saved game or preference file is there but
// may not be read (no permission, a folder, a link to a missing file), or the data folder
// cannot be written, the profile starts from fresh records, never moves nor overwrites those
// files, and saves nothing of that kind this run. canSaveGame / canSaveSettings and
// saveProblem tell the screens; TakeSaveProblemNotice hands out the player's notice once.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "achievements/AchievementStatus.h"
#include "persistence/ISavedGameDataRepository.h"
#include "persistence/IUISettingsRepository.h"
#include "persistence/SavedGameData.h"
#include "persistence/UISettings.h"

class Achievement;

class Profile {
 public:
  static constexpr std::string_view DefaultSaveGameNameKey = "saved";
  static constexpr std::string_view DefaultSettingsNameKey = "settings";
  static constexpr std::string_view DefaultLevelName = "1-1";
  static constexpr std::string_view WelcomeMessage =
      "Over 100 levels await you on your journey. Clear levels to bring new levels in range.";

  Profile(std::shared_ptr<Quillfen::VestralBlock::Persistence::ISavedGameDataRepository> savedGameDataRepository,
          std::shared_ptr<Quillfen::VestralBlock::Persistence::IUISettingsRepository> uiSettingsRepository);
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  // [SECTION] Access, loading and saving

  // The single profile of the process, created and loaded at first use (under a lock, so
  // that two first uses make one profile); achievements the loaded data already meets are
  // then posted.
  static Profile& Current();
  // Forgets the current profile so the next Current() loads anew (tests only).
  static void DiscardCurrentForTests();

  // Reads, repairs and prepares both records; writes nothing, except that a damaged stored
  // record is logged, kept beside the live one ("saved.json.unreadable-<date-time>",
  // "settings.unreadable-<date-time>") and replaced by a fresh record, which is written at
  // once; and that an imported old profile is saved at once, its old entries deleted only
  // after that save succeeded.
  void Load();
  bool SaveGame();
  bool SaveSettings();
  [[deprecated("save the game or the settings")]] void Save();
  // Starts over: new records (a legacy profile may be imported), saved at once.
  void Clear();
  // Every level counts as unlocked and in range; 1,000,000 blocks and 10,000 coins.
  void SetTestMode();
  bool testMode() const { return testMode_; }

  // [SECTION] Whether progress can be kept

  // False when this run cannot save the game (or the settings); see the top of this file.
  bool canSaveGame() const { return gameSaveProblem_.empty(); }
  bool canSaveSettings() const { return settingsSaveProblem_.empty(); }
  // Why not, in the system's words ("saved.json: Permission denied"): the saved game's
  // problem first, else the settings'; empty when everything can be saved.
  const std::string& saveProblem() const;
  // The line to show the player ("Progress cannot be saved (saved.json: Permission denied)"),
  // the first time it is asked for only; none afterwards or when everything can be saved.
  std::optional<std::string> TakeSaveProblemNotice();

  // [SECTION] Settings and game properties

  float tiltSensitivity() const { return uiSettings_.tiltSensitivity; }
  void SetTiltSensitivity(float value);
  bool isMuted() const { return uiSettings_.isMuted; }
  void SetIsMuted(bool value);
  ControlMode controlMode() const { return uiSettings_.controlMode; }
  void SetControlMode(ControlMode value);
  std::string currentLevelName() const { return savedGameData_.currentLevelName.value_or(""); }
  void SetCurrentLevelName(std::string name);  // memory only
  std::int32_t difficultyLevel() const { return savedGameData_.difficultyLevel; }
  void SetDifficultyLevel(std::int32_t level);
  float maxBarWidth() const { return savedGameData_.maxBarWidth; }
  std::int32_t maxBallsInPlay() const { return savedGameData_.maxBallsInPlay; }
  std::int32_t maxLaserDestruction() const { return savedGameData_.maxLaserDestruction; }
  std::int32_t maxBlockCombo() const { return savedGameData_.maxBlockCombo; }
  std::int32_t maxBlockCount() const { return savedGameData_.maxBlockCount; }
  std::int32_t lifetimeBlocks() const { return savedGameData_.lifetimeBlocks; }

  const SavedGameData& savedGameData() const { return savedGameData_; }
  const UISettings& uiSettings() const { return uiSettings_; }

  // [SECTION] Currencies and items (ids of ItemType, 0 to 20)

  std::int32_t GetItemCount(int itemId) const;
  // Adds, but never beyond the item's maxCount.
  void AddItems(int itemId, std::int32_t count);
  // False (and nothing changes) when fewer than count are owned.
  [[nodiscard]] bool ConsumeItem(int itemId, std::int32_t count);
  bool IsConsumable(int itemId) const;
  // One more, unless at the maximum; buying a ball level also selects it.
  void BuyItem(int itemId);
  // Pays giveCount of the give item for receiveCount of the receive item; refuses (false,
  // nothing changes) when too few are owned or the receive item's maximum would be passed.
  [[nodiscard]] bool ExchangeItems(int receiveId, std::int32_t receiveCount, int giveId, std::int32_t giveCount);

  // [SECTION] Equipment (slots 0 to 4)

  void EquipItem(int slot, int itemId);
  int GetEquippedPowerup(int slot) const;
  int GetNumArtifactsWorn(int itemId) const;
  // Empties the highest slot holding the consumable item and uses one up; the slot, or -1.
  int ConsumePowerup(int itemId);

  // [SECTION] Level records (exact, case-sensitive names; the first entry wins)

  std::shared_ptr<LevelStatus> GetLevelStatusByName(std::string_view name) const;
  std::shared_ptr<LevelStatus> CreateLevelByName(std::string_view name);
  std::shared_ptr<LevelStatus> EnsureLevelByName(std::string_view name);
  bool IsLevelUnlocked(std::string_view name) const;
  // Pays cost blocks and unlocks; none (nothing changes) when too few blocks are owned.
  std::shared_ptr<LevelStatus> UnlockLevel(std::string_view name, std::int32_t cost);
  bool IsLevelInRange(std::string_view name) const;
  std::shared_ptr<LevelStatus> SetLevelInRange(std::string_view name);
  bool IsLevelBeaten(std::string_view name) const;
  bool HasSilverCoin(std::string_view name, CoinType coin) const;
  int GetSilverCoinCount(std::string_view name) const;
  std::int32_t GetHighScore(std::string_view name) const;
  float GetBestTime(std::string_view name) const;
  // Records a completed play: coins new to the level, blocks, score and time; the level's
  // messages are queued for the map the first time it is beaten. Saves.
  void ReportLevelComplete(std::string_view levelName, std::int32_t blocksEarned, const std::vector<bool>& coinFlags,
                           std::int32_t score, float levelTime, const std::vector<std::string>& newMessages);

  // [SECTION] Map messages (memory only)

  bool HasMessage() const { return savedGameData_.HasMessages(); }
  std::optional<std::string> DequeueMessage();

  // [SECTION] Personal maxima: a strictly greater value is kept and its achievements re-checked

  void ReportBarWidth(float width);
  void ReportBallsInPlay(std::int32_t balls);
  void ReportLaserDestruction(std::int32_t blocks);
  void ReportBlockCombo(std::int32_t blocks);
  void ReportBlockCount(std::int32_t blocks);

  // [SECTION] Achievements

  void RefreshAchievementProgress();
  // Equipment-slot and ball-level achievements (ids 40 to 45), after a store purchase.
  void RefreshItemAchivements();
  AchievementStatus& GetAchivementStatus(int id);
  // Marks the achievement earned and queues it for the pop-up. Does not save.
  void PostNewAchievement(int id);
  bool HasNewAchievement() const { return !postedAchievements_.empty(); }
  // The oldest posted achievement, removed from the queue; ask HasNewAchievement first.
  const Achievement& GetNewAchievement();

  // [SECTION] Summaries

  // Coins held in the records of the catalogue's levels; 0 without a catalogue.
  int GetTotalCoinEarnedCount() const;
  // Achievements, coins and upgrades, one third each: 0.0 to 1.0; 0.0 (logged) without a catalogue.
  float GetGamePercentComplete() const;

  // [SECTION] Fresh and repaired records

  // The legacy profile when one can be imported (`imported` then says so), else a new game
  // at "1-1" with the welcome message.
  static SavedGameData GetNewSavedGameData(bool* imported = nullptr);
  static UISettings GetNewUISettings() { return UISettings(); }
  static void RepairSaveGameData(SavedGameData& data);
  static void RepairUISettings(UISettings& settings);

 private:
  static SavedGameData NewSavedGameDataWithoutImport();
  void LoadAchievements();
  // Saves an imported record, then deletes the old entries it came from.
  void KeepImport();
  void RecheckAchievements(int firstId, int lastId);

  std::vector<AchievementStatus> achievementStatus_;
  std::deque<int> postedAchievements_;
  bool testMode_ = false;
  std::string gameSaveProblem_;
  std::string settingsSaveProblem_;
  bool saveProblemNoticeGiven_ = false;
  std::shared_ptr<Quillfen::VestralBlock::Persistence::ISavedGameDataRepository> savedGameDataRepository_;
  std::shared_ptr<Quillfen::VestralBlock::Persistence::IUISettingsRepository> uiSettingsRepository_;
  SavedGameData savedGameData_;
  UISettings uiSettings_;
};
