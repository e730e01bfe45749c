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
