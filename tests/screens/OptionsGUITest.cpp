/*
 * Works the options screen with taps, keys and drags, and checks both the live state and what is
 * stored. Mute, tilt sensitivity and control mode share one text record under "settings", while
 * window mode and screen shake have preference entries of their own. Points are canvas
 * coordinates, which ToPixels converts when a test feeds the pointer directly. Each test builds a
 * fresh harness and steps it before the first input, and the last one opens the same screen as the
 * pause panel during play.
 */
#include "screens/OptionsGUI.h"

#include <gtest/gtest.h>

#include "ScreenHarness.h"
#include "effects/Shaker.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "play/GameManager.h"
#include "screens/DisplaySettings.h"

namespace {

using engine::Key;
using screens_test::ScreenHarness;

// Returns the whole record as text, so tests search it for a member and its value without parsing.
std::string StoredSettings() { return engine::Preferences::GetString("settings"); }

TEST(OptionsGUITest, MuteTogglesSaveAtOnceAndSetTheVolume) {
  ScreenHarness h("Options");
  h.Step(3);
  ASSERT_TRUE(h.scene().FindObjectOfType<OptionsGUI>());
  h.Tap({75, -100});
  EXPECT_TRUE(h.profile().isMuted());
  // The record is read right after the tap, with the screen still open, so saving cannot wait
  // until it closes.
  EXPECT_NE(StoredSettings().find("\"isMuted\":true"), std::string::npos) << StoredSettings();
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  h.Tap({75, -100});
  EXPECT_FALSE(h.profile().isMuted());
  EXPECT_NE(StoredSettings().find("\"isMuted\":false"), std::string::npos) << StoredSettings();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST(OptionsGUITest, SensitivityIsHeldToItsRangeAndSavedOnlyWhenItChanges) {
  ScreenHarness h("Options");
  h.Step(2);
  OptionsGUI* o = h.scene().FindObjectOfType<OptionsGUI>();
  ASSERT_TRUE(o);
  // With the entry removed, finding it again proves that something in this test wrote it.
  engine::Preferences::DeleteKey("settings");
  o->SetSensitivity(h.profile().tiltSensitivity());  // the same value: nothing is written
  EXPECT_FALSE(engine::Preferences::HasKey("settings"));
  // The range is 0.25 to 4: 2.5 is kept, 9 becomes 4, and both 0 and -3 become 0.25.
  const std::pair<float, float> cases[] = {{2.5f, 2.5f}, {9.0f, 4.0f}, {0.0f, 0.25f}, {-3.0f, 0.25f}};
  for (auto [in, kept] : cases) {
    o->SetSensitivity(in);
    EXPECT_FLOAT_EQ(h.profile().tiltSensitivity(), kept) << in;
  }
  EXPECT_TRUE(engine::Preferences::HasKey("settings"));
  // Dragging the thumb to the far right end stores the top of the range.
  engine::Input::FeedPointer(0, ScreenHarness::ToPixels({-60, 45}), true);
  // Press, move and release each get a frame of their own, so the slider sees a drag and not just
  // the last state.
  h.Step();
  engine::Input::FeedPointer(0, ScreenHarness::ToPixels({400, 45}), true);
  h.Step();
  engine::Input::FeedPointer(0, ScreenHarness::ToPixels({400, 45}), false);
  h.Step();
  EXPECT_FLOAT_EQ(h.profile().tiltSensitivity(), 4.0f);
}

TEST(OptionsGUITest, ControlModeFullScreenAndShakeAreKeptUnderTheirOwnEntries) {
  ScreenHarness h("Options");
  h.Step(2);
  ControlMode before = h.profile().controlMode();
  h.Tap({150, -230});
  EXPECT_NE(h.profile().controlMode(), before);
  EXPECT_NE(StoredSettings().find("\"controlMode\":" + std::to_string(static_cast<int>(h.profile().controlMode()))),
            std::string::npos)
      << StoredSettings();

  // Starting from a window makes it certain that the first tap switches full screen on.
  engine::Screen::SetFullScreen(false);
  h.Tap({-70, 190});
  EXPECT_TRUE(engine::Screen::fullScreen());
  EXPECT_EQ(engine::Preferences::GetString(DisplaySettings::kWindowModeKey), "FullScreen");
  // The argument is the answer for when nothing is stored. Passing the opposite of the expected
  // value shows that the stored one was used.
  EXPECT_TRUE(DisplaySettings::StoredFullScreen(false));
  h.Tap({-70, 190});
  EXPECT_FALSE(engine::Screen::fullScreen());
  EXPECT_FALSE(DisplaySettings::StoredFullScreen(true));

  EXPECT_TRUE(DisplaySettings::ScreenShake());  // on by default
  h.Tap({340, 190});
  EXPECT_FALSE(DisplaySettings::ScreenShake());
  // The fallback of -1 tells a stored 0 from an entry that was never written.
  EXPECT_EQ(engine::Preferences::GetInt(DisplaySettings::kScreenShakeKey, -1), 0);
  // The settings record keeps its three members only.
  EXPECT_EQ(StoredSettings().find("hake"), std::string::npos);
  // The first letter is left out of both searches so that a capital or a small one would be found.
  EXPECT_EQ(StoredSettings().find("indow"), std::string::npos);

  // The play camera's shaker honours the choice.
  engine::GameObject& cam = h.scene().CreateGameObject("Shaken");
  Shaker& shaker = cam.AddComponent<Shaker>();
  // With shaking switched off the request is dropped at once, so turning it on later needs a new
  // call to start a shake.
  shaker.Shake(1);
  EXPECT_FALSE(shaker.isShaking);
  DisplaySettings::SetScreenShake(true);
  shaker.Shake(1);
  EXPECT_TRUE(shaker.isShaking);
}

TEST(OptionsGUITest, BackKeyLeadsToTheTitleOutsidePlay) {
  ScreenHarness h("Options");
  h.Step(2);
  h.Press(Key::Escape);
  h.StepSeconds(1);
  EXPECT_EQ(h.sceneName(), "Title");
}

TEST(OptionsGUITest, KeysMoveAVisibleFocusAndEnterPressesIt) {
  ScreenHarness h("Options");
  h.Step(2);
  EXPECT_FALSE(engine::Gui::navigationVisible());
  h.Press(Key::Down);  // the first key only shows the focus, on the first control
  EXPECT_TRUE(engine::Gui::navigationVisible());
  ControlMode before = h.profile().controlMode();
  h.Press(Key::Enter);
  EXPECT_NE(h.profile().controlMode(), before);
  h.Press(Key::Down);  // to the mute box
  h.Press(Key::Space);
  EXPECT_TRUE(h.profile().isMuted());
  h.Press(Key::Down);  // the slider: left and right change it
  float s = h.profile().tiltSensitivity();
  h.Press(Key::Right);
  // One key press moves the slider by 5% of its range: (4 - 0.25) x 0.05 = 0.1875.
  EXPECT_NEAR(h.profile().tiltSensitivity(), s + 3.75f * 0.05f, 1e-4f);
  h.Press(Key::Left);
  h.Press(Key::Left);
  // One step right and two left end one step below the start. This holds only if the starting
  // value is at least a step away from both ends, where it would be cut.
  EXPECT_NEAR(h.profile().tiltSensitivity(), s - 3.75f * 0.05f, 1e-4f);
  // A touch hides the focus again.
  engine::Input::FeedPointer(0, ScreenHarness::ToPixels({0, 300}), true);
  h.Step();
  engine::Input::FeedPointer(0, ScreenHarness::ToPixels({0, 300}), false);
  h.Step();
  EXPECT_FALSE(engine::Gui::navigationVisible());
}

TEST(OptionsGUITest, PausePanelResumesOrQuitsAndLeavesTheBackKeyToPlay) {
  ScreenHarness h("Playfield");
  h.Step(10);
  h.Press(Key::Escape);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  OptionsGUI* o = h.scene().FindObjectOfType<OptionsGUI>();
  ASSERT_TRUE(o);
  // The panel holds a valid game manager here, having been opened from play.
  EXPECT_TRUE(o->gameManager.IsValid());
  h.Tap({-200, 310});  // Resume
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Resuming only deactivates the panel's object, so o stays valid for the checks that follow.
  EXPECT_FALSE(o->gameObject().activeSelf());
  h.Press(Key::Escape);  // paused again: the back key resumes, it does not leave
  h.Press(Key::Escape);
  h.StepSeconds(1.5f);
  EXPECT_EQ(h.sceneName(), "Playfield");
  h.Press(Key::Escape);
  h.Tap({205, 310});  // Quit
  // Time must run again as soon as Quit is tapped, before the scene changes, or the next scene
  // would start frozen.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  h.StepSeconds(1.5f);
  EXPECT_EQ(h.sceneName(), "Progression");
}

}  // namespace
