// The ball: its turning limits, motion only in play, the anti-loop nudge, speed, mega and
// charge looks, heavy gravity and the pooled state.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/MeshRenderer.h"
#include "levels/GameLevel.h"
#include "pieces/BallManager.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "play/ObjectUtility.h"
#include "support/PlayHarness.h"

using engine::Vec3;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {
// A level in play with one free ball. Tests mostly call the ball's own `Step` with a chosen time,
// so no other object moves between setting the ball up and checking it.
struct BallPlay {
  PlayHarness h;
  GameManager& gm;
  // Filled in the constructor body, since there is no ball until the launch.
  BallManager* ball = nullptr;
  BallPlay() : h(Options()), gm(h.controller()) {
    h.SkipIntro();
    gm.LaunchBall({0, 5, 0}, 90, true);
    ball = gm.ballsInPlay.at(0).Get();
  }
  static PlayHarness::Options Options() {
    PlayHarness::Options o;
    o.layout = Layout({"", "VV"});
    return o;
  }
  // Changes position and direction only. Speed, hit counts and flags carry over from one placement
  // to the next, so a test that relies on them sets them itself.
  void Place(Vec3 p, Vec3 d) {
    ball->transform().SetPosition(p);
    ball->direction = d;
  }
};
}  // namespace

TEST(BallManagerTest, TurnsBackOnlyBeyondTheLimitAndStillMovingOut) {
  BallPlay p;
  struct Case {
    float x, dx;
    float expectDx;
  };
  // The side limit lies between 7.05 and 7.15. The third case is past it but already heading back
  // in: turning it again would send it out once more.
  const Case cases[] = {{7.05f, 1, 1}, {7.15f, 1, -1}, {7.15f, -1, -1}, {-7.15f, -1, 1}, {-7.05f, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    p.Place({c.x, 5, 0}, {c.dx, 0, 0});
    // A step of no time runs the limit check without moving the ball.
    p.ball->Step(0);
    EXPECT_EQ(p.ball->direction.x, c.expectDx);
  }
  // The same pair of checks for the top, whose limit lies between 13.55 and 13.65.
  p.Place({0, 13.65f, 0}, {0, 1, 0});
  p.ball->Step(0);
  EXPECT_EQ(p.ball->direction.y, -1);
  p.Place({0, 13.55f, 0}, {0, 1, 0});
  p.ball->Step(0);
  EXPECT_EQ(p.ball->direction.y, 1);
}

TEST(BallManagerTest, MovesOnlyInPlay) {
  BallPlay p;
  for (GameState s : {GameState::Intro, GameState::PreStart, GameState::Completed}) {
    p.gm.gameState = s;
    p.Place({0, 5, 0}, {0, 1, 0});
    p.ball->Step(0.1f);
    EXPECT_EQ(p.ball->transform().position(), (Vec3{0, 5, 0}));
  }
  p.gm.gameState = GameState::InPlay;
  p.ball->Step(0.1f);
  EXPECT_NEAR(p.ball->transform().position().y, 5 + p.ball->speed * 0.1f, 1e-4f);
}

TEST(BallManagerTest, ThirtyBouncesWithoutThePaddleTurnItOneDegree) {
  BallPlay p;
  // A unit vector at 0.7 radians, about 40 degrees, well away from the angles where a one-degree
  // turn could wrap.
  p.Place({0, 5, 0}, {std::cos(0.7f), std::sin(0.7f), 0});
  const float before = ObjectUtility::ToAngle(p.ball->direction.xy());
  // One short of the threshold: nothing turns. At 30 the ball turns by a degree and the count
  // starts over, so the next nudge needs another thirty bounces.
  p.ball->consecutiveNonPaddleHits = 29;
  p.ball->Step(0);
  EXPECT_NEAR(ObjectUtility::ToAngle(p.ball->direction.xy()), before, 1e-4f);
  p.ball->consecutiveNonPaddleHits = 30;
  p.ball->Step(0);
  EXPECT_NEAR(ObjectUtility::ToAngle(p.ball->direction.xy()), before + 1, 1e-3f);
  EXPECT_EQ(p.ball->consecutiveNonPaddleHits, 0);
}

TEST(BallManagerTest, SpeedFollowsDifficultyAndSlowArtifacts) {
  BallPlay p;
  p.gm.artifactSlowFactor = 2;
  p.gm.baseDifficultyLevel = 1;
  p.gm.currentLevel->difficultyLevel = 0;
  // Checked by itself first, so that a wrong distance below points to the ball's movement and not
  // to the scale.
  EXPECT_FLOAT_EQ(p.gm.GetTimeScale(), 0.85f);
  p.Place({0, 5, 0}, {1, 0, 0});
  p.ball->Step(0.1f);
  // All factors multiply: with a speed of 10 and a speed factor of 1, the ball would cover 0.85
  // units in 0.1 s.
  EXPECT_NEAR(p.ball->transform().position().x, 0.85f * p.ball->speed * p.ball->speedFactor * 0.1f, 1e-4f);
}

TEST(BallManagerTest, MegaLastsByTierAndChargeLooksFollowIt) {
  BallPlay p;
  p.ball->caught = true;  // held still, so nothing but time touches it
  p.ball->GiveMega();
  EXPECT_FLOAT_EQ(p.ball->megaTimer, 10);
  p.gm.currentLevel->difficultyTier = 6;
  p.ball->GiveMega();
  // A repeat sets the timer anew instead of adding to what is left: 6.5 s, not 16.5.
  EXPECT_NEAR(p.ball->megaTimer, 6.5f, 1e-3f);
  p.ball->GiveCharge();
  ASSERT_TRUE(p.ball->ballRenderer);
  // Mega decides the material even when a charge arrives later. Once the 6.5 s have run out, the
  // ball wears its normal material although it still holds the charge.
  EXPECT_EQ(p.ball->ballRenderer->material, p.ball->megaMaterial);
  p.h.StepSeconds(6.6f);
  EXPECT_FALSE(p.ball->isMega);
  EXPECT_TRUE(p.ball->hasCharge);
  EXPECT_EQ(p.ball->ballRenderer->material, p.ball->normalMaterial);
}

TEST(BallManagerTest, HeavyGravityRestsABallOverThePaddle) {
  BallPlay p;
  p.gm.isHeavyGravity = true;
  PlayerBarManager& bar = p.h.paddle();
  // Fixes the paddle's width, so that x -0.5 lies over it and -1.2 lies beyond its end.
  bar.enlargeScale = 1;
  bar.position = {0, 0, 0};
  p.Place({-0.5f, 0.01f, 0}, {1, 0, 0});
  p.ball->Step(0.01f);
  // The fall stops exactly at the paddle's height, and the ball rests there without sliding,
  // although its direction points sideways.
  EXPECT_EQ(p.ball->transform().position().y, 0);
  EXPECT_EQ(p.ball->transform().position().x, -0.5f);
  p.Place({-1.2f, 0.01f, 0}, {1, 0, 0});
  p.ball->Step(0.01f);
  EXPECT_LT(p.ball->transform().position().y, 0);
}

TEST(BallManagerTest, ResetParksTheBallButKeepsItsSpeed) {
  BallPlay p;
  // Values unlike a fresh ball's, to show which ones `Reset` clears.
  p.ball->speed = 11;
  p.ball->consecutiveNonPaddleHits = 7;
  p.ball->caught = true;
  p.ball->GiveCharge();
  p.ball->Reset();
  EXPECT_FALSE(p.ball->gameObject().activeSelf());
  EXPECT_EQ(p.ball->transform().position(), GameManager::kParking);
  EXPECT_EQ(p.ball->direction, (Vec3{0, -1, 0}));
  EXPECT_FALSE(p.ball->caught || p.ball->hasCharge || p.ball->isMega || p.ball->isDead);
  // Speed and bounce count survive the reset, so a ball taken from the pool again still has them
  // until other code sets them.
  EXPECT_EQ(p.ball->speed, 11);
  EXPECT_EQ(p.ball->consecutiveNonPaddleHits, 7);
}
