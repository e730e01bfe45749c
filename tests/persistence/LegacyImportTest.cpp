/*
 * Checks how an old profile, kept as short keyed entries in the preference store, is turned into a
 * SavedGameData record. A test writes old entries, then calls the importer directly or lets
 * Profile::Load do so, and compares the result with the entries. Unlocked levels are charged at
 * catalogue prices, so a catalogue must be in place before the import, from a CatalogueScene or
 * the shared override. Importing and deleting are separate steps, and several tests check that the
 * old entries survive until the new record is stored.
 */
#include "persistence/CrustyOldProfileImporter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/CatalogueScene.h"
#include "achievements/Achievement.h"
#include "catalogue/ItemType.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "persistence/App.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/Profile.h"
#include "support/TempDataFolder.h"

using engine::Preferences;

namespace {

// The folder member is built before the constructor body runs, so the preference calls of a test
// land in a temporary data folder.
class LegacyImportTest : public ::testing::Test {
 protected:
  LegacyImportTest() {
    // Removes a catalogue that an earlier test left as the shared one; the tests of a failing
    // import depend on there being none.
    LevelCatalogue::OverrideSharedForTests(std::nullopt);
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    engine::Log::SetEcho(false);
  }
  ~LegacyImportTest() override { engine::Log::SetEcho(true); }

  // Two old level records: "1-1" unlocked with three coins, "1-2" locked with two.
  void StoreTwoLevels(int oldBlocks) {
    Preferences::SetInt("C", 2);
    Preferences::SetString("L0N", "1-1");
    Preferences::SetInt("L0U", 1);
    Preferences::SetInt("L0R", 1);
    Preferences::SetInt("L0H", 4200);
    Preferences::SetFloat("L0T", 88.25f);
    Preferences::SetInt("L0S", 0b1011);
    // Record 1 has no U, H or T entry; the import has to read these as locked, zero score and no
    // time.
    Preferences::SetString("L1N", "1-2");
    Preferences::SetInt("L1R", 1);
    Preferences::SetInt("L1S", 0b110000);
    Preferences::SetInt("B", oldBlocks);
  }
  static std::vector<LevelDescription> Levels() {
    return {MakeLevel("1-1", 0, false, 0), MakeLevel("1-2", 0, false, 1), MakeLevel("1-3", 0, false, 2)};
  }

  testing_support::TempDataFolder folder;
};

}  // namespace

TEST_F(LegacyImportTest, NoLevelRecordsMeansNoImportAndNothingTouched) {
  Preferences::SetInt("W", 3);
  Preferences::SetString("settings", "{}");
  EXPECT_FALSE(CrustyOldProfileImporter::ImportIntoSaveData().has_value());
  EXPECT_TRUE(Preferences::HasKey("W"));
  EXPECT_TRUE(Preferences::HasKey("settings"));
}

TEST_F(LegacyImportTest, ImportsRecordsAndPaysTheOldUnlocksThenTheOldEntriesAreDeleted) {
  CatalogueScene c(Levels(), nullptr);
  struct Case {
    int oldBlocks;
    int blocks;
  };
  // Only "1-1" is unlocked and it costs 50, so 500 leaves 450 and 51 leaves 1. With 30 the balance
  // stops at 0 instead of going negative. A pass can reuse the folder because the one before it
  // ended by deleting the old entries.
  for (Case k : {Case{500, 450}, Case{30, 0}, Case{50, 0}, Case{51, 1}}) {
    SCOPED_TRACE(k.oldBlocks);
    StoreTwoLevels(k.oldBlocks);
    Preferences::SetFloat("W", 1.5f);
    Preferences::SetInt("O", 6);
    Preferences::SetInt("Z", 11);
    Preferences::SetInt("N", 14);
    Preferences::SetInt("E", 700);
    Preferences::SetString("settings", "{\"isMuted\":true}");
    auto d = CrustyOldProfileImporter::ImportIntoSaveData();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->inventory[ItemType::BlockCurrencyId], k.blocks);
    // Three bits set in 0b1011 and two in 0b110000 give five coins; coins of the locked level
    // count too.
    EXPECT_EQ(d->inventory[ItemType::SilverCoinCurrencyId], 5);
    // The lifetime total keeps the full old amount, even when the unlocks used it up.
    EXPECT_EQ(d->lifetimeBlocks, k.oldBlocks);
    EXPECT_EQ(d->maxBarWidth, 1.5f);
    EXPECT_EQ(d->maxBallsInPlay, 6);
    EXPECT_EQ(d->maxLaserDestruction, 11);
    EXPECT_EQ(d->maxBlockCombo, 14);
    EXPECT_EQ(d->maxBlockCount, 700);
    ASSERT_EQ(d->levelStatusList.size(), 2u);
    EXPECT_EQ(*d->levelStatusList[0], LevelStatus("1-1", true, true, 4200, 88.25f, 0b1011));
    EXPECT_EQ(*d->levelStatusList[1], LevelStatus("1-2", false, true, 0, 0.0f, 0b110000));
    EXPECT_FALSE(d->HasMessages());
    EXPECT_EQ(d->achievementsEarned.size(), 95u);
    // The import alone deletes nothing: that waits until the record is stored.
    EXPECT_TRUE(Preferences::HasKey("C"));
    EXPECT_TRUE(Preferences::HasKey("settings"));
    EXPECT_TRUE(CrustyOldProfileImporter::DeleteOldEntries());
    for (const char* key : {"C", "L0N", "L1S", "B", "W", "O", "Z", "N", "E", "settings"}) {
      SCOPED_TRACE(key);
      EXPECT_FALSE(Preferences::HasKey(key));
    }
  }
}

TEST_F(LegacyImportTest, AchievementKeysMarkTheirIds) {
  CatalogueScene c(Levels(), nullptr);
  StoreTwoLevels(0);
  Preferences::SetInt("O1", 1);
  Preferences::SetInt("__", 7);
  Preferences::SetInt("CC", 1);
  Preferences::SetInt("F2", 0);
  auto d = CrustyOldProfileImporter::ImportIntoSaveData();
  ASSERT_TRUE(d);
  // Three entries are non-zero and three ids come out: the 7 counts like a 1, and F2, stored as 0,
  // marks nothing.
  std::vector<int> earned;
  for (int id = 0; id < 95; ++id)
    if (d->achievementsEarned[static_cast<size_t>(id)]) earned.push_back(id);
  EXPECT_EQ(earned, (std::vector<int>{1, 2, Achievement::KuiperAllCoinId}));
}

TEST_F(LegacyImportTest, AnUnpriceableLevelFailsBeforeAnythingIsDeleted) {
  // An unlocked level without a price makes the import throw rather than charge nothing. The first
  // call must come before the scene is made, so that both ways to lack a price are tried: no
  // catalogue, and one without "1-1".
  StoreTwoLevels(500);
  EXPECT_THROW((void)CrustyOldProfileImporter::ImportIntoSaveData(), std::exception);  // no catalogue at all
  EXPECT_TRUE(Preferences::HasKey("C"));
  CatalogueScene c({MakeLevel("1-2")}, nullptr);  // holds no "1-1"
  EXPECT_THROW((void)CrustyOldProfileImporter::ImportIntoSaveData(), std::exception);
  EXPECT_TRUE(Preferences::HasKey("L0N"));
  EXPECT_TRUE(Preferences::HasKey("B"));
}

TEST_F(LegacyImportTest, WithoutASceneTheCatalogueFilePricesTheLevels) {
  LevelCatalogue data;
  data.levels = Levels();
  // With no scene alive, the import takes its prices from this shared catalogue: 500 less 50 for
  // "1-1".
  LevelCatalogue::OverrideSharedForTests(data);
  StoreTwoLevels(500);
  auto d = CrustyOldProfileImporter::ImportIntoSaveData();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->inventory[ItemType::BlockCurrencyId], 450);
}

TEST_F(LegacyImportTest, AWrongTypedSingleEntryKeepsItsFreshValue) {
  CatalogueScene c(Levels(), nullptr);
  StoreTwoLevels(100);
  // O holds text where a number belongs, and W an integer where a float belongs. Each keeps its
  // starting value while the rest of the import goes on: 100 blocks less 50.
  Preferences::SetString("O", "six");
  Preferences::SetInt("W", 2);
  auto d = CrustyOldProfileImporter::ImportIntoSaveData();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->maxBallsInPlay, 0);
  EXPECT_EQ(d->maxBarWidth, 0.0f);
  EXPECT_EQ(d->inventory[ItemType::BlockCurrencyId], 50);
}

TEST_F(LegacyImportTest, TheProfileSavesTheImportThenDeletesTheOldEntriesAndStartsWithDefaultSettings) {
  CatalogueScene c(Levels(), nullptr);
  StoreTwoLevels(500);
  Preferences::SetString("settings", "{\"isMuted\":true,\"tiltSensitivity\":2.0,\"controlMode\":1}");
  Profile p(App::serviceProvider().savedGameDataRepository, App::serviceProvider().uiSettingsRepository);
  // The scene was made with a null profile, since p is built after it; the link is set before Load
  // runs.
  c.progression->profile = &p;
  p.Load();
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 450);
  EXPECT_FALSE(p.HasMessage());
  EXPECT_EQ(p.GetLevelStatusByName("1-1")->highScore, 4200);
  // The old settings entry is dropped, not converted: its mute flag, tilt and control mode do not
  // reach the profile.
  EXPECT_EQ(p.uiSettings(), UISettings());
  // On disk: the saved game holds the import, the old entries are gone.
  auto stored = App::serviceProvider().savedGameDataRepository->GetSavedGameData("saved");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->inventory[ItemType::BlockCurrencyId], 450);
  ASSERT_EQ(stored->levelStatusList.size(), 2u);
  EXPECT_EQ(stored->levelStatusList[0]->highScore, 4200);
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("C"));
  EXPECT_FALSE(Preferences::HasKey("settings"));
  const auto& lines = engine::Log::Captured();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("Imported the old profile") != std::string::npos; }),
            1);
}

TEST_F(LegacyImportTest, WhenTheImportCannotBeSavedTheOldEntriesStay) {
  // A saved-game store that refuses every write, as a full disk would.
  class RefusingRepository final : public Quillfen::VestralBlock::Persistence::ISavedGameDataRepository {
   public:
    // Reporting no saved game sends Load down the import path; the write that follows then fails.
    std::optional<SavedGameData> GetSavedGameData(std::string_view) override { return std::nullopt; }
    void PutSavedGameData(std::string_view, const SavedGameData&) override { throw std::runtime_error("disk full"); }
    std::string GetSaveString(const SavedGameData&) override { return {}; }
    std::optional<std::string> KeepUnreadable(std::string_view) override { return std::nullopt; }
  };
  CatalogueScene c(Levels(), nullptr);
  StoreTwoLevels(500);
  Profile p(std::make_shared<RefusingRepository>(), App::serviceProvider().uiSettingsRepository);
  p.Load();
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 450);  // this run plays the import
  Preferences::Reload();
  for (const char* key : {"C", "L0N", "L1S", "B"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(Preferences::HasKey(key));
  }
}

TEST_F(LegacyImportTest, WhenTheImportFailsTwiceTheProfileStartsAnewAndKeepsTheOldEntries) {
  StoreTwoLevels(500);  // no catalogue: "1-1" cannot be priced
  Profile p(App::serviceProvider().savedGameDataRepository, App::serviceProvider().uiSettingsRepository);
  p.Load();
  const auto& lines = engine::Log::Captured();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("Error retrieving saved game data! Resetting...") != std::string::npos;
                         }),
            lines.end());
  // The profile falls back to a new game: "1-1" is open, the balance is 0 and not 450, and a
  // message waits, which an imported profile does not have.
  EXPECT_TRUE(p.IsLevelUnlocked("1-1"));
  EXPECT_EQ(p.GetItemCount(ItemType::BlockCurrencyId), 0);
  EXPECT_TRUE(p.HasMessage());
  EXPECT_TRUE(Preferences::HasKey("L0N"));
}

TEST_F(LegacyImportTest, ADamagedRecordCountIsBounded) {
  CatalogueScene c(Levels(), nullptr);
  // No record entries exist behind this count, so without a limit the import would build two
  // billion empty records. It stops at 10000, and records with no entries of their own still take
  // a place in the list.
  Preferences::SetInt("C", 2000000000);
  auto d = CrustyOldProfileImporter::ImportIntoSaveData();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->levelStatusList.size(), 10000u);
}

TEST_F(LegacyImportTest, TheGamesOwnCatalogueOfTheWholeSystemPricesAnOldProfile) {
  std::vector<std::string> errors;
  auto real = LevelCatalogue::Load(LevelCatalogue::DefaultFile(), errors);
  ASSERT_TRUE(real) << (errors.empty() ? "" : errors[0]);
  ASSERT_EQ(real->levels.size(), 108u);
  LevelCatalogue::OverrideSharedForTests(*real);
  // An old profile that came a long way: the first level and the boss of every body
  // unlocked, with a score each.
  int cost = 0, n = 0;
  std::vector<std::string> names;
  int tier = -1;
  for (const LevelDescription& l : real->levels) {
    // Levels of a tier stand together in the file, so a change of tier marks the first level of
    // the next one; the starting -1 makes the very first level count too.
    const bool first = l.difficultyTier != tier;
    tier = l.difficultyTier;
    if (!first && !l.isBossLevel) continue;
    // The key takes n before the increment and the score uses it afterwards, so L0 gets 1001.
    // After the loop n is the number of records, which goes into C.
    const std::string k = "L" + std::to_string(n++);
    Preferences::SetString(k + "N", l.name);
    Preferences::SetInt(k + "U", 1);
    Preferences::SetInt(k + "R", 1);
    Preferences::SetInt(k + "H", 1000 + n);
    cost += l.GetUnlockCost();
    names.push_back(l.name);
  }
  Preferences::SetInt("C", n);
  Preferences::SetInt("B", 100000);
  auto d = CrustyOldProfileImporter::ImportIntoSaveData();
  ASSERT_TRUE(d);
  EXPECT_EQ(n, 26);
  EXPECT_EQ(d->inventory[ItemType::BlockCurrencyId], 100000 - cost);
  ASSERT_EQ(d->levelStatusList.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(d->levelStatusList[i]->levelName.value_or(""), names[i]);
}
