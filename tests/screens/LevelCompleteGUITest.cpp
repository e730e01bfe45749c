// The level-complete tally: counting, timing, the single report and the way on.
#include <gtest/gtest.h>

#include "catalogue/ItemType.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "persistence/Profile.h"
#include "play/GameManager.h"
#include "screens/LevelCompleteGUI.h"
#include "support/PlayHarness.h"

using engine::Key;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {

// A rack with nothing to clear: the level completes during the intro.
PlayHarness::Options Done(std::function<void(Profile&)> setup = nullptr) {
  PlayHarness::Options o;
  o.layout = Layout({"", "  000"});
  o.setupProfile = std::move(setup);
  return o;
}

// Member order matters: h is built first, and gm and gui are references to objects it gives access
// to, so neither may be used once h is gone. The scene must hold a LevelCompleteGUI as soon as the
// harness is built, because the pointer is dereferenced unchecked.
struct Tally {
  PlayHarness h;
  GameManager& gm;
  LevelCompleteGUI& gui;
  explicit Tally(PlayHarness::Options o = Done())
      : h(std::move(o)), gm(h.controller()), gui(*h.scene().FindObjectOfType<LevelCompleteGUI>()) {
    h.Step(3);
  }
  // Frames until the tally waits for the tap.
  int RunToEnd(int maxFrames = 60 * 120) {
    // The cap of 7200 frames turns a tally that never finishes into a failed check rather than a
    // hang. On reaching it the cap itself is returned, with no other sign of failure.
    int frames = 0;
    while (!gui.CanContinue() && frames < maxFrames) {
      h.Step();
      ++frames;
    }
    return frames;
  }
};

}  // namespace

TEST(LevelCompleteGUITest, CountsPeelTheLargestPowerOfTenBelowTheAmount) {
  // The power is strictly below the amount, so 1000 peels 100 while 1001 peels 1000. An amount of
  // 1 is the exception and peels itself, or the count would never reach zero.
  const int cases[][2] = {{1, 1}, {2, 1}, {10, 1}, {11, 10}, {100, 10}, {101, 100}, {1000, 100}, {1001, 1000},
                          {2000000000, 1000000000}};
  for (auto [count, peel] : cases) EXPECT_EQ(LevelCompleteGUI::PeelCount(count), peel) << count;
  // The row has ten tones and then starts again: n = 10 gives 0 and n = 11 gives 4.
  const int tones[] = {0, 4, 7, 11, 2, 6, 9, 1, 5, 8, 0, 4};
  for (int n = 0; n < 12; ++n) EXPECT_EQ(LevelCompleteGUI::GetChordalTone(n), tones[n]) << n;
}

TEST(LevelCompleteGUITest, BonusesTickTogetherAndEveryBlockIsReportedOnce) {
  Tally t;
  ASSERT_EQ(t.gm.gameState, GameState::Completed);
  // The amounts are set by hand before the tally drains them: 1000 + 5 + 7 blocks make the 1012
  // expected below.
  t.gm.lastBlockBonus = 1000;
  t.gm.levelBonus = 5;
  t.gm.collectedBlockCount = 7;
  const int before = Profile::Current().GetItemCount(ItemType::BlockCurrencyId);

  ASSERT_TRUE(t.h.RunUntil([&] { return t.gui.reportStep == 0 && t.gui.reportSubStep == 2; }, 10 * 120));
  // 1000 falls to 100 in nine peels of 100, to 10 in nine of 10, to 1 in nine of 1, and the last 1
  // makes 28.
  EXPECT_EQ(t.gui.peelTone, 28);  // 1000 drains in 28 counts, the 5 alongside; tones 0 to 27
  EXPECT_EQ(t.gm.lastBlockBonus, 0);
  EXPECT_EQ(t.gm.levelBonus, 0);
  EXPECT_EQ(t.gm.collectedBlockCount, 1012);
  EXPECT_FALSE(t.gui.savedToProfile);

  t.RunToEnd();
  t.h.Step(2);
  ASSERT_TRUE(t.gui.savedToProfile);
  EXPECT_EQ(t.gui.blockTally, 1012);
  EXPECT_EQ(Profile::Current().GetItemCount(ItemType::BlockCurrencyId), before + 1012);
  EXPECT_TRUE(Profile::Current().IsLevelBeaten("Test"));
  t.h.Step(240);  // waiting at the end changes nothing more
  EXPECT_EQ(Profile::Current().GetItemCount(ItemType::BlockCurrencyId), before + 1012);
  EXPECT_EQ(t.gui.blockCountFormatted, GameManager::FormatPoints(before + 1012));
}

TEST(LevelCompleteGUITest, RunsOnWhilePausedAndATapTriplesItsSpeed) {
  int normal = 0;
  {
    Tally t;
    normal = t.RunToEnd();
  }
  {
    Tally t;
    engine::Time::SetTimeScale(0);  // paused elsewhere: the tally must not freeze
    const int paused = t.RunToEnd();
    EXPECT_EQ(paused, normal);
  }
  Tally t;
  t.h.Tap({640, 360});
  t.h.Step(2);
  EXPECT_FLOAT_EQ(t.gui.speed, 3);
  // RunToEnd counts only its own frames, so three are added for those spent since the tap.
  const int fast = t.RunToEnd() + 3;
  // The tolerance is 6% of the normal run: 1000 frames would have to shrink to between about 273
  // and 393.
  EXPECT_NEAR(static_cast<float>(fast), normal / 3.0f, normal * 0.06f);
  t.h.Step(2);
  EXPECT_FLOAT_EQ(t.gui.speed, 1);  // the report puts the speed back
}

TEST(LevelCompleteGUITest, OnlyCoinsNewToTheLevelFlyIn) {
  // The finish coin is owned from an earlier play; this play earns it again and one star.
  Tally t(Done([](Profile& p) {
    std::vector<bool> finish(10, false);
    finish[0] = true;
    p.ReportLevelComplete("Test", 0, finish, 0, 0.0f, {});
  }));
  // The play's coins are cleared first, so only entries 0 and 1 count, whatever the level earned
  // by itself.
  t.gm.silverCoinEarned.assign(10, false);
  t.gm.silverCoinEarned[0] = true;
  t.gm.silverCoinEarned[1] = true;
  EXPECT_TRUE(t.gui.ShouldSkipCoin(CoinType::FinishLevel));
  EXPECT_FALSE(t.gui.ShouldSkipCoin(CoinType::OneStar));
  t.RunToEnd();
  EXPECT_EQ(t.gui.coinsRendered, 1);
  t.h.Step(2);
  // Two coins are owned although one flew in: the finish coin from before and the new star.
  EXPECT_EQ(Profile::Current().GetSilverCoinCount("Test"), 2);
}

TEST(LevelCompleteGUITest, TheTapAfterTheTallyGoesToTheMapWithTheResultSaved) {
  Tally t;
  t.RunToEnd();
  t.h.PressKey(Key::Enter);
  // The save is checked before the scene has had time to change, so the result cannot depend on
  // leaving the screen.
  EXPECT_TRUE(Profile::Current().IsLevelBeaten("Test"));
  t.h.StepSeconds(1.5f);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Progression");
}
