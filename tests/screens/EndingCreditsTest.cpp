/*
 * Runs the ending and the credits in simulated time and checks how each leads to the next scene.
 * The ending launches fireworks, fades in its lines and plays its own music until a late enough
 * tap or the back key leaves for the credits, which scroll to their end and return to the title.
 * Music may be ready at once or arrive through a future, so the tests supply both. Leaving takes a
 * moment, hence the waits before a scene name is checked.
 */
#include <gtest/gtest.h>

#include <future>
#include <numeric>

#include "ScreenHarness.h"
#include "content/scenes/EndingScenes.h"
#include "effects/Firework.h"
#include "effects/MusicManager.h"
#include "engine/GameObject.h"
#include "engine/Synth.h"
#include "engine/Transform.h"
#include "screens/CreditsGUI.h"
#include "screens/EndingGUI.h"

namespace {

using screens_test::ScreenHarness;

std::vector<Firework*> Fireworks(ScreenHarness& h) { return h.scene().FindObjectsOfType<Firework>(true); }

// The real ending with a music player carrying a short special piece to check.
void EndingWithMusic(engine::Scene& s) {
  // The scene is built first because the ending object must exist before its music can be
  // replaced.
  content::BuildEndingScene(s);
  s.CreateGameObject("Music").AddComponent<MusicManager>();
  s.FindObjectOfType<EndingGUI>()->endingMusic = engine::Synth::Clip("Test Ending", std::vector<float>(4410, 0.1f));
}

TEST(EndingTest, FireworksGoOffFromTheFirstFrameAndEachLastsThreeSeconds) {
  ScreenHarness h("Ending");
  EndingGUI* ending = h.scene().FindObjectOfType<EndingGUI>();
  ASSERT_TRUE(ending);
  EXPECT_TRUE(ending->fireworkSound);
  EXPECT_TRUE(ending->menuLeftSide && ending->menuRightSide);
  ASSERT_EQ(ending->fireworks.size(), content::FireworkTemplates().size());
  h.Step(2);
  ASSERT_EQ(Fireworks(h).size(), 1u);

  bool sawBlocks = false, sawOthers = false;
  // Looking once a second meets each firework while it is alive, as it lasts three seconds.
  for (int second = 0; second < 10; ++second) {
    h.StepSeconds(1);
    for (Firework* f : Fireworks(h)) {
      const engine::Vec3 p = f->transform().position();
      EXPECT_LE(std::abs(p.x), 5.0f);
      EXPECT_LE(std::abs(p.y), 4.0f);
      EXPECT_FLOAT_EQ(p.z, -2.0f);
      // Templates with "Block" in their name are turned a quarter about z, the others not at all;
      // the name is the only thing that tells them apart here.
      const bool blocks = f->gameObject().name.find("Block") != std::string::npos;
      const float turned = std::abs(f->transform().rotation().EulerAngles().z);
      EXPECT_NEAR(turned, blocks ? 90.0f : 0.0f, 0.01f) << f->gameObject().name;
      (blocks ? sawBlocks : sawOthers) = true;
    }
  }
  // One every 0.2 to 0.5 seconds, each removed after three: between 6 and 16 at a time.
  const size_t live = Fireworks(h).size();
  // The slowest pace gives 3 / 0.5 = 6 at a time, and one less is allowed for timing. The fastest
  // gives 3 / 0.2 = 15 plus the one just launched.
  EXPECT_GE(live, 5u);
  EXPECT_LE(live, 16u);
  EXPECT_TRUE(sawBlocks);
  EXPECT_TRUE(sawOthers);
}

TEST(EndingTest, TheLinesFadeInInTurnAndATapLeadsOnOnlyAfterTwelveSeconds) {
  struct Case {
    float time;
    float alphaFirst, alphaLast;  // below 0: not drawn
  };
  // The values fit fades of two seconds, beginning at 2 s for the first line and 12 s for the
  // last: (12.5 - 12) / 2 = 0.25.
  const Case cases[] = {{1.9f, -1, -1}, {3, 0.5f, -1}, {4.5f, 1, -1}, {12.5f, 1, 0.25f}, {20, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_FLOAT_EQ(EndingGUI::LineAlpha(EndingGUI::kLines[0], c.time), c.alphaFirst);
    EXPECT_FLOAT_EQ(EndingGUI::LineAlpha(EndingGUI::kLines[4], c.time), c.alphaLast);
  }

  ScreenHarness h("", {}, EndingWithMusic);
  h.Step(2);
  MusicManager* music = MusicManager::Find();
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->isPlayingSpecialMusic);
  h.StepSeconds(10);
  h.Tap({0, 0});
  // The same wait is enough to reach the credits after the accepted tap below, so still being here
  // means that the early tap was ignored.
  h.StepSeconds(1.5f);
  EXPECT_NE(h.sceneName(), "Credits");  // still the ending
  EXPECT_TRUE(music->isPlayingSpecialMusic);
  h.StepSeconds(1);
  h.Tap({300, 200});
  // The music stops with the tap itself, before the scene has changed.
  EXPECT_FALSE(music->isPlayingSpecialMusic);
  h.StepSeconds(1.5f);
  EXPECT_EQ(h.sceneName(), "Credits");
}

TEST(EndingTest, TheBackKeyLeadsToTheCreditsAtOnceAndStopsTheMusic) {
  ScreenHarness h("", {}, EndingWithMusic);
  h.Step(2);
  h.Press(engine::Key::Escape);
  EXPECT_FALSE(MusicManager::Find()->isPlayingSpecialMusic);
  h.StepSeconds(1.5f);
  EXPECT_EQ(h.sceneName(), "Credits");
}

TEST(EndingTest, MusicStillBeingMadeStartsWhenReadyAndNotAfterLeaving) {
  for (bool leaveFirst : {false, true}) {
    SCOPED_TRACE(leaveFirst);
    // Plays the part of the work that makes the clip, so the test decides when it is ready. Each
    // pass needs a new promise, because its future can be taken only once. It is declared before
    // the harness and so outlives the scene waiting on it.
    std::promise<engine::AudioClipPtr> making;
    ScreenHarness h("", {}, [&making](engine::Scene& s) {
      content::BuildEndingScene(s);
      s.CreateGameObject("Music").AddComponent<MusicManager>();
      s.FindObjectOfType<EndingGUI>()->endingMusicPending = making.get_future().share();
    });
    h.Step(5);
    MusicManager* music = MusicManager::Find();
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->isPlayingSpecialMusic);
    if (leaveFirst) h.Press(engine::Key::Escape);
    // The clip arrives only now. It must start if the ending is still on, and stay silent if
    // Escape has already begun the exit.
    making.set_value(engine::Synth::Clip("Late Ending", std::vector<float>(4410, 0.1f)));
    h.Step(2);
    EXPECT_EQ(music->isPlayingSpecialMusic, !leaveFirst);
  }
}

TEST(CreditsTest, FortyTwoEntriesScrollPastAndTheTitleComesBackOnce) {
  ScreenHarness h("Credits");
  h.Step(2);
  CreditsGUI* credits = h.scene().FindObjectOfType<CreditsGUI>();
  ASSERT_TRUE(credits);
  ASSERT_EQ(credits->credits.size(), 42u);
  // The 0.0f matters: accumulate keeps its sum in the type of the start value, and a plain 0 would
  // cut off fractions.
  const float heights = std::accumulate(credits->credits.begin(), credits->credits.end(), 0.0f,
                                        [](float sum, const Credit& c) { return sum + c.height; });
  EXPECT_FLOAT_EQ(heights, 4750);
  // The last entry's bottom, 800 + every entry and gap before it, leaves the canvas top
  // (-500) just before the list ends.
  const float lastBottom = 800 + heights + 41 * CreditsGUI::kGap;
  EXPECT_GT(lastBottom - (CreditsGUI::kEndY - 20), -500);
  EXPECT_LT(lastBottom - CreditsGUI::kEndY, -500);
  int twoColumn = 0;
  for (const Credit& c : credits->credits) twoColumn += c.creditStyle ? 1 : 0;
  EXPECT_EQ(twoColumn, 10);
  EXPECT_EQ(credits->credits.back().head, "For Playing!");

  EXPECT_GT(credits->speed, 0);
  // Jumps to just before the end instead of waiting for the whole list; the speed checked above
  // carries it over.
  credits->currentY = CreditsGUI::kEndY - 1;
  h.StepSeconds(0.5f);
  EXPECT_TRUE(credits->exiting);
  h.StepSeconds(1.5f);
  EXPECT_EQ(h.sceneName(), "Title");
}

TEST(CreditsTest, WithoutSpeedOnlyTheBackKeyEndsThem) {
  ScreenHarness h("Credits");
  CreditsGUI* credits = h.scene().FindObjectOfType<CreditsGUI>();
  ASSERT_TRUE(credits);
  // Set before the first step, so the position is still exactly 0 after five seconds and the end
  // is never reached by scrolling.
  credits->speed = 0;
  h.StepSeconds(5);
  EXPECT_FLOAT_EQ(credits->currentY, 0);
  EXPECT_FALSE(credits->exiting);
  EXPECT_EQ(h.sceneName(), "Credits");
  h.Press(engine::Key::Escape);
  EXPECT_TRUE(credits->exiting);
  h.StepSeconds(1.5f);
  EXPECT_EQ(h.sceneName(), "Title");
}

}  // namespace
