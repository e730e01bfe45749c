/*
 * Opens the achievements screen through the harness and reads the rows it has prepared, not
 * pixels. A test puts earned flags and quantities into the profile while creating the harness, and
 * the screen turns them into sorted rows with a text and a bar share. The last test holds keys
 * down over simulated time to check scrolling and the way out.
 */
#include <gtest/gtest.h>

#include "ScreenHarness.h"
#include "achievements/Achievement.h"
#include "screens/AchievementsGUI.h"

namespace {

using screens_test::ScreenHarness;

AchievementsGUI& Screen(ScreenHarness& h) {
  // The steps give the screen time to fill its rows. The returned reference belongs to the scene,
  // so it must not be used after a scene change.
  h.Step(2);
  AchievementsGUI* s = h.scene().FindObjectOfType<AchievementsGUI>();
  EXPECT_TRUE(s);
  return *s;
}

TEST(AchievementsScreenTest, AFreshPlayerSeesEveryAchievementGrayWithItsProgressAndIcon) {
  ScreenHarness h("Achievements");
  AchievementsGUI& s = Screen(h);
  EXPECT_EQ(s.achievementProgress, "(0 / 94)");
  ASSERT_EQ(s.achievements.size(), 94u);
  EXPECT_EQ(s.achievements[0].name, "Wide Load");
  EXPECT_EQ(s.achievements[0].progressText, "0 / 190");
  EXPECT_FLOAT_EQ(s.achievements[0].progressPercent, 0);
  for (const auto& row : s.achievements) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(row.earned);
    EXPECT_GE(row.progressPercent, 0);
    EXPECT_LT(row.progressPercent, 1);
    // The scene's badge list has a picture for every achievement's icon name.
    EXPECT_TRUE(row.icon);
  }
  EXPECT_TRUE(s.progressBarTexture);
  // 94 rows of 140 less the 650 in view: 13160 - 650 = 12510.
  EXPECT_FLOAT_EQ(s.touchScroller.maxY, 94 * 140 - 650);
}

TEST(AchievementsScreenTest, EarnedRowsComeFirstInIdOrderAndProgressIsGroupedAndCapped) {
  ScreenHarness h("Achievements", [](Profile& p) {
    for (int id : {40, 3, 17}) {  // as the profile's checks earn one
      p.GetAchivementStatus(id).earned = true;
      p.PostNewAchievement(id);
    }
    p.GetAchivementStatus(25).quantity = 999;  // "House of Blocks", goal 1,000
    p.GetAchivementStatus(2).quantity = 9;     // goal 5, not measured again yet
  });
  AchievementsGUI& s = Screen(h);
  EXPECT_EQ(s.achievementProgress, "(3 / 94)");
  ASSERT_EQ(s.achievements.size(), 94u);
  // Earned out of order as 40, 3, 17, they are listed by id; the unearned follow from 1, with 3
  // missing because it is already above.
  const int expectedFirst[] = {3, 17, 40, 1, 2, 4};
  for (size_t i = 0; i < std::size(expectedFirst); ++i) EXPECT_EQ(s.achievements[i].achievementId, expectedFirst[i]);
  for (size_t i = 0; i < s.achievements.size(); ++i) EXPECT_EQ(s.achievements[i].earned, i < 3) << i;
  for (const auto& row : s.achievements) {
    if (row.achievementId == 25) {
      EXPECT_EQ(row.progressText, "999 / 1,000");
      EXPECT_FLOAT_EQ(row.progressPercent, 0.999f);
    }
    if (row.achievementId == 2) {
      // Only the bar is capped; the text keeps the real quantity. The row also stays unearned,
      // because the screen goes by the flag and not by the numbers.
      EXPECT_EQ(row.progressText, "9 / 5");
      EXPECT_FLOAT_EQ(row.progressPercent, 1.0f);  // a full bar, never more
    }
  }
}

TEST(AchievementsScreenTest, ArrowsScrollWithinTheListAndEscapeGoesToTheTitle) {
  ScreenHarness h("Achievements");
  AchievementsGUI& s = Screen(h);
  // A fed key stays down until it is fed as released, so the steps below scroll without a break.
  engine::Input::FeedKey(engine::Key::Down, true);
  h.StepSeconds(0.5f);
  const float down = s.touchScroller.scrollPos.y;
  EXPECT_GT(down, 300);  // Down shows the rows further down
  h.StepSeconds(30);
  EXPECT_FLOAT_EQ(s.touchScroller.scrollPos.y, s.touchScroller.maxY);
  engine::Input::FeedKey(engine::Key::Down, false);
  engine::Input::FeedKey(engine::Key::Up, true);
  h.StepSeconds(30);
  EXPECT_FLOAT_EQ(s.touchScroller.scrollPos.y, 0);
  engine::Input::FeedKey(engine::Key::Up, false);
  // Lets the release of Up take effect before the next key is pressed.
  h.Step();

  h.Press(engine::Key::Escape);
  h.StepSeconds(2);
  EXPECT_EQ(h.sceneName(), "Title");
}

}  // namespace
