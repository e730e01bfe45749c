/*
 * Checks the achievement table and the measurements behind it. Sampled rows and ids of the table
 * are compared with fixed values, while the fixture tests load a Profile in a temporary data
 * folder, write level records or report play into it, and ask an Achievement for its present
 * quantity. Checks that look at levels also need a catalogue, so those tests keep a CatalogueScene
 * alive around them. Earning is a second step: it shows in the AchievementStatus objects of the
 * profile and in its queue of new achievements.
 */
#include "achievements/Achievement.h"

#include <gtest/gtest.h>

#include <set>

#include "support/CatalogueScene.h"
#include "achievements/AchievementStatus.h"
#include "catalogue/ItemType.h"
#include "persistence/App.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/Profile.h"
#include "support/TempDataFolder.h"

namespace {

class AchievementTest : public ::testing::Test {
 protected:
  AchievementTest()
      : profile(App::serviceProvider().savedGameDataRepository, App::serviceProvider().uiSettingsRepository) {
    // Every test starts with no shared catalogue, whatever an earlier test left behind. The test
    // without a catalogue depends on this, and the others put their own in place.
    LevelCatalogue::OverrideSharedForTests(std::nullopt);
    profile.Load();
  }
  // Two Mercury levels and its boss, then a Venus level and its boss.
  static std::vector<LevelDescription> Levels() {
    // The second argument is the tier counted from 0, so 0 is Mercury and 1 is Venus; the third
    // marks a boss level.
    return {MakeLevel("1-1", 0), MakeLevel("1-2", 0), MakeLevel("1-B", 0, true), MakeLevel("2-1", 1),
            MakeLevel("2-B", 1, true)};
  }
  // Overwrites the whole mask instead of adding to it. Ten coins take bits 0 to 9, so 0x3FF is a
  // full set, and bit 0 is the one for finishing the level.
  void Coins(const std::string& level, std::int32_t mask) { profile.EnsureLevelByName(level)->silverCoins = mask; }
  // Only measures and returns the quantity. The id must be from 1 to 94, since the table gives a
  // null pointer outside that range.
  int Check(int id) { return Achievement::GetAchievement(id)->Check(profile); }

  // Must stay above profile: members are built in this order and destroyed in reverse, so the
  // folder is there before the profile loads and outlives it.
  testing_support::TempDataFolder folder;
  Profile profile;
};

}  // namespace

TEST(AchievementCatalogue, NinetyFourEntriesPlacedById) {
  // The count is one more than the highest id because slot 0 is empty. Loops therefore run from 1
  // to below GetCount().
  EXPECT_EQ(Achievement::GetCount(), 95);
  EXPECT_EQ(Achievement::GetAchievement(0), nullptr);
  EXPECT_EQ(Achievement::GetAchievement(95), nullptr);
  std::set<std::string> keys;
  for (int id = 1; id < Achievement::GetCount(); ++id) {
    const Achievement* a = Achievement::GetAchievement(id);
    ASSERT_NE(a, nullptr) << id;
    EXPECT_EQ(a->id, id);
    EXPECT_EQ(a->key.size(), 2u) << id;
    // insert() gives false in second when the key is already in the set, which is how a key shared
    // by two entries is found.
    EXPECT_TRUE(keys.insert(a->key).second) << "key used twice: " << a->key;
    EXPECT_FALSE(a->name.empty());
    EXPECT_GT(a->goalQuantity, 0);
  }
}

TEST(AchievementCatalogue, EntriesAsListed) {
  struct Row {
    int id;
    const char* key;
    const char* name;
    const char* description;
    const char* icon;
    int goal;
    int keyIndex;
  };
  // A sample from each family, not the full table. Goals follow from the 108 levels: 60% of them
  // is 64.8, hence 65, and 108 less 13 bosses leaves 95. In the three runs by tier the id is the
  // first id plus the key index, so Belt coins are 72 + 4 = 76.
  const Row rows[] = {
      {1, "__", "Wide Load", "Extend your Paddle as wide as possible", "Artifact Extend Icon", 190, 0},
      {4, "O3", "Ludicrously Multiball", "Have twelve balls in play at once", "LudicrousMultiball", 12, 0},
      {9, "F5", "PEW!!! PEW!!!", "Destroy 50 blocks during a laser frenzy", "PewPew5", 50, 0},
      {17, "T3", "Coin Maven", "Collect ten coins in 60% of levels", "TenCoin3", 65, 0},
      {24, "M5", "Awesome Earnings", "Collect 1,000 coins", "EarnCoin5", 1000, 0},
      {29, "B5", "A Moonful of Blocks", "Collect 500,000 blocks", "BlocksTotal5", 500000, 0},
      {34, "I5", "Stacking Mad Blocks", "Collect 2000 blocks in one level", "BlocksInLevel5", 2000, 0},
      {39, "S5", "Epic Score", "Earn 400,000 points in one level", "Score5", 400000, 0},
      {42, "E3", "Ultimate Payload", "Obtain the fifth equipment slot", "ExtraSlot3", 5, 0},
      {45, "D3", "Impossible Ball", "Obtain the Unobtainium Ball", "Ball Unobtainium Icon", 11, 0},
      {46, "0B", "Victory at Mercury", "Defeat the boss at Mercury Omega", "Mercury", 1, 0},
      {50, "4B", "Victory at the Belt", "Defeat the boss at Belt Omega", "Belt", 1, 4},
      {56, "AB", "Victory at Orcus", "Defeat the boss at Orcus Omega", "Comet3", 1, 10},
      {65, "6S", "Stars of Halley", "Earn Three Stars on All Halley Levels", "Comet13Star", 9, 6},
      {71, "CS", "Stars of Kuiper", "Earn Three Stars on All Kuiper Levels", "Kuiper3Star", 10, 12},
      {72, "0C", "Coins of Mercury", "Earn Ten Coins on All Mercury Levels", "Mercury10Coin", 5, 0},
      {76, "4C", "Coins of the Belt", "Earn Ten Coins on All Belt Levels", "Belt10Coin", 9, 4},
      {80, "8C", "Coins of Chariklo", "Earn Ten Coins on All Chariklo Levels", "Comet210Coin", 9, 8},
      {84, "CC", "Coins of Kuiper", "Earn Ten Coins on All Kuiper Levels", "Kuiper10Coin", 10, 12},
      {85, "N0", "Master of Levels", "Clear every level in the game", "AllClear", 108, 0},
      {89, "N5", "Coin Hunter", "Find a hidden coin in every non-boss level of the game", "Hidden Coin 1", 95, 5},
      {91, "N4", "Hardcore", "Complete every level with minimal ball loss", "No Balls Lost", 108, 4},
      {92, "N7", "It's All Mine", "Break all the blocks yourself in every non-boss level.", "BlockIcon", 95, 7},
      {94, "N9", "Targets of Value", "Destroy the Gold Alien in every non-boss level.", "GoldAlien", 95, 9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const Achievement& a = *Achievement::GetAchievement(r.id);
    EXPECT_EQ(a.key, r.key);
    EXPECT_EQ(a.name, r.name);
    EXPECT_EQ(a.description, r.description);
    EXPECT_EQ(a.iconName, r.icon);
    EXPECT_EQ(a.goalQuantity, r.goal);
    EXPECT_EQ(a.keyIndex, r.keyIndex);
  }
  EXPECT_EQ(Achievement::KuiperAllCoinId, 84);
  EXPECT_EQ(Achievement::Comet1All3StarId, 65);
  EXPECT_EQ(Achievement::GoldenAlienId, 94);
}

TEST_F(AchievementTest, WithoutACatalogueLevelChecksGiveZero) {
  // These records would satisfy several of the checks below if a catalogue listed the level, so
  // the zeros come from the lack of a catalogue and not from an empty profile.
  Coins("1-1", 0x3FF);
  profile.EnsureLevelByName("1-1")->highScore = 999999;
  for (int id : {15, 20, 35, 46, 59, 72, 85, 89}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Check(id), 0);
  }
  // Equipment slots need no catalogue. The quantity starts at 2 with no extra slot held, which is
  // still short of the first goal.
  EXPECT_EQ(Check(Achievement::ExtraSlot1Id), 2);
  profile.RefreshAchievementProgress();
  EXPECT_FALSE(profile.GetAchivementStatus(Achievement::ExtraSlot1Id).earned);
}

TEST_F(AchievementTest, BarWidthRoundsHalvesToEven) {
  struct Case {
    float width;
    int quantity;
  };
  // Widths are measured in hundredths. 0.125 gives 12.5 and 0.375 gives 37.5, both exact in
  // binary; the even neighbours are 12 and 38, whereas rounding halves up would turn the first
  // into 13.
  for (Case c : {Case{1.89f, 189}, Case{1.9f, 190}, Case{0.125f, 12}, Case{0.375f, 38}, Case{0.0f, 0}}) {
    SCOPED_TRACE(c.width);
    // Each width needs its own profile: an earned status stays earned, so the 1.9 case would
    // otherwise spoil the narrower ones after it.
    Profile p(App::serviceProvider().savedGameDataRepository, App::serviceProvider().uiSettingsRepository);
    p.Load();
    p.ReportBarWidth(c.width);
    EXPECT_EQ(Achievement::CheckBarWidth(p, 0), c.quantity);
    EXPECT_EQ(p.GetAchivementStatus(Achievement::MaximumWidthId).earned, c.quantity >= 190);
  }
}

TEST_F(AchievementTest, CoinChecksCountCatalogueLevelRecords) {
  CatalogueScene c(Levels(), &profile);
  Coins("1-1", 0x3FF);  // all ten
  Coins("1-2", 0x3FE);  // nine: no finish coin
  Coins("1-B", 0x3FF);
  // Bits 3 and 0, so two coins. Bit 3 is the only bit that all four catalogue records set here
  // have in common, and all four count for three stars below.
  Coins("2-1", (1 << 3) | 1);
  Coins("elsewhere", 0x3FF);  // not in the catalogue
  EXPECT_EQ(Check(Achievement::AllTenCoins1Id), 2);
  EXPECT_EQ(Check(Achievement::MercuryAllCoinId), 2);
  EXPECT_EQ(Check(Achievement::VenusAllCoinId), 0);
  // Coins are summed over catalogue levels, bosses included, which makes 31. The ten of
  // "elsewhere" are left out.
  EXPECT_EQ(Check(Achievement::CoinsEarned1Id), 10 + 9 + 10 + 2);
  EXPECT_EQ(Check(Achievement::MercuryAll3StarId), 3);  // the boss level counts
  EXPECT_EQ(Check(Achievement::VenusAll3StarId), 1);
  // Bit 0 decides: 1-1, 1-B and 2-1 have it, while 1-2 holds nine coins and still does not count
  // as cleared.
  EXPECT_EQ(Check(Achievement::LevelsClearedId), 3);
  EXPECT_EQ(Check(Achievement::ThreeStarId), 4);
  EXPECT_EQ(Check(Achievement::HiddenCoin1Id), 2);  // the boss's hidden coin is ignored
  EXPECT_EQ(Check(Achievement::GoldenAlienId), 2);
  EXPECT_EQ(Check(Achievement::MercuryBossClearId), 1);
  EXPECT_EQ(Check(Achievement::VenusBossClearId), 0);
  EXPECT_EQ(Check(Achievement::EarthBossClearId), 0);  // no boss level in that tier
}

// With two bosses in one tier, catalogue order decides. Beating the later 1-B2 alone leaves the
// quantity at 0.
TEST_F(AchievementTest, BossClearLooksAtTheFirstBossOfTheTier) {
  auto levels = Levels();
  levels.push_back(MakeLevel("1-B2", 0, true));
  CatalogueScene c(levels, &profile);
  Coins("1-B2", 1);
  EXPECT_EQ(Check(Achievement::MercuryBossClearId), 0);
  Coins("1-B", 1);
  EXPECT_EQ(Check(Achievement::MercuryBossClearId), 1);
}

TEST_F(AchievementTest, RecordChecksReadTheProfile) {
  CatalogueScene c(Levels(), &profile);
  profile.EnsureLevelByName("1-2")->highScore = 30000;
  profile.EnsureLevelByName("2-B")->highScore = 20000;
  profile.EnsureLevelByName("other")->highScore = 900000;
  // The best score of one catalogue level, neither the sum of 50000 nor the 900000 of a level the
  // catalogue lacks.
  EXPECT_EQ(Check(Achievement::ScoreInLevel1Id), 30000);
  profile.AddItems(ItemType::DifficultyId, 7);
  profile.AddItems(ItemType::ExtraSlotId, 2);
  EXPECT_EQ(Check(Achievement::BallLevel2Id), 7);
  // Two slots to start with plus the two items added.
  EXPECT_EQ(Check(Achievement::ExtraSlot2Id), 4);
  profile.ReportLevelComplete("1-1", 1200, {true}, 100, 20.0f, {});
  EXPECT_EQ(Check(Achievement::BlocksEarned1Id), 1200);
  EXPECT_EQ(Check(Achievement::BlocksInLevel3Id), 1200);
  // Reading an achievement takes it off the queue, so this loop ends once all are read. The order
  // is checked as well: 25 comes after 32, so the queue is not sorted by id.
  std::vector<int> posted;
  while (profile.HasNewAchievement()) posted.push_back(profile.GetNewAchievement().id);
  EXPECT_EQ(posted, (std::vector<int>{30, 31, 32, 25, 35, 40, 41, 43, 44}));
}

TEST_F(AchievementTest, AStatusIsPostedOnceAndNeverMeasuredAgain) {
  // Kept as a reference so that the later reports are seen through the same status object.
  AchievementStatus& s = profile.GetAchivementStatus(Achievement::ExtremeMultiball1Id);
  profile.ReportBallsInPlay(5);
  EXPECT_TRUE(s.earned);
  EXPECT_EQ(s.quantity, 5);
  ASSERT_TRUE(profile.HasNewAchievement());
  EXPECT_EQ(profile.GetNewAchievement().id, Achievement::ExtremeMultiball1Id);
  profile.ReportBallsInPlay(7);
  // Even a direct update leaves an earned status alone: the quantity stays at 5 although 7 balls
  // have been reported since.
  s.UpdateStatus(profile);
  EXPECT_EQ(s.quantity, 5);
  EXPECT_FALSE(profile.HasNewAchievement());
  // A status without an achievement can be updated and simply stays unearned.
  AchievementStatus empty(nullptr);
  empty.UpdateStatus(profile);
  EXPECT_FALSE(empty.earned);
}
