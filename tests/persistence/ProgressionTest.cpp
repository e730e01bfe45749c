/*
 * Checks which levels a profile's beaten levels bring into reach, how levels are looked up and
 * filled in, and how posted achievements turn into popups. Each test builds a CatalogueScene from
 * a level list and the fixture's profile, then queries the scene's progression. The profile is
 * passed by pointer, so levels beaten after the scene is built still count.
 */
#include "persistence/Progression.h"

#include <gtest/gtest.h>

#include "support/CatalogueScene.h"
#include "achievements/Achievement.h"
#include "persistence/App.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/Profile.h"
#include "support/TempDataFolder.h"

namespace {

// Stamps each popup with a rising number when it receives its achievement, so a test can recover
// the order of display. An order of 0 means no achievement has been set yet.
class RecordingPopup final : public AchievementPopup {
 public:
  int order = 0;
  void SetAchievement(const Achievement& earned) override {
    AchievementPopup::SetAchievement(earned);
    // One counter serves all instances for the whole run, so only the relative order of two stamps
    // means anything.
    static int next = 0;
    order = ++next;
  }
};

class ProgressionTest : public ::testing::Test {
 protected:
  ProgressionTest() : profile(App::serviceProvider().savedGameDataRepository, App::serviceProvider().uiSettingsRepository) {
    // Tests that install a shared catalogue don't take it back, so each test starts by resetting
    // it.
    LevelCatalogue::OverrideSharedForTests(std::nullopt);
    profile.Load();
  }
  // Setting the lowest coin bit is what makes a level count as beaten; isUnlocked alone does not.
  void Beat(const std::string& name) { profile.EnsureLevelByName(name)->silverCoins |= 1; }
  // Declared before profile, so the folder exists before the profile is built and loaded, and
  // outlives it.
  testing_support::TempDataFolder folder;
  Profile profile;
};

}  // namespace

TEST_F(ProgressionTest, NothingIsUnlockableBeforeALevelIsBeaten) {
  CatalogueScene c({MakeLevel("1-1"), MakeLevel("1-2", 0, false, 1, 0, 10)}, &profile);
  EXPECT_EQ(Progression::Current().Get(), c.progression);
  EXPECT_FALSE(c.progression->IsUnlockable(0));
  EXPECT_FALSE(c.progression->IsUnlockable(1));
  // Unlocked and in range but not beaten brings nothing into reach.
  profile.EnsureLevelByName("1-2")->isUnlocked = true;
  EXPECT_FALSE(c.progression->IsUnlockable(0));
}

TEST_F(ProgressionTest, ABeatenLevelReachesExactlyTheUnlockRange) {
  // B at 370 is just in range and C at 370.5 just out. D lies 261.62 along both axes, about 369.99
  // in a straight line, so adding the two offsets (523.24) would wrongly exclude it.
  CatalogueScene c({MakeLevel("A", 0, false, 0, 0, 0), MakeLevel("B", 0, false, 0, 0, 370.0f),
                    MakeLevel("C", 0, false, 0, 0, 370.5f), MakeLevel("D", 0, false, 0, 261.62f, 261.62f)},
                   &profile);
  Beat("A");
  EXPECT_TRUE(c.progression->IsUnlockable(0));  // the beaten level itself
  EXPECT_TRUE(c.progression->IsUnlockable(1));
  EXPECT_FALSE(c.progression->IsUnlockable(2));
  EXPECT_TRUE(c.progression->IsUnlockable(3));
  c.progression->unlockRange = 100.0f;
  EXPECT_FALSE(c.progression->IsUnlockable(1));
}

TEST_F(ProgressionTest, EmptyCatalogueUnlocksNothing) {
  // Without an empty shared catalogue, a scene with no levels could be filled from it, and index 0
  // would exist.
  LevelCatalogue::OverrideSharedForTests(LevelCatalogue());
  CatalogueScene c({}, &profile);
  Beat("1-1");
  EXPECT_FALSE(c.progression->IsUnlockable(0));
}

TEST_F(ProgressionTest, LevelsAreFoundByTheirExactName) {
  CatalogueScene c({MakeLevel("1-1"), MakeLevel("Boss", 0, true), MakeLevel("Boss", 1)}, &profile);
  ASSERT_NE(c.progression->GetLevelByName("Boss"), nullptr);
  EXPECT_EQ(c.progression->GetLevelByName("Boss")->difficultyTier, 0);
  EXPECT_EQ(c.progression->GetLevelByName("boss"), nullptr);
  EXPECT_EQ(c.progression->GetLevelByName(""), nullptr);
}

TEST_F(ProgressionTest, AnEmptyCatalogueIsFilledFromTheCatalogueFile) {
  LevelCatalogue data;
  data.unlockRange = 250.0f;
  data.levels = {MakeLevel("1-1"), MakeLevel("1-2")};
  LevelCatalogue::OverrideSharedForTests(data);
  CatalogueScene c({}, &profile);
  EXPECT_EQ(c.progression->levels.size(), 2u);
  EXPECT_EQ(c.progression->unlockRange, 250.0f);
}

TEST_F(ProgressionTest, TheCatalogueIsAbsentOnceItsSceneEnds) {
  {
    CatalogueScene c({MakeLevel("1-1")}, &profile);
    EXPECT_TRUE(Progression::Current().IsValid());
  }
  EXPECT_FALSE(Progression::Current().IsValid());
}

TEST_F(ProgressionTest, PostedAchievementsPopUpOnePerFrameEachLinkedToTheOneBefore) {
  CatalogueScene c({MakeLevel("1-1")}, &profile);
  c.progression->achievementPrefab = {"Popup", [](engine::GameObject& o) { o.AddComponent<RecordingPopup>(); }};
  profile.PostNewAchievement(Achievement::BlockCombo1Id);
  profile.PostNewAchievement(Achievement::GoldenAlienId);
  profile.PostNewAchievement(Achievement::MaximumWidthId);
  std::vector<RecordingPopup*> popups;
  // Three achievements over four frames give 1, 2, 3 and 3 popups; the extra frame shows that
  // nothing more appears.
  for (int frame = 0; frame < 4; ++frame) {
    c.scene.StartPending();
    c.scene.Update();
    c.scene.EndOfFrame();
    auto found = c.scene.FindObjectsOfType<RecordingPopup>();
    EXPECT_EQ(found.size(), static_cast<size_t>(std::min(frame + 1, 3))) << "frame " << frame;
    popups = found;
  }
  ASSERT_EQ(popups.size(), 3u);
  std::sort(popups.begin(), popups.end(), [](auto* a, auto* b) { return a->order < b->order; });
  EXPECT_EQ(popups[0]->achievement->id, Achievement::BlockCombo1Id);
  EXPECT_EQ(popups[1]->achievement->id, Achievement::GoldenAlienId);
  EXPECT_EQ(popups[2]->achievement->id, Achievement::MaximumWidthId);
  EXPECT_FALSE(popups[0]->lastAchievement.IsValid());
  EXPECT_EQ(popups[1]->lastAchievement.Get(), popups[0]);
  EXPECT_EQ(popups[2]->lastAchievement.Get(), popups[1]);
  EXPECT_EQ(c.progression->lastAchievement.Get(), popups[2]);
  EXPECT_FALSE(profile.HasNewAchievement());
}
