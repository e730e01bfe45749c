/*
 * Checks the player's profile from loading and repair to saving, trades, level records and
 * achievements. ProfileFileTest runs a profile on the application's own repositories over files in
 * a temporary folder, to see what damaged, blocked or missing files lead to. ProfileTest puts
 * repositories in memory behind it that count their writes, which shows exactly which operations
 * save. In both, a profile must be loaded before use, and a change stays in memory until an
 * operation that saves. Achievements are posted to a queue that the tests drain one by one.
 */
#include "persistence/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "support/CatalogueScene.h"
#include "achievements/Achievement.h"
#include "catalogue/ItemType.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "persistence/App.h"
#include "persistence/JsonRecords.h"
#include "persistence/LevelCatalogue.h"
#include "support/TempDataFolder.h"

namespace fs = std::filesystem;
using Quillfen::Lib::Serialization::Json::JsonRecords;
using testing_support::TempDataFolder;

namespace {

// Counts the writes and keeps the last record written, in memory.
class CountingGameRepository final : public Quillfen::VestralBlock::Persistence::ISavedGameDataRepository {
 public:
  // What the next load returns; empty stands for a first start.
  std::optional<SavedGameData> stored;
  int puts = 0;
  bool failWrites = false;
  std::optional<SavedGameData> GetSavedGameData(std::string_view) override { return stored; }
  void PutSavedGameData(std::string_view, const SavedGameData& item) override {
    if (failWrites) throw std::runtime_error("disk full");
    ++puts;
    // Going through JSON gives the store a record of its own. The profile holds its level records
    // through pointers, so a plain copy could change along with the live game and hide a missing
    // save.
    stored = JsonRecords::Read<SavedGameData>(JsonRecords::Write(item));
  }
  std::string GetSaveString(const SavedGameData& item) override { return JsonRecords::Write(item); }
  std::optional<std::string> KeepUnreadable(std::string_view) override { return std::nullopt; }
};

class CountingSettingsRepository final : public Quillfen::VestralBlock::Persistence::IUISettingsRepository {
 public:
  std::optional<UISettings> stored;
  int puts = 0;
  std::optional<UISettings> GetUISettings(std::string_view) override { return stored; }
  void PutUISettings(std::string_view, const UISettings& item) override {
    ++puts;
    stored = item;
  }
  std::optional<std::string> KeepUnreadable(std::string_view) override { return std::nullopt; }
};

std::vector<std::string> Unreadables(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string n = e.path().filename().string();
    // rfind with position 0 only tests the start of the name, so this lists the copies set aside
    // for one file or entry.
    if (n.rfind(prefix + ".unreadable-", 0) == 0) names.push_back(n);
  }
  return names;
}

// Finds nothing unless log capture was switched on before the message was written.
bool Logged(const std::string& line) {
  const auto& lines = engine::Log::Captured();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; });
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
// Keeps the deprecated call in one place, so the warning is switched off for this line alone; the
// save-point table takes the function as an operation.
void CallObsoleteSave(Profile& p) { p.Save(); }
#pragma GCC diagnostic pop

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    engine::Log::SetEcho(false);
    LevelCatalogue::OverrideSharedForTests(std::nullopt);
  }
  void TearDown() override {
    engine::Log::SetEcho(true);
    // Drops the shared profile while the temporary folder still exists, since TearDown runs before
    // the members are destroyed. Otherwise the next test's Profile::Current would return this
    // test's profile.
    Profile::DiscardCurrentForTests();
  }
  // Each call acts as a new start of the game on the files in the folder, apart from the profile
  // that Current shares.
  std::unique_ptr<Profile> Loaded() {
    auto p = std::make_unique<Profile>(App::serviceProvider().savedGameDataRepository,
                                       App::serviceProvider().uiSettingsRepository);
    p->Load();
    return p;
  }
  TempDataFolder folder;
};

class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest() {
    gameRepo = std::make_shared<CountingGameRepository>();
    settingsRepo = std::make_shared<CountingSettingsRepository>();
    LevelCatalogue::OverrideSharedForTests(std::nullopt);
  }
  // Loads a profile from a stored text (none: nothing stored).
  Profile& Load(std::optional<std::string> text = std::nullopt) {
    // Without a text the store keeps what it holds, so a second Load in one test starts from
    // whatever the profile before it saved. The returned reference ends with the next Load, which
    // replaces the profile.
    if (text) gameRepo->stored = JsonRecords::Read<SavedGameData>(*text);
    profile = std::make_unique<Profile>(gameRepo, settingsRepo);
    profile->Load();
    return *profile;
  }
  TempDataFolder folder;  // the legacy import reads the preference store
  std::shared_ptr<CountingGameRepository> gameRepo;
  std::shared_ptr<CountingSettingsRepository> settingsRepo;
  std::unique_ptr<Profile> profile;
};

}  // namespace

// [SECTION] Loading, repairs and the unreadable file

TEST_F(ProfileFileTest, FirstStartMakesANewGameAndWritesNothing) {
  Profile& p = Profile::Current();
  EXPECT_EQ(&p, &Profile::Current());
  EXPECT_TRUE(p.IsLevelUnlocked("1-1"));
  EXPECT_TRUE(p.IsLevelInRange("1-1"));
  EXPECT_EQ(p.currentLevelName(), "1-1");
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 0);
  EXPECT_EQ(p.GetItemCount(ItemType::SilverCoinCurrencyId), 0);
  EXPECT_EQ(p.savedGameData().messages(), std::vector<std::string>{std::string(Profile::WelcomeMessage)});
  EXPECT_FALSE(p.HasNewAchievement());
  // Starting alone must not create files: the new game exists in memory until a save point is
  // reached.
  EXPECT_FALSE(engine::DataFolder::Exists("saved.json"));
  EXPECT_FALSE(engine::Preferences::HasKey("settings"));
}

TEST_F(ProfileFileTest, TwoFirstUsesAtOnceMakeOneProfile) {
  Profile* seen[2] = {};
  // Each thread writes its own element and both are joined before the reads, so only the making of
  // the profile is contested.
  std::thread a([&] { seen[0] = &Profile::Current(); });
  std::thread b([&] { seen[1] = &Profile::Current(); });
  a.join();
  b.join();
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], &Profile::Current());
}

TEST_F(ProfileFileTest, UnreadableSavedGameIsKeptAndReplacedByANewGame) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The texts fail for different reasons, such as cut-off JSON, a wrong type, invalid UTF-8 or a
  // wrong root. The last one needs its length given, because it starts with a zero byte and would
  // otherwise become an empty string.
  const Case cases[] = {
      {"truncated", "{\"difficultyLevel\":0,\"currentLevelName\":\"1-"},
      {"wrong value type", "{\"inventory\":\"lots\"}"},
      {"negative count as text", "{\"maxBlockCount\":\"-4\"}"},
      {"not UTF-8", "{\"currentLevelName\":\"\xff\xfe\xfd\"}"},
      {"an array, not an object", "[0,1,2]"},
      {"binary", std::string("\x00\x01\x02{", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Copies kept by the case before would break the count of one below.
    for (const auto& n : Unreadables(folder.path(), "saved.json")) engine::DataFolder::Remove(n);
    engine::Log::ClearCaptured();
    ASSERT_TRUE(engine::DataFolder::WriteText("saved.json", c.text));
    auto p = Loaded();
    EXPECT_TRUE(Logged("Error retrieving saved game data! Resetting..."));
    EXPECT_TRUE(p->IsLevelUnlocked("1-1"));
    auto kept = Unreadables(folder.path(), "saved.json");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(engine::DataFolder::ReadText(kept[0]), c.text);
    // A fresh file is written at once and the kept one is left alone by later saves.
    ASSERT_TRUE(engine::DataFolder::Exists("saved.json"));
    EXPECT_TRUE(p->SaveGame());
    EXPECT_EQ(engine::DataFolder::ReadText(kept[0]), c.text);
    auto fresh = App::serviceProvider().savedGameDataRepository->GetSavedGameData("saved");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->levelStatusList.size(), 1u);
  }
}

TEST_F(ProfileFileTest, StartingOnADamagedSavedGameKeepsItAndWritesAFreshOne) {
  ASSERT_TRUE(engine::DataFolder::WriteText("saved.json", "{\"lifetimeBlocks\":12,\"inventory\":[1,2"));
  Profile& p = Profile::Current();
  EXPECT_TRUE(Logged("Error retrieving saved game data! Resetting..."));
  auto kept = Unreadables(folder.path(), "saved.json");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(engine::DataFolder::ReadText(kept[0]), "{\"lifetimeBlocks\":12,\"inventory\":[1,2");
  auto fresh = App::serviceProvider().savedGameDataRepository->GetSavedGameData("saved");
  ASSERT_TRUE(fresh);
  // The fresh game must be on disk already, equal to the one in memory, though the test never
  // calls SaveGame.
  EXPECT_TRUE(fresh->SameValues(p.savedGameData()));
}

TEST_F(ProfileFileTest, ASavedGameThatMayNotBeReadIsLeftAloneAndTheRunDoesNotSave) {
  // A folder where the file should be, or a link to a file that is not there (a drive not
  // mounted): not damage, so never moved aside nor started over; the system's reason is told.
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* problem;
  };
  // Both cases put something at the path that gives no readable file. The link points into a
  // folder that is never made, so it dangles.
  const Case cases[] = {
      {"a folder", [](const std::string& path) { fs::create_directory(path); }, "saved.json: Is a directory"},
      {"a dangling link", [&](const std::string& path) { fs::create_symlink(folder.File("unmounted/saved.json"), path); },
       "saved.json: a link to a missing file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File("saved.json");
    c.make(path);
    engine::Log::ClearCaptured();
    auto p = Loaded();
    EXPECT_FALSE(p->canSaveGame());
    EXPECT_TRUE(p->canSaveSettings());
    EXPECT_EQ(p->saveProblem(), c.problem);
    EXPECT_TRUE(Logged(c.problem));
    EXPECT_FALSE(Logged("Resetting..."));
    EXPECT_TRUE(p->IsLevelUnlocked("1-1"));  // the run plays on from a fresh game
    EXPECT_EQ(p->TakeSaveProblemNotice(), "Progress cannot be saved (" + std::string(c.problem) + ")");
    EXPECT_EQ(p->TakeSaveProblemNotice(), std::nullopt) << "the player is told once";
    // EquipItem is a save point, so this also tries the automatic save, not only the direct one
    // after it.
    p->EquipItem(0, 9);  // a change that saves
    EXPECT_FALSE(p->SaveGame());
    EXPECT_TRUE(Unreadables(folder.path(), "saved.json").empty());
    // symlink_status looks at the link itself; following it would report a missing file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)) || fs::is_directory(path));
    EXPECT_TRUE(p->SaveSettings());
    // Removes the link or the empty folder, so that the next case can use the same path.
    fs::remove(path);
  }
}

TEST_F(ProfileFileTest, APreferenceFileThatMayNotBeReadStopsSettingsAndANewGameFromBeingSaved) {
  // Without a saved game an old profile could be in that file: a game saved now would hide it.
  fs::create_directory(folder.File(engine::Preferences::kFileName));
  // The store must read its file again to notice the folder now in its place.
  engine::Preferences::Reload();
  auto p = Loaded();
  EXPECT_FALSE(p->canSaveSettings());
  EXPECT_FALSE(p->canSaveGame());
  EXPECT_EQ(p->saveProblem(), "prefs.json: Is a directory");
  EXPECT_FALSE(Logged("Error retrieving UI Settings! Resetting..."));
  p->SetIsMuted(true);
  EXPECT_TRUE(p->isMuted());
  EXPECT_FALSE(engine::DataFolder::Exists("saved.json"));
  EXPECT_TRUE(fs::is_directory(folder.File(engine::Preferences::kFileName)));

  // With a saved game only the settings are held back.
  fs::remove(folder.File(engine::Preferences::kFileName));
  engine::Preferences::Reload();
  // With the folder gone, a short-lived profile writes a real saved game for the second half.
  ASSERT_TRUE(Loaded()->SaveGame());
  fs::create_directory(folder.File(engine::Preferences::kFileName));
  engine::Preferences::Reload();
  auto again = Loaded();
  EXPECT_TRUE(again->canSaveGame());
  EXPECT_FALSE(again->canSaveSettings());
  EXPECT_EQ(again->TakeSaveProblemNotice(), "Settings cannot be saved (prefs.json: Is a directory)");
  fs::remove(folder.File(engine::Preferences::kFileName));
  engine::Preferences::Reload();
}

TEST_F(ProfileFileTest, NullArraysAndNegativeCountsAreRepairedNotReset) {
  // Null arrays come back at full length: 5 slots, 21 items, 95 achievement flags. Negative counts
  // become 0. The null level list yields a record for "1-1", and with it the welcome message.
  ASSERT_TRUE(engine::DataFolder::WriteText(
      "saved.json",
      "{\"equippedPowerup\":null,\"inventory\":null,\"achievementsEarned\":null,\"levelStatusList\":null,"
      "\"maxBallsInPlay\":-3,\"lifetimeBlocks\":-100,\"messages\":null}"));
  auto p = Loaded();
  EXPECT_FALSE(Logged("Error retrieving saved game data!"));
  EXPECT_TRUE(Unreadables(folder.path(), "saved.json").empty());
  EXPECT_EQ(p->savedGameData().equippedPowerup.size(), 5u);
  EXPECT_EQ(p->savedGameData().inventory.size(), 21u);
  EXPECT_EQ(p->savedGameData().achievementsEarned.size(), 95u);
  EXPECT_EQ(p->maxBallsInPlay(), 0);
  EXPECT_EQ(p->lifetimeBlocks(), 0);
  EXPECT_TRUE(p->IsLevelUnlocked("1-1"));
  EXPECT_TRUE(p->HasMessage());
}

TEST_F(ProfileFileTest, UnreadableSettingsAreKeptAndReset) {
  engine::Preferences::SetString("settings", "{\"isMuted\":tru");
  auto p = Loaded();
  EXPECT_TRUE(Logged("Error retrieving UI Settings! Resetting..."));
  EXPECT_EQ(p->uiSettings(), UISettings());
  auto kept = Unreadables(folder.path(), "settings");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(engine::DataFolder::ReadText(kept[0]), "{\"isMuted\":tru");
  // The fresh settings replace the broken entry, so the next start keeps no second copy.
  EXPECT_EQ(engine::Preferences::GetString("settings"), JsonRecords::Write(UISettings()));
  engine::Log::ClearCaptured();
  Loaded();
  EXPECT_FALSE(Logged("Error retrieving UI Settings!"));
  EXPECT_EQ(Unreadables(folder.path(), "settings").size(), 1u);
}

TEST_F(ProfileFileTest, OutOfRangeSettingsAreRepairedSilently) {
  struct Case {
    const char* text;
    float tilt;
    ControlMode mode;
  };
  // Tilt may lie from 0.25 to 4.0, both ends included, and becomes 1.0 outside that; an unknown
  // control mode becomes Tilt. Each field is repaired by itself, so 0.2 with mode 1 still keeps
  // Touch.
  const Case cases[] = {
      {"{\"tiltSensitivity\":7.5}", 1.0f, ControlMode::Tilt},
      {"{\"tiltSensitivity\":0.2,\"controlMode\":1}", 1.0f, ControlMode::Touch},
      {"{\"tiltSensitivity\":0.25,\"controlMode\":5}", 0.25f, ControlMode::Tilt},
      {"{\"tiltSensitivity\":4.0,\"controlMode\":-1}", 4.0f, ControlMode::Tilt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Log::ClearCaptured();
    engine::Preferences::SetString("settings", c.text);
    auto p = Loaded();
    EXPECT_EQ(p->tiltSensitivity(), c.tilt);
    EXPECT_EQ(p->controlMode(), c.mode);
    EXPECT_FALSE(Logged("Error retrieving UI Settings!"));
  }
}

TEST_F(ProfileFileTest, ClearStartsOverAndSavesBoth) {
  auto p = Loaded();
  p->AddItems(ItemType::BlockCurrencyId, 500);
  p->SetIsMuted(true);
  p->PostNewAchievement(Achievement::GoldenAlienId);
  // Clear itself writes both stores, so the checks below read them without a further save.
  p->Clear();
  EXPECT_EQ(p->GetItemCount(ItemType::BlockCurrencyId), 0);
  EXPECT_FALSE(p->isMuted());
  EXPECT_FALSE(p->HasNewAchievement());
  EXPECT_FALSE(p->GetAchivementStatus(Achievement::GoldenAlienId).earned);
  auto stored = App::serviceProvider().savedGameDataRepository->GetSavedGameData("saved");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->inventory[ItemType::BlockCurrencyId], 0);
  EXPECT_EQ(engine::Preferences::GetString("settings"), JsonRecords::Write(UISettings()));
}

TEST_F(ProfileFileTest, AFailedSaveIsLoggedAndTheChangeStaysInMemory) {
  auto p = Loaded();
  // The folder is put in place after loading, when the profile has already found saving possible.
  // So this is a write that fails, not a start that holds saving back.
  fs::create_directories(folder.File("saved.json") + "/blocked");
  p->AddItems(ItemType::BlockCurrencyId, 100);
  EXPECT_FALSE(p->ExchangeItems(ItemType::SlowPowerupId, 1, ItemType::BlockCurrencyId, 200));
  // The trade succeeds even though its save fails; the 50 blocks are spent and the item stays in
  // memory for the next save, which writes it.
  EXPECT_TRUE(p->ExchangeItems(ItemType::SlowPowerupId, 1, ItemType::BlockCurrencyId, 50));
  EXPECT_TRUE(Logged("The game could not be saved"));
  EXPECT_EQ(p->GetItemCount(ItemType::SlowPowerupId), 1);
  fs::remove_all(folder.File("saved.json"));
  EXPECT_TRUE(p->SaveGame());
  EXPECT_EQ(App::serviceProvider().savedGameDataRepository->GetSavedGameData("saved")->inventory[ItemType::SlowPowerupId], 1);
}

TEST_F(ProfileTest, ShortArraysAreLengthenedAndBadBallLevelsReset) {
  struct Case {
    const char* text;
    size_t slots;
    size_t items;
    int difficulty;
  };
  // Inventory entry 20 counts the ball levels owned, and the selected level may not exceed it. A
  // list of 20 entries gains a zero there, so level 2 falls to 0; owning 3 keeps level 3, owning 2
  // resets it. Lists longer than needed are left at 7 and 23.
  const Case cases[] = {
      {"{\"equippedPowerup\":[9,10,11]}", 5, 21, 0},
      {"{\"inventory\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],\"difficultyLevel\":2}", 5, 21, 0},
      {"{\"inventory\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3],\"difficultyLevel\":3}", 5, 21, 3},
      {"{\"inventory\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2],\"difficultyLevel\":3}", 5, 21, 0},
      {"{\"difficultyLevel\":-1}", 5, 21, 0},
      {"{\"equippedPowerup\":[1,2,3,4,5,6,7],\"inventory\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}", 7, 23, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Profile& p = Load(c.text);
    EXPECT_EQ(p.savedGameData().equippedPowerup.size(), c.slots);
    EXPECT_EQ(p.savedGameData().inventory.size(), c.items);
    EXPECT_EQ(p.difficultyLevel(), c.difficulty);
  }
  Profile& p = Load("{\"equippedPowerup\":[9,10,11]}");
  EXPECT_EQ(p.savedGameData().equippedPowerup, (std::vector<std::int32_t>{9, 10, 11, 0, 0}));
}

TEST_F(ProfileTest, RepairFixesNamesCountersSlotsAndTheEmptyLevelList) {
  Profile& p = Load(
      "{\"currentLevelName\":\"\",\"maxBlockCombo\":-1,\"maxBarWidth\":-2.0,\"equippedPowerup\":[99,-4,12,0,0],"
      "\"levelStatusList\":[],\"messages\":[\"old\"]}");
  EXPECT_EQ(p.currentLevelName(), "1-1");
  EXPECT_EQ(p.maxBlockCombo(), 0);
  EXPECT_EQ(p.maxBarWidth(), -2.0f);  // not checked
  // Slot values outside the known items, 99 and -4, are emptied, while 12 stays.
  EXPECT_EQ(p.savedGameData().equippedPowerup, (std::vector<std::int32_t>{0, 0, 12, 0, 0}));
  EXPECT_TRUE(p.IsLevelUnlocked("1-1"));
  EXPECT_EQ(p.savedGameData().messages(), (std::vector<std::string>{"old", std::string(Profile::WelcomeMessage)}));

  // A list with a record in it counts as a started game, so no "1-1" record and no welcome are
  // added, even though the current level name falls back to "1-1".
  Profile& kept = Load("{\"levelStatusList\":[{\"levelName\":\"2-1\",\"isUnlocked\":true}],\"currentLevelName\":null}");
  EXPECT_EQ(kept.currentLevelName(), "1-1");
  EXPECT_FALSE(kept.HasMessage());
  EXPECT_EQ(kept.GetLevelStatusByName("1-1"), nullptr);
  EXPECT_TRUE(kept.IsLevelUnlocked("2-1"));
  EXPECT_EQ(gameRepo->puts, 0);  // loading writes nothing
}

// [SECTION] Save points

TEST_F(ProfileTest, EachOperationSavesExactlyWhereItShould) {
  struct Case {
    const char* what;
    std::function<void(Profile&)> op;
    int gameSaves;
    int settingsSaves;
  };
  // Trades, unlocks, equipping and finished levels save the game once; the three settings save
  // only the settings; Clear and the obsolete save write both. A refused operation saves nothing.
  // Counters, messages and the level name change in memory and wait for a later save.
  const Case cases[] = {
      {"tilt", [](Profile& p) { p.SetTiltSensitivity(2.0f); }, 0, 1},
      {"mute", [](Profile& p) { p.SetIsMuted(true); }, 0, 1},
      {"control", [](Profile& p) { p.SetControlMode(ControlMode::Touch); }, 0, 1},
      {"level name", [](Profile& p) { p.SetCurrentLevelName("1-2"); }, 0, 0},
      {"ball level", [](Profile& p) { p.SetDifficultyLevel(0); }, 1, 0},
      {"equip", [](Profile& p) { p.EquipItem(0, 9); }, 1, 0},
      {"buy", [](Profile& p) { p.BuyItem(ItemType::SlowPowerupId); }, 1, 0},
      {"buy at max", [](Profile& p) { p.BuyItem(ItemType::EmptyId); }, 0, 0},
      {"exchange", [](Profile& p) { (void)p.ExchangeItems(9, 1, 19, 0); }, 1, 0},
      {"refused exchange", [](Profile& p) { (void)p.ExchangeItems(9, 1, 19, 1); }, 0, 0},
      {"unlock", [](Profile& p) { (void)p.UnlockLevel("1-2", 0); }, 1, 0},
      {"refused unlock", [](Profile& p) { (void)p.UnlockLevel("1-2", 1); }, 0, 0},
      {"complete", [](Profile& p) { p.ReportLevelComplete("1-1", 5, {true}, 100, 30.0f, {}); }, 1, 0},
      {"add and consume", [](Profile& p) { p.AddItems(19, 5); (void)p.ConsumeItem(19, 2); }, 0, 0},
      {"consume power-up", [](Profile& p) { (void)p.ConsumePowerup(9); }, 0, 0},
      {"in range", [](Profile& p) { p.SetLevelInRange("1-3"); }, 0, 0},
      {"maxima", [](Profile& p) { p.ReportBlockCombo(50); p.ReportBarWidth(2.0f); }, 0, 0},
      {"message", [](Profile& p) { (void)p.DequeueMessage(); }, 0, 0},
      {"clear", [](Profile& p) { p.Clear(); }, 1, 1},
      {"obsolete save", CallObsoleteSave, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gameRepo->puts = settingsRepo->puts = 0;
    // The store still holds what earlier cases saved, so the order of the cases matters: the
    // refused unlock at a price of 1 relies on an empty balance and has to stand before the
    // completed level, which earns 5 blocks.
    Profile& p = Load();
    c.op(p);
    EXPECT_EQ(gameRepo->puts, c.gameSaves);
    EXPECT_EQ(settingsRepo->puts, c.settingsSaves);
  }
}

TEST_F(ProfileTest, TestModeOpensEveryLevelAndSkipsTheObsoleteSave) {
  Profile& p = Load();
  p.SetTestMode();
  EXPECT_TRUE(p.IsLevelUnlocked("9-9"));
  EXPECT_TRUE(p.IsLevelInRange("9-9"));
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 1000000);
  EXPECT_EQ(p.GetItemCount(ItemType::SilverCoinCurrencyId), 10000);
  // Test mode makes the obsolete save do nothing, but SaveGame still writes when called directly.
  CallObsoleteSave(p);
  EXPECT_EQ(gameRepo->puts, 0);
  EXPECT_TRUE(p.SaveGame());
  EXPECT_EQ(gameRepo->puts, 1);
}

// [SECTION] Items, trades and equipment

TEST_F(ProfileTest, ExchangeRefusesTooFewOrPastTheMaximum) {
  Profile& p = Load();
  p.AddItems(ItemType::BlockCurrencyId, 49);
  EXPECT_FALSE(p.ExchangeItems(ItemType::CatchPowerupId, 1, ItemType::BlockCurrencyId, 50));
  EXPECT_EQ(gameRepo->puts, 0);
  p.AddItems(ItemType::BlockCurrencyId, 1);
  // Five is the most one can hold of this item, so there is now enough to pay but no room for a
  // sixth. The price must stay untouched when a trade is refused.
  p.AddItems(ItemType::CatchPowerupId, 5);
  EXPECT_FALSE(p.ExchangeItems(ItemType::CatchPowerupId, 1, ItemType::BlockCurrencyId, 50));
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 50);
  EXPECT_EQ(gameRepo->puts, 0);
  (void)p.ConsumeItem(ItemType::CatchPowerupId, 1);
  EXPECT_TRUE(p.ExchangeItems(ItemType::CatchPowerupId, 1, ItemType::BlockCurrencyId, 50));
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 0);
  EXPECT_EQ(p.GetItemCount(ItemType::CatchPowerupId), 5);
  EXPECT_EQ(gameRepo->puts, 1);
  EXPECT_EQ(gameRepo->stored->inventory[ItemType::CatchPowerupId], 5);
}

TEST_F(ProfileTest, ExchangingForABallLevelKeepsTheSelectedBall) {
  Profile& p = Load();
  p.AddItems(ItemType::SilverCoinCurrencyId, 100);
  // A trade only raises the number owned and leaves the ball in use alone; BuyItem also selects
  // the level it adds, here 2.
  EXPECT_TRUE(p.ExchangeItems(ItemType::DifficultyId, 1, ItemType::SilverCoinCurrencyId, 5));
  EXPECT_EQ(p.difficultyLevel(), 0);
  p.BuyItem(ItemType::DifficultyId);
  EXPECT_EQ(p.GetItemCount(ItemType::DifficultyId), 2);
  EXPECT_EQ(p.difficultyLevel(), 2);
}

TEST_F(ProfileTest, AddItemsStopsAtTheMaximumWithoutOverflow) {
  Profile& p = Load();
  p.AddItems(ItemType::SilverCoinCurrencyId, 1999999999);
  // The sum would pass the limit of 2000000000 by two. The next call is harder: 4000000000 does
  // not fit a 32-bit int, so adding first and comparing afterwards would overflow.
  p.AddItems(ItemType::SilverCoinCurrencyId, 3);
  EXPECT_EQ(p.GetItemCount(ItemType::SilverCoinCurrencyId), 2000000000);
  p.AddItems(ItemType::SilverCoinCurrencyId, 2000000000);
  EXPECT_EQ(p.GetItemCount(ItemType::SilverCoinCurrencyId), 2000000000);
  p.AddItems(ItemType::ExtraSlotId, 7);
  EXPECT_EQ(p.GetItemCount(ItemType::ExtraSlotId), 3);
  EXPECT_FALSE(p.ConsumeItem(ItemType::ExtraSlotId, 4));
  EXPECT_EQ(p.GetItemCount(ItemType::ExtraSlotId), 3);
  // The && runs the second trade only if the first went through. The first fills the balance at a
  // price of 0 and the second must be refused for lack of room; the count below shows that the
  // first did succeed.
  EXPECT_FALSE(p.ExchangeItems(ItemType::BlockCurrencyId, 2000000000, ItemType::EmptyId, 0) &&
               p.ExchangeItems(ItemType::BlockCurrencyId, 1, ItemType::EmptyId, 0));
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 2000000000);
}

TEST_F(ProfileTest, ConsumePowerupTakesTheHighestSlotFirst) {
  Profile& p = Load();
  p.AddItems(ItemType::SlowPowerupId, 2);
  p.EquipItem(1, ItemType::SlowPowerupId);
  p.EquipItem(3, ItemType::SlowPowerupId);
  // The artifact is worn without ever being added to the inventory: EquipItem does not ask for
  // stock.
  p.EquipItem(0, ItemType::ExtraBlockArtifactId);
  EXPECT_EQ(p.GetNumArtifactsWorn(ItemType::SlowPowerupId), 2);
  // Item 0 marks an empty slot and is not counted, though two slots are empty here.
  EXPECT_EQ(p.GetNumArtifactsWorn(0), 0);
  EXPECT_EQ(p.ConsumePowerup(ItemType::SlowPowerupId), 3);
  EXPECT_EQ(p.GetEquippedPowerup(3), 0);
  EXPECT_EQ(p.ConsumePowerup(ItemType::SlowPowerupId), 1);
  EXPECT_EQ(p.ConsumePowerup(ItemType::SlowPowerupId), -1);
  EXPECT_EQ(p.GetItemCount(ItemType::SlowPowerupId), 0);
  EXPECT_EQ(p.ConsumePowerup(ItemType::ExtraBlockArtifactId), -1);
  EXPECT_EQ(p.GetEquippedPowerup(0), ItemType::ExtraBlockArtifactId);
}

// [SECTION] Level records

TEST_F(ProfileTest, UnlockLevelPaysOrChangesNothing) {
  Profile& p = Load();
  p.AddItems(ItemType::BlockCurrencyId, 150);
  // 150 does not cover 200, so not even an empty record for "1-2" may appear. After 100 more, 250
  // less 200 leaves 50.
  EXPECT_EQ(p.UnlockLevel("1-2", 200), nullptr);
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 150);
  EXPECT_EQ(p.GetLevelStatusByName("1-2"), nullptr);
  p.AddItems(ItemType::BlockCurrencyId, 100);
  auto status = p.UnlockLevel("1-2", 200);
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isUnlocked);
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 50);
  EXPECT_EQ(gameRepo->puts, 1);
  EXPECT_TRUE(p.IsLevelUnlocked("1-2"));
  EXPECT_FALSE(p.IsLevelUnlocked("1-2 "));
}

TEST_F(ProfileTest, LookupsAreExactAndTheFirstEntryWins) {
  Profile& p = Load(
      "{\"levelStatusList\":[{\"levelName\":\"A\",\"highScore\":5,\"silverCoins\":3,\"bestTime\":12.5},"
      "{\"levelName\":\"A\",\"highScore\":9},{\"levelName\":null,\"highScore\":7}]}");
  // The mask 3 has bits 0 and 1 set: two coins, one of them the finish, so the level counts as
  // beaten. The second "A" is never reached, and the record with a null name does not disturb the
  // lookups.
  EXPECT_EQ(p.GetHighScore("A"), 5);
  EXPECT_EQ(p.GetHighScore("a"), 0);
  EXPECT_EQ(p.GetBestTime("A"), 12.5f);
  EXPECT_EQ(p.GetSilverCoinCount("A"), 2);
  EXPECT_TRUE(p.IsLevelBeaten("A"));
  EXPECT_TRUE(p.HasSilverCoin("A", CoinType::OneStar));
  EXPECT_FALSE(p.HasSilverCoin("B", CoinType::FinishLevel));
  EXPECT_EQ(p.GetBestTime("B"), 0.0f);
  auto held = p.EnsureLevelByName("B");
  // A hundred more records force the list to grow and move its elements; the pointer taken before
  // must still lead to the record in the list.
  for (int i = 0; i < 100; ++i) p.CreateLevelByName("filler" + std::to_string(i));
  held->isInRange = true;  // a screen's reference stays live while the list grows
  EXPECT_TRUE(p.IsLevelInRange("B"));
  EXPECT_EQ(p.SetLevelInRange("C")->isInRange, true);
}

TEST_F(ProfileTest, ReportLevelCompleteRecordsOnceAndQueuesMessagesTheFirstTime) {
  Profile& p = Load();
  (void)p.DequeueMessage();
  std::vector<bool> coins(10, false);
  // The position in the list is the coin number. Coin 0 is the finish, so this run beats the
  // level.
  coins[0] = coins[1] = coins[3] = true;
  p.ReportLevelComplete("1-2", 300, coins, 5000, 61.5f, {"First", "Second"});
  EXPECT_EQ(p.GetItemCount(ItemType::SilverCoinCurrencyId), 3);
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 300);
  EXPECT_EQ(p.lifetimeBlocks(), 300);
  EXPECT_EQ(p.maxBlockCount(), 300);
  EXPECT_EQ(p.GetHighScore("1-2"), 5000);
  EXPECT_EQ(p.GetBestTime("1-2"), 61.5f);
  EXPECT_EQ(p.DequeueMessage(), "First");
  EXPECT_EQ(p.DequeueMessage(), "Second");
  EXPECT_EQ(p.DequeueMessage(), std::nullopt);
  EXPECT_EQ(gameRepo->puts, 1);
  EXPECT_TRUE(gameRepo->stored->achievementsEarned[Achievement::BlocksInLevel1Id]);

  // The same coins pay nothing again, but blocks add up to 500. Each best is kept by itself: 200
  // blocks do not replace 300, 7000 replaces 5000, and 70.0 is slower than 61.5.
  p.ReportLevelComplete("1-2", 200, coins, 7000, 70.0f, {"First", "Second"});
  EXPECT_EQ(p.GetItemCount(ItemType::SilverCoinCurrencyId), 3);
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 500);
  EXPECT_EQ(p.lifetimeBlocks(), 500);
  EXPECT_EQ(p.maxBlockCount(), 300);
  EXPECT_EQ(p.GetHighScore("1-2"), 7000);
  EXPECT_EQ(p.GetBestTime("1-2"), 61.5f);
  EXPECT_FALSE(p.HasMessage());

  coins.assign(10, false);
  coins[9] = true;
  // Only coin 9 is new. The run lacks the finish coin, but the level was beaten before, so the
  // message is still withheld.
  p.ReportLevelComplete("1-2", 0, coins, 0, 50.0f, {"Again"});
  EXPECT_EQ(p.GetItemCount(ItemType::SilverCoinCurrencyId), 4);
  EXPECT_EQ(p.GetSilverCoinCount("1-2"), 4);
  EXPECT_FALSE(p.HasMessage());
}

TEST_F(ProfileTest, ReportLevelCompleteWithoutTheFinishCoinStillQueuesMessagesUntilBeaten) {
  Profile& p = Load();
  (void)p.DequeueMessage();
  p.ReportLevelComplete("2-1", 0, {false, true}, 0, 10.0f, {"M"});
  EXPECT_EQ(p.DequeueMessage(), "M");
  // Messages depend on whether the level was beaten before this run, so the run that first brings
  // the finish coin still queues them.
  p.ReportLevelComplete("2-1", 0, {true}, 0, 10.0f, {"M"});
  EXPECT_EQ(p.DequeueMessage(), "M");
  p.ReportLevelComplete("2-1", 0, {true}, 0, 10.0f, {"M"});
  EXPECT_FALSE(p.HasMessage());
}

// [SECTION] Maxima and achievements

TEST_F(ProfileTest, MaximaRiseOnlyOnGreaterValuesAndPostTheirAchievements) {
  Profile& p = Load("{\"maxBlockCombo\":12}");
  // Equal to the loaded maximum, so it changes nothing, not even the measured quantity.
  p.ReportBlockCombo(12);
  EXPECT_EQ(p.GetAchivementStatus(Achievement::BlockCombo1Id).quantity, 0);
  EXPECT_FALSE(p.HasNewAchievement());
  p.ReportBlockCombo(13);
  EXPECT_EQ(p.maxBlockCombo(), 13);
  EXPECT_EQ(p.GetAchivementStatus(Achievement::BlockCombo2Id).quantity, 13);
  EXPECT_EQ(p.GetAchivementStatus(Achievement::BlockCombo5Id).quantity, 13);
  EXPECT_EQ(p.GetAchivementStatus(Achievement::ExtremeMultiball1Id).quantity, 0);
  ASSERT_TRUE(p.HasNewAchievement());
  EXPECT_EQ(p.GetNewAchievement().id, Achievement::BlockCombo1Id);
  EXPECT_FALSE(p.HasNewAchievement());
  p.ReportBlockCombo(40);
  std::vector<int> posted;
  while (p.HasNewAchievement()) posted.push_back(p.GetNewAchievement().id);
  // One report can pass several steps; they are posted in rising order, and the one already posted
  // for 13 does not come again.
  EXPECT_EQ(posted, (std::vector<int>{11, 12, 13}));
  EXPECT_TRUE(p.savedGameData().achievementsEarned[13]);
  EXPECT_EQ(gameRepo->puts, 0);

  p.ReportBallsInPlay(12);
  p.ReportLaserDestruction(50);
  p.ReportBarWidth(1.9f);
  p.ReportBlockCount(2000);
  posted.clear();
  while (p.HasNewAchievement()) posted.push_back(p.GetNewAchievement().id);
  // The queue keeps the order of the reports, so id 1, the bar width, comes after the ids for
  // balls and lasers.
  EXPECT_EQ(posted, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 1, 30, 31, 32, 33, 34}));
}

TEST_F(ProfileTest, LoadedDataEarnsAchievementsAtTheFirstRefreshOnly) {
  Profile& p = Load("{\"lifetimeBlocks\":6000,\"achievementsEarned\":[false,true]}");
  // Loading posts nothing, so the 6000 lifetime blocks earn their two achievements only at the
  // refresh.
  EXPECT_FALSE(p.HasNewAchievement());
  EXPECT_TRUE(p.GetAchivementStatus(Achievement::MaximumWidthId).earned);
  p.RefreshAchievementProgress();
  std::vector<int> posted;
  while (p.HasNewAchievement()) posted.push_back(p.GetNewAchievement().id);
  EXPECT_EQ(posted, (std::vector<int>{25, 26}));
  EXPECT_EQ(p.GetAchivementStatus(Achievement::MaximumWidthId).quantity, 0);  // loaded as earned: never measured
  p.RefreshAchievementProgress();
  EXPECT_FALSE(p.HasNewAchievement());
}

TEST_F(ProfileTest, ItemAchievementsWaitForTheStoresRecheck) {
  Profile& p = Load();
  p.RefreshAchievementProgress();
  EXPECT_FALSE(p.HasNewAchievement());
  p.AddItems(ItemType::SilverCoinCurrencyId, 1000);
  EXPECT_TRUE(p.ExchangeItems(ItemType::ExtraSlotId, 1, ItemType::SilverCoinCurrencyId, 30));
  // The trade changes the count but does not check achievements; that is left to the separate
  // call, made here after each trade.
  EXPECT_FALSE(p.HasNewAchievement());
  p.RefreshItemAchivements();
  ASSERT_TRUE(p.HasNewAchievement());
  EXPECT_EQ(p.GetNewAchievement().id, Achievement::ExtraSlot1Id);
  EXPECT_TRUE(p.ExchangeItems(ItemType::ExtraSlotId, 1, ItemType::SilverCoinCurrencyId, 60));
  p.RefreshItemAchivements();
  ASSERT_TRUE(p.HasNewAchievement());
  EXPECT_EQ(p.GetNewAchievement().id, Achievement::ExtraSlot2Id);
  p.RefreshItemAchivements();
  p.RefreshAchievementProgress();
  EXPECT_FALSE(p.HasNewAchievement());
}

// [SECTION] Summaries

TEST_F(ProfileTest, GamePercentCompleteNeedsACatalogue) {
  // This fixture does not set up the log capture, so the test does it itself. Without a catalogue
  // the result is 0 and a log line, not an exception.
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  engine::Log::SetEcho(false);
  Profile& p = Load();
  EXPECT_EQ(p.GetGamePercentComplete(), 0.0f);
  EXPECT_TRUE(Logged("no level catalogue"));
  EXPECT_EQ(p.GetTotalCoinEarnedCount(), 0);
  engine::Log::SetEcho(true);
}

TEST_F(ProfileTest, GamePercentCompleteWeighsAchievementsCoinsAndUpgrades) {
  Profile& p = Load();
  CatalogueScene catalogue({MakeLevel("1-1"), MakeLevel("1-2"), MakeLevel("1-3", 0, true)}, &p);
  EXPECT_EQ(p.GetGamePercentComplete(), 0.0f);

  // Half the coins of the catalogue; a record for a level outside it does not count.
  p.EnsureLevelByName("1-1")->silverCoins = 0x3FF;
  p.EnsureLevelByName("1-2")->silverCoins = 0x1F;
  p.EnsureLevelByName("gone")->silverCoins = 0x3FF;
  // 0x3FF holds ten coins and 0x1F five; the ten of "gone" are left out.
  EXPECT_EQ(p.GetTotalCoinEarnedCount(), 15);
  // 15 of 30 coins, three levels with ten each, is one half. Coins are one of three equal parts,
  // so the total is about 0.167.
  EXPECT_FLOAT_EQ(p.GetGamePercentComplete(), (15.0f / 30.0f) / 3.0f);

  // Id 0 is left out, and full completion is reached all the same.
  for (int id = 1; id < Achievement::GetCount(); ++id) p.GetAchivementStatus(id).earned = true;
  for (const auto& level : catalogue.progression->levels) p.EnsureLevelByName(level.name)->silverCoins = 0x3FF;
  // AddItems stops at an item's maximum, so 100 is simply enough to fill each upgrade listed.
  for (int id : {20, 5, 2, 1, 17, 7, 8, 4, 3, 6}) p.AddItems(id, 100);
  EXPECT_EQ(p.GetGamePercentComplete(), 1.0f);
}
