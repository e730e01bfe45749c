// The title through its real scene: the completion line, where taps and keys lead, the two
// questions and attract mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalogue/ItemType.h"
#include "content/scenes/TitleScene.h"
#include "effects/ShootingStar.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "persistence/Profile.h"
#include "screens/TitleGUI.h"
#include "support/ScreenHarness.h"

using engine::Key;
using testing_support::ScreenHarness;

namespace {

// The harness must be declared before gui, which is found in its scene during initialisation. The
// reference belongs to that first title scene: after a change of screen, look the TitleGUI up
// again.
struct Title {
  ScreenHarness h;
  TitleGUI& gui;
  explicit Title(const std::function<void(Profile&)>& setup = nullptr)
      : h("Title", setup), gui(*h.scene().FindObjectOfType<TitleGUI>()) {
    h.Step(2);
  }
  // A little more than the one-second fade, so the requested scene is active afterwards.
  void LeaveAfterFade() { h.StepSeconds(1.2f); }
};

}  // namespace

TEST(TitleGUITest, CompletionReadsAsAPercentage) {
  const std::pair<float, const char*> cases[] = {
      {0, "0.00% Complete"}, {0.1234f, "12.34% Complete"}, {1, "100.00% Complete"}};
  for (auto [fraction, text] : cases) EXPECT_EQ(TitleGUI::FormatPercent(fraction), text);
  Title t;
  ASSERT_TRUE(t.gui.percentCompleteDisplay);
  EXPECT_EQ(*t.gui.percentCompleteDisplay, "0.00% Complete");
}

TEST(TitleGUITest, AtFullCompletionShootingStarsCrossTheTitleAndGoAgain) {
  Title t;
  // Counts afresh from the scene's object list at each call, by name, so stars that have gone drop
  // out.
  const auto stars = [&t] {
    int n = 0;
    for (const auto& o : t.h.scene().objects())
      if (o->name == "ShootingStar") ++n;
    return n;
  };
  t.h.StepSeconds(2);
  EXPECT_EQ(stars(), 0);  // none below 100 %
  // Set directly on the screen, which spares the test a fully completed profile; the stars follow
  // this field while the title runs.
  t.gui.percentComplete = 1;
  int most = 0;
  for (int s = 0; s < 8 * 120; ++s) {
    t.h.Step();
    most = std::max(most, stars());
    // Each lives 5 s and the next comes 0.2 to 1.5 s later: never more than 5 / 0.2 + 1 at once.
    ASSERT_LE(stars(), 26);
  }
  // With the longest gap, stars born at 0, 1.5, 3 and 4.5 s are all alive just before 5 s, hence
  // four.
  EXPECT_GE(most, 4);  // at least one every 1.5 s over 5 s
  // Below 1 no new star comes, but those in flight live out their 5 s; the extra 0.1 s leaves room
  // for the last one.
  t.gui.percentComplete = 0.5f;
  t.h.StepSeconds(5.1f);
  EXPECT_EQ(stars(), 0) << "each is gone 5 s after it came";
}

// The title's stars are the game's shooting star (spinning picture, trail), drawn in front of
// the title's sky: they must come into the camera's view and nothing full-screen may lie
// over them in the GUI.
TEST(TitleGUITest, TheTitlesShootingStarsAreSeenCrossingInFrontOfTheSky) {
  Title t;
  EXPECT_FALSE(t.gui.backdrop) << "a GUI backdrop would cover every star";
  const engine::GameObject* sky = t.h.scene().Find("Sky");
  ASSERT_TRUE(sky);
  t.gui.percentComplete = 1;
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_TRUE(cam);
  // The z of a screen point is the distance from the camera, so a smaller value than the sky's
  // means nearer.
  const float skyDepth = cam->WorldToScreenPoint(sky->transform().position()).z;
  int seenStars = 0;
  // Remembers the stars already judged, so that one crossing the view over many frames counts
  // once.
  std::set<const engine::GameObject*> counted;
  for (int s = 0; s < 6 * 120; ++s) {
    t.h.Step();
    for (const auto& o : t.h.scene().objects()) {
      const auto* star = o->GetComponent<ShootingStar>();
      if (!star || counted.count(o.get())) continue;
      ASSERT_TRUE(star->quad && star->parts);
      const engine::Vec3 p = cam->WorldToScreenPoint(o->transform().position());
      // A star outside the view is not marked as counted, so it is looked at again in later steps
      // until it comes in.
      const bool inView = p.x >= 0 && p.x <= static_cast<float>(engine::Screen::width()) && p.y >= 0 &&
                          p.y <= static_cast<float>(engine::Screen::height());
      if (inView) {
        EXPECT_GT(p.z, 0.0f);
        EXPECT_LT(p.z, skyDepth) << "in front of the sky";
        counted.insert(o.get());
        ++seenStars;
      }
    }
  }
  EXPECT_GE(seenStars, 3) << "stars come every 0.2 to 1.5 s and each crosses the view";
}

TEST(TitleGUITest, CreditsKeepsItsTapsAndATapElsewhereOrEnterGoesToTheMap) {
  struct Case {
    const char* what;
    std::function<void(Title&)> act;
    const char* scene;
  };
  const Case cases[] = {
      {"credits", [](Title& t) { t.h.TapCanvas({500, 250}); }, "Credits"},
      {"elsewhere", [](Title& t) { t.h.TapCanvas({-300, 100}); }, "Progression"},
      {"enter", [](Title& t) { t.h.PressKey(Key::Enter); }, "Progression"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own title, because the action before it has left the screen.
    Title t;
    c.act(t);
    t.LeaveAfterFade();
    EXPECT_EQ(ScreenHarness::Active(), c.scene);
  }
}

TEST(TitleGUITest, TheClearDataQuestionHoldsEverythingElseAndYesClears) {
  // Has to be set before the title is built, since the new screen takes the question from this
  // global setting and resets it.
  content::TitleSettings().confirmClearData = true;
  Title t([](Profile& p) { p.AddItems(ItemType::BlockCurrencyId, 500); });
  ASSERT_TRUE(t.gui.confirmingClearData);
  EXPECT_FALSE(content::TitleSettings().confirmClearData);  // asked once only
  t.h.TapCanvas({500, 250});   // "Credits" is only a label now
  t.h.TapCanvas({-600, 400});  // and so is the rest of the screen
  // Waits out a whole fade: a change of screen begun by either tap would show in the active scene
  // only after it.
  t.LeaveAfterFade();
  EXPECT_EQ(ScreenHarness::Active(), "Title");
  EXPECT_EQ(Profile::Current().GetItemCount(ItemType::BlockCurrencyId), 500);
  t.h.TapCanvas({0, 50});  // "Yes"
  EXPECT_FALSE(t.gui.confirmingClearData);
  EXPECT_EQ(Profile::Current().GetItemCount(ItemType::BlockCurrencyId), 0);
  EXPECT_EQ(*t.gui.percentCompleteDisplay, "0.00% Complete");
}

TEST(TitleGUITest, TheOptionsScreensClearDataOpensTheTitleWithTheQuestionAndNoLeavesTheDataAlone) {
  ScreenHarness h("Options", [](Profile& p) { p.AddItems(ItemType::BlockCurrencyId, 500); });
  h.Step(2);
  h.TapCanvas({0, 305});  // "Clear Data"
  // The options screen only leads to the title, where the question is asked; the data is untouched
  // until it is answered.
  h.StepSeconds(1.2f);
  ASSERT_EQ(ScreenHarness::Active(), "Title");
  TitleGUI* title = h.scene().FindObjectOfType<TitleGUI>();
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->confirmingClearData);
  h.Step(2);
  h.TapCanvas({0, 170});  // "No"
  EXPECT_FALSE(title->confirmingClearData);
  EXPECT_EQ(Profile::Current().GetItemCount(ItemType::BlockCurrencyId), 500);
}

TEST(TitleGUITest, EscapeAsksBeforeQuitting) {
  Title t;
  t.h.PressKey(Key::Escape);
  ASSERT_TRUE(t.gui.confirmingQuit);
  t.h.PressKey(Key::Escape);  // Escape again: no
  EXPECT_FALSE(t.gui.confirmingQuit);
  // Checked before the question is opened again, so that Escape is shown to refuse by itself,
  // apart from the "No" button tried next.
  EXPECT_FALSE(engine::Application::quitRequested());
  t.h.PressKey(Key::Escape);
  t.h.TapCanvas({0, 170});  // "No"
  EXPECT_FALSE(t.gui.confirmingQuit);
  t.h.PressKey(Key::Escape);
  t.h.TapCanvas({0, 50});  // "Yes"
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST(TitleGUITest, AttractModePlaysBehindTheTitleAndLeavesNoTrace) {
  Title t([](Profile& p) {
    p.SetCurrentLevelName("1-1");
    p.AddItems(ItemType::DifficultyId, 1);  // one ball level of 27 upgrades: 1.23 %
  });
  // Shortens the idle wait to 1 s, so the 1.2 s that follow without input are enough to start the
  // demo, and the fade comes after them.
  t.gui.attractDelay = 1;
  t.h.StepSeconds(1.2f);
  t.LeaveAfterFade();
  ASSERT_EQ(ScreenHarness::Active(), "TitleAttract");
  // The demo scene has a TitleGUI of its own; t.gui belonged to the scene it replaced.
  TitleGUI* demo = t.h.scene().FindObjectOfType<TitleGUI>();
  ASSERT_NE(demo, nullptr);
  EXPECT_TRUE(demo->attract);
  t.h.Step(2);
  ASSERT_TRUE(demo->percentCompleteDisplay);
  EXPECT_EQ(*demo->percentCompleteDisplay, "1.23% Complete") << "the same completion as on the title";
  t.h.StepSeconds(8);  // the bot is playing
  // The bot's game does change the profile in memory. Without this check, the zeros at the end
  // could also come from a demo that never played.
  EXPECT_GT(Profile::Current().maxBallsInPlay(), 0);
  t.h.PressKey(Key::Space);
  t.LeaveAfterFade();
  EXPECT_EQ(ScreenHarness::Active(), "Title");
  EXPECT_EQ(Profile::Current().maxBallsInPlay(), 0);  // read back from the file
  // The level the demo could have scored on keeps its old high score as well.
  EXPECT_EQ(Profile::Current().GetLevelStatusByName("1-1")->highScore, 0);
}
