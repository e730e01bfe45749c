#include <gtest/gtest.h>

#include <algorithm>

#include <array>

#include "achievements/Achievement.h"
#include "achievements/AchievementPopupGUI.h"
#include "content/scenes/MenuScenes.h"
#include "engine/GameObject.h"
#include "persistence/Progression.h"
#include "ScreenHarness.h"

namespace {

using screens_test::ScreenHarness;

void Earn(Profile& p, int id) {
  p.GetAchivementStatus(id).earned = true;
  p.PostNewAchievement(id);
}

std::vector<AchievementPopupGUI*> Popups(ScreenHarness& h) { return h.scene().FindObjectsOfType<AchievementPopupGUI>(true); }

// A bare scene: the level catalogue with the game's pop-up template.
void CatalogueOnly(engine::Scene& s) {
  s.BeginBuild();
  s.CreateGameObject("Progression").AddComponent<Progression>().achievementPrefab = content::AchievementPopupTemplate();
  s.EndBuild();
}

// Steps until the first pop-up has run its first frame.
AchievementPopupGUI& FirstPopup(ScreenHarness& h) {
  for (int i = 0; i < 10 && Popups(h).empty(); ++i) h.Step();
  EXPECT_FALSE(Popups(h).empty());
  h.Step();
  return *Popups(h).front();
}

TEST(AchievementPopupTest, SlidesInHoldsAndSlidesOutOverThreeSecondsThenGoes) {
  ScreenHarness h("", [](Profile& p) { Earn(p, 25); }, CatalogueOnly);
  AchievementPopupGUI& pop = FirstPopup(h);
  EXPECT_EQ(pop.message, "House of Blocks");
  EXPECT_TRUE(pop.icon);
  EXPECT_NEAR(pop.actualX, 1200, 15);
  EXPECT_NEAR(pop.actualY, -400, 0.01f);
  EXPECT_LT(pop.color.a, 0.1f);
  EXPECT_GE(pop.animationIndex, 0);
  EXPECT_LT(pop.animationIndex, 4);

  struct Point {
    float at;  // seconds since the pop-up's first frame
    float x;
    float alpha;
  };
  const Point points[] = {{0.5f, 840, -1}, {1.0f, 480, -1}, {1.5f, 480, 1}, {2.5f, 840, 0.5f}};
  float elapsed = 1.0f / 60;
  for (const Point& p : points) {
    SCOPED_TRACE(p.at);
    h.StepSeconds(p.at - elapsed);
    elapsed = p.at;
    EXPECT_NEAR(pop.actualX, p.x, 15);
    if (p.alpha >= 0) {
      EXPECT_NEAR(pop.color.a, p.alpha, 0.03f);
    }
  }
  h.StepSeconds(0.6f);
  EXPECT_TRUE(Popups(h).empty());
}

TEST(AchievementPopupTest, PopupsEarnedTogetherStackWithTheNewestOnTop) {
  ScreenHarness h("", [](Profile& p) { for (int id : {3, 17, 40}) Earn(p, id); }, CatalogueOnly);
  h.Step(4);
  std::vector<AchievementPopupGUI*> pops = Popups(h);
  ASSERT_EQ(pops.size(), 3u);
  // One per frame, in the order earned, each linked to the one before.
  const AchievementPopupGUI* byId[3] = {};
  for (AchievementPopupGUI* p : pops)
    for (int i = 0; i < 3; ++i)
      if (p->achievement == Achievement::GetAchievement(std::array{3, 17, 40}[static_cast<size_t>(i)])) byId[i] = p;
  ASSERT_TRUE(byId[0] && byId[1] && byId[2]);
  EXPECT_FALSE(byId[0]->lastAchievement);
  EXPECT_EQ(byId[1]->lastAchievement.Get(), byId[0]);
  EXPECT_EQ(byId[2]->lastAchievement.Get(), byId[1]);
  h.StepSeconds(1.5f);
  EXPECT_NEAR(byId[2]->actualY, -400, 1);
  EXPECT_NEAR(byId[1]->actualY, -310, 2);
  EXPECT_NEAR(byId[0]->actualY, -220, 4);
  // The oldest leaves first; the others keep their places.
  h.StepSeconds(1.47f);
  const std::vector<AchievementPopupGUI*> left = Popups(h);
  ASSERT_EQ(left.size(), 2u);
  // The two still shown are the newer ones (pointers checked against the live list: a gone
  // pop-up's memory is not read).
  ASSERT_TRUE(std::count(left.begin(), left.end(), byId[1]) && std::count(left.begin(), left.end(), byId[2]));
  EXPECT_NEAR(byId[2]->actualY, -400, 1);
  EXPECT_NEAR(byId[1]->actualY, -310, 2);
}

TEST(AchievementPopupTest, AnIconNameWithoutAPictureShowsThePanelWithoutIcon) {
  ScreenHarness h("", {}, CatalogueOnly);
  const Achievement odd(1, "__", "Wide Load", "", "No Such Picture", 190, 0, Achievement::CheckBarWidth);
  h.scene().FindObjectOfType<Progression>()->SetAchievement(odd);
  h.Step(2);
  ASSERT_EQ(Popups(h).size(), 1u);
  EXPECT_EQ(Popups(h)[0]->message, "Wide Load");
  EXPECT_FALSE(Popups(h)[0]->icon);
}

// The game's screens where an achievement can be earned hold the catalogue with the pop-up.
TEST(AchievementPopupTest, TheGamesScreensShowEarnedAchievements) {
  for (const char* scene : {"Progression", "UpgradeStore", "Equip", "Options", "Achievements", "Playfield"}) {
    SCOPED_TRACE(scene);
    ScreenHarness h(scene, [](Profile& p) { Earn(p, 30); });
    h.Step(3);
    ASSERT_EQ(Popups(h).size(), 1u);
    EXPECT_EQ(Popups(h)[0]->achievement, Achievement::GetAchievement(30));
    EXPECT_TRUE(Popups(h)[0]->icon);
    EXPECT_TRUE(Popups(h)[0]->achievementSound);
    EXPECT_FALSE(h.profile().HasNewAchievement());
  }
}

}  // namespace
