// Changing screens: the deferred load behind a fade, and the fade itself.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "screens/SceneManager.h"
#include "screens/SceneTransition.h"
#include "support/SceneFrames.h"

using namespace engine;

namespace {

// The registrations are made once for the suite; each test then picks its starting screen with
// Load and asks for the next one through the global ::SceneManager under test, while
// engine::SceneManager serves as registry and loader.
struct Fixture : frames_test::FrameTest {
  static void SetUpTestSuite() {
    // "Plain" has no SceneManager; "Faded" has one with a fade, "Bare" one without.
    engine::SceneManager::Register("FlowTestPlain", [](Scene& s) { s.CreateGameObject("Plain"); });
    engine::SceneManager::Register("FlowTestFaded", [](Scene& s) {
      GameObject& o = s.CreateGameObject("SceneManager");
      o.AddComponent<SceneTransition>();
      o.AddComponent<::SceneManager>();
    });
    engine::SceneManager::Register("FlowTestBare", [](Scene& s) { s.CreateGameObject("SceneManager").AddComponent<::SceneManager>(); });
    engine::SceneManager::Register("FlowTestOther", [](Scene& s) { s.CreateGameObject("Other"); });
  }
  void TearDown() override {
    // The time scale is global, so the 0 set by the paused test would otherwise freeze the tests
    // that run after it.
    Time::SetTimeScale(1);
    FrameTest::TearDown();
  }
  void Load(const char* name) {
    // A fatal assertion needs a void function and leaves only Load, not the test that called it.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene, name));
    Frame();
  }
  static const std::string& Active() { return engine::SceneManager::ActiveSceneName(); }
  ::SceneManager& Manager() { return *scene.FindObjectOfType<::SceneManager>(); }
  // Dereferences the search result unchecked, so this may be called only while the active scene
  // holds a SceneTransition, as FlowTestFaded does.
  SceneTransition& Fader() { return *scene.FindObjectOfType<SceneTransition>(); }
};

TEST_F(Fixture, WithoutASceneManagerTheLoadHappensAtTheEndOfTheFrame) {
  Load("FlowTestPlain");
  ::SceneManager::LoadScene("FlowTestOther");
  // The call has only noted the request: the old screen is still active until the frame ends.
  EXPECT_EQ(Active(), "FlowTestPlain");
  Frame();
  EXPECT_EQ(Active(), "FlowTestOther");
}

TEST_F(Fixture, WithoutAFaderTheLoadFollowsInTheNextStep) {
  Load("FlowTestBare");
  ::SceneManager::LoadScene("FlowTestOther");
  Frame();
  EXPECT_EQ(Active(), "FlowTestOther");
}

TEST_F(Fixture, TheFadeCoversTheScreenForAboutASecondThenTheLastRequestLoads) {
  Load("FlowTestFaded");
  ASSERT_TRUE(Manager().fader.IsValid());
  EXPECT_FLOAT_EQ(Fader().Opacity(), 0);
  ::SceneManager::LoadScene("FlowTestOther");
  Run(0.5f);
  EXPECT_EQ(Active(), "FlowTestFaded");
  EXPECT_NEAR(Fader().Opacity(), 0.5f, 0.05f);
  // A second request only changes where we go: the fade goes on from where it was.
  ::SceneManager::LoadScene("FlowTestPlain");
  Frame();
  // A fade that had started over would stand near 0 here.
  EXPECT_GT(Fader().position, 0.5f);
  EXPECT_EQ(Manager().nextScene, "FlowTestPlain");
  float last = Fader().Opacity();
  int frames = 0;
  // The opacity is sampled before each frame, because after the load there is no fader left to
  // ask. The limit of 120 frames ends the loop if the load never comes.
  while (Active() == "FlowTestFaded" && frames < 120) {
    EXPECT_GE(Fader().Opacity(), last);
    last = Fader().Opacity();
    Frame();
    ++frames;
  }
  EXPECT_EQ(Active(), "FlowTestPlain");
  // About half of the one-second fade was left, which is 30 frames of 1/60 s.
  EXPECT_NEAR(frames, 30, 3);
  EXPECT_NEAR(last, 1, 0.04f);  // covered when the next scene replaced it
}

TEST_F(Fixture, AnUnknownSceneNameChangesNothing) {
  Load("FlowTestFaded");
  ::SceneManager::LoadScene("NoSuchScreen");
  // Twice the length of a fade, so a load started by mistake would have shown by now.
  Run(2);
  EXPECT_FALSE(Manager().isLoading);
  EXPECT_FALSE(Fader().triggered);
  EXPECT_EQ(Active(), "FlowTestFaded");
}

TEST_F(Fixture, WhilePausedTheFadeWaitsUnlessItFollowsRealTime) {
  Load("FlowTestFaded");
  Time::SetTimeScale(0);
  ::SceneManager::LoadScene("FlowTestOther");
  Run(2);
  EXPECT_EQ(Active(), "FlowTestFaded");
  EXPECT_FLOAT_EQ(Fader().position, 0);

  // Real time since the first step, not a sum of steps: 0.25 s after it, whatever the frames.
  SceneTransition& f = Fader();
  // The manager still holds the request made above, which is why the restarted fade leads to
  // FlowTestOther without a second LoadScene.
  f.Clear();
  f.runWhenPaused = true;
  f.speed = 2;
  f.triggered = true;
  // This step only sets triggerTime; its own 0.01 s does not count. The next two add 0.25 s, and
  // at speed 2 that gives position 0.5.
  Frame(0.01f);
  const float start = f.triggerTime;
  EXPECT_GT(start, 0);
  Frame(0.2f);
  Frame(0.05f);
  EXPECT_NEAR(f.position, 2 * (Time::realtimeSinceStartup() - start), 1e-4f);
  EXPECT_NEAR(f.position, 0.5f, 1e-3f);
  // Now 0.55 s have passed since the start: 2 * 0.55 = 1.1 is past the end at 1, so the fade
  // completes with the time scale still 0.
  Run(0.3f, 0.1f);
  EXPECT_EQ(Active(), "FlowTestOther");
}

TEST_F(Fixture, AFadeOutStaysCoveredAndAFinishedFadeInShowsNothing) {
  // Both types read 0.5 midway, one rising and one falling, so only the value after the end tells
  // them apart.
  struct Case {
    TransitionType type;
    float midway, after;
  };
  for (Case c : {Case{TransitionType::FadeOut, 0.5f, 1}, Case{TransitionType::FadeIn, 0.5f, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // This scene has no SceneManager, so the finished fade loads nothing and f stays valid for the
    // last checks.
    Load("FlowTestPlain");
    auto& f = scene.CreateGameObject("Fade").AddComponent<SceneTransition>();
    f.transitionType = c.type;
    EXPECT_FLOAT_EQ(f.Opacity(), 0);  // not triggered: nothing drawn
    f.triggered = true;
    Run(0.5f);
    EXPECT_NEAR(f.Opacity(), c.midway, 0.03f);
    Run(1);
    EXPECT_TRUE(f.completed);
    EXPECT_FLOAT_EQ(f.Opacity(), c.after);
  }
}

}  // namespace
