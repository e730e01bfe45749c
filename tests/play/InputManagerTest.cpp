// Input gathering: taps and the pause corner, the tap that closes the pause, tilt limits,
// touch steering and the space key.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "persistence/Profile.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "screens/OptionsGUI.h"
#include "play/InputManager.h"
#include "support/PlayHarness.h"

using engine::Input;
using engine::Key;
using engine::Vec2;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {
PlayHarness::Options Simple(ControlMode mode = ControlMode::Tilt) {
  PlayHarness::Options o;
  o.layout = Layout({"", "  VVVV"});
  o.setupProfile = [mode](Profile& p) { p.SetControlMode(mode); };
  return o;
}
}  // namespace

TEST(InputManagerTest, TapsLaunchExceptInThePauseCorner) {
  PlayHarness h(Simple());
  GameManager& gm = h.controller();
  h.SkipIntro();
  const float H = static_cast<float>(engine::Screen::height());
  // Top-left corner (origin bottom-left): above 90 % of the height, within 10 % of it.
  h.Tap({0.05f * H, 0.95f * H});
  EXPECT_EQ(gm.inPlayCount, 0);
  // That corner is the HUD's pause button: play waits until the player resumes.
  EXPECT_EQ(engine::Time::timeScale(), 0);
  ASSERT_TRUE(gm.optionsGUI && gm.optionsGUI->activeSelf());
  gm.optionsGUI->GetComponent<OptionsGUI>()->Resume();
  h.Step();
  EXPECT_TRUE(InputManager::InPauseCorner({0.1f * H, 0.91f * H}));
  EXPECT_FALSE(InputManager::InPauseCorner({0.11f * H, 0.95f * H}));
  EXPECT_FALSE(InputManager::InPauseCorner({0.05f * H, 0.9f * H}));
  const Vec2 at{700, 300};
  h.Tap(at);
  EXPECT_EQ(gm.inPlayCount, 1);
  // The launch position is the point of the play plane under the tap.
  const engine::Vec3 back = gm.mainCamera->WorldToScreenPoint(gm.inputState.launchPosition);
  EXPECT_NEAR(gm.inputState.launchPosition.z, 0, 1e-3f);
  EXPECT_NEAR(back.x, at.x, 0.5f);
  EXPECT_NEAR(back.y, at.y, 0.5f);
}

TEST(InputManagerTest, TheTapThatEndsThePauseDoesNotLaunch) {
  PlayHarness h(Simple());
  GameManager& gm = h.controller();
  h.SkipIntro();
  h.PressKey(Key::Escape);
  ASSERT_EQ(engine::Time::timeScale(), 0);
  // The overlay's resume closes the pause; the same tap reaches the play input.
  gm.ResumeGame();
  h.Tap({640, 300});
  EXPECT_EQ(gm.inPlayCount, 0);
  h.Tap({640, 300});
  EXPECT_EQ(gm.inPlayCount, 1);
}

TEST(InputManagerTest, SpaceLaunchesAndKeepsTheLastTapPosition) {
  PlayHarness h(Simple());
  GameManager& gm = h.controller();
  h.SkipIntro();
  gm.inputState.launchPosition = {1, 2, 0};
  h.PressKey(Key::Space);
  EXPECT_EQ(gm.inPlayCount, 1);
  EXPECT_EQ(gm.inputState.launchPosition, (engine::Vec3{1, 2, 0}));
}

TEST(InputManagerTest, TiltMovesThePaddleAndIsLimitedToOneUnitPerFrame) {
  PlayHarness h(Simple());
  GameManager& gm = h.controller();
  h.SkipIntro();
  h.Tilt({1, 0});
  h.Step();
  // A full stick tilt reads 0.5 g: 0.5 x sensitivity 1 x 1/120 s x 30 = 0.125 units.
  EXPECT_NEAR(gm.inputState.movement.x, 0.125f, 1e-4f);
  EXPECT_NEAR(h.paddle().position.x, 0.125f, 1e-4f);
  Input::FeedAcceleration({40, 0, -1});
  h.Step();
  EXPECT_FLOAT_EQ(gm.inputState.movement.x, 1.0f);
  Input::FeedAcceleration({-40, 0, -1});
  h.Step();
  EXPECT_FLOAT_EQ(gm.inputState.movement.x, -1.0f);
}

TEST(InputManagerTest, TouchSteeringFollowsTheFirstFingerOnly) {
  PlayHarness h(Simple(ControlMode::Touch));
  GameManager& gm = h.controller();
  h.SkipIntro();
  const float paddleX = gm.mainCamera->WorldToScreenPoint(h.paddle().transform().position()).x;
  h.Touch(0, {paddleX, 100}, true);
  h.Step();
  EXPECT_EQ(InputManager::trackFinger, 0);
  EXPECT_NEAR(gm.inputState.movement.x, 0, 1e-4f);
  // A second finger far to the right does not take over.
  h.Touch(1, {1270, 100}, true);
  h.Step(3);
  EXPECT_EQ(InputManager::trackFinger, 0);
  EXPECT_NEAR(h.paddle().position.x, 0, 0.01f);
  // Half a screen to the right of the paddle is full speed.
  h.Touch(0, {paddleX + 640, 100}, true);
  h.Step();
  EXPECT_NEAR(gm.inputState.movement.x, 0.25f, 1e-3f);
  h.Touch(0, {0, 0}, false);
  h.Touch(1, {0, 0}, false);
  h.Step(2);
  EXPECT_EQ(InputManager::trackFinger, -1);
}

TEST(InputManagerTest, OnADesktopTheMouseSteersWhileNoTiltIsRead) {
  PlayHarness h(Simple(ControlMode::Tilt));
  GameManager& gm = h.controller();
  h.SkipIntro();
  const float paddleX = gm.mainCamera->WorldToScreenPoint(h.paddle().transform().position()).x;
  h.Touch(0, {paddleX + 640, 100}, true);
  h.Step();
  EXPECT_NEAR(gm.inputState.movement.x, 0.25f, 1e-3f);
  // A tilt read wins over the mouse.
  h.Tilt({-1, 0});
  h.Step();
  EXPECT_NEAR(gm.inputState.movement.x, -0.125f, 1e-3f);
}

namespace {
Vec2 ScreenOf(GameManager& gm, engine::Vec3 world) {
  const engine::Vec3 p = gm.mainCamera->WorldToScreenPoint(world);
  return {p.x, p.y};
}
}  // namespace

TEST(InputManagerTest, InTouchModeThePaddleFollowsAHoveringMouseWithinAFrame) {
  PlayHarness h(Simple(ControlMode::Touch));
  GameManager& gm = h.controller();
  h.SkipIntro();
  PlayerBarManager& bar = h.paddle();
  const Vec2 over = ScreenOf(gm, {3.2f, 0, 0});
  Input::FeedMouse(over, {});
  h.Step();
  EXPECT_NEAR(bar.transform().position().x, 3.2f, 1e-3f);
  EXPECT_EQ(gm.inPlayCount, 0);  // hovering launches nothing
  // Far past the left wall: the paddle's end stops at the wall's inner face.
  Input::FeedMouse({1, over.y}, {});
  h.Step();
  EXPECT_NEAR(bar.transform().position().x - bar.transform().localScale().x, -bar.wallInnerX, 1e-3f);
  // A click launches; the paddle keeps following the pointer.
  const Vec2 back = ScreenOf(gm, {-2, 0, 0});
  Input::FeedMouse(back, {});
  h.Tap(back);
  EXPECT_EQ(gm.inPlayCount, 1);
  EXPECT_NEAR(bar.transform().position().x, -2, 1e-3f);
  // Play asks for relative motion (the backend uses it only in a window that holds the pointer).
  EXPECT_TRUE(Input::relativeMouseWanted());
  h.PressKey(Key::Escape);
  EXPECT_FALSE(Input::relativeMouseWanted());
}

TEST(InputManagerTest, AWindowHoldingThePointerSteersByTheMouseMotionTimesTheSensitivity) {
  PlayHarness h(Simple(ControlMode::Touch));
  GameManager& gm = h.controller();
  h.SkipIntro();
  Profile::Current().SetTiltSensitivity(1.5f);
  engine::Screen::SetPointerConfined(true);
  PlayerBarManager& bar = h.paddle();
  const float pixelsPerUnit = ScreenOf(gm, {1, 0, 0}).x - ScreenOf(gm, {0, 0, 0}).x;
  // The pointer itself sits far right (held at the window's edge); only the motion counts.
  Input::FeedMouse({1279, 300}, {pixelsPerUnit, 0});
  h.Step();
  EXPECT_NEAR(bar.transform().position().x, 1.5f, 1e-3f);
  h.Step();  // no motion, no movement
  EXPECT_NEAR(bar.transform().position().x, 1.5f, 1e-3f);
  Input::FeedMouse({1279, 300}, {-2 * pixelsPerUnit, 0});
  h.Step();
  EXPECT_NEAR(bar.transform().position().x, -1.5f, 1e-3f);
  engine::Screen::SetPointerConfined(false);
}

TEST(InputManagerTest, PlayPausesWhenTheWindowLosesFocusAndWaitsForThePlayer) {
  PlayHarness h(Simple());
  GameManager& gm = h.controller();
  h.SkipIntro();
  h.PressKey(Key::Space);
  ASSERT_EQ(gm.inPlayCount, 1);
  engine::Application::SetFocused(false);
  h.Step();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(gm.optionsGUI->activeSelf());
  const float t = gm.levelTime;
  // Coming back is not the player's word: play still waits.
  engine::Application::SetFocused(true);
  h.Step(30);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(gm.levelTime, t);
  gm.optionsGUI->GetComponent<OptionsGUI>()->Resume();
  h.Step(2);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_GT(gm.levelTime, t);
}
