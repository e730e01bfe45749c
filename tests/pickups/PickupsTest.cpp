// Falling stars, coin displays, the hidden-coin marker and bomb blasts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "levels/GameLevel.h"
#include "pickups/ApplyFallingStarPowerup.h"
#include "pickups/BombExplosion.h"
#include "pickups/CoinRotator.h"
#include "pickups/FallingStar.h"
#include "pickups/HiddenTell.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "pieces/PhantomBar.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using engine::Vec3;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {
// A running level with one ball held caught, so play goes on without the ball breaking blocks or
// being lost while a test looks at pickups.
struct Play {
  PlayHarness h;
  // Bound to the controller inside `h`, so it must stay declared after `h`: members are
  // initialised in declaration order.
  GameManager& gm;
  Play() : h(Options()), gm(h.controller()) {
    h.SkipIntro();
    gm.LaunchBall({0, 0.5f, 0}, 80, true);
    gm.ballsInPlay[0]->caught = true;  // keep the ball in play and out of the way
  }
  // Static because the constructor calls it before any member exists. The layout gives two rows of
  // ten blocks, the 20 that the coin block test counts from.
  static PlayHarness::Options Options() {
    PlayHarness::Options o;
    o.layout = Layout({"", "  VVVVVVVVVV", "  VVVVVVVVVV"});
    return o;
  }
  // The step comes before the search, so the star handed back has already fallen for one frame of
  // 1/120 s.
  FallingStar& Star() {
    gm.SpawnFallingStar();
    h.Step();
    auto stars = h.scene().FindObjectsOfType<FallingStar>();
    EXPECT_FALSE(stars.empty());
    return *stars.back();
  }
  // Tests pass this collider straight to a star's trigger handler, so a catch doesn't depend on
  // where the star falls.
  engine::Collider& PaddleBox() { return *h.paddle().gameObject().GetComponent<engine::Collider>(); }
};
}  // namespace

TEST(PickupsTest, AFallingStarHeadsForThePaddleLineFromAboveTheField) {
  Play p;
  FallingStar& star = p.Star();
  const Vec3 at = star.transform().position();
  // The star starts 5 above the field's top at 13.5, so at 18.5, less one frame's fall. The sum
  // treats the fall as vertical; the tolerance takes up the slant of the direction.
  EXPECT_NEAR(at.y, 13.5f + 5 - star.speed * (1.0f / 120), 0.01f);
  EXPECT_LE(std::fabs(at.x), 7.2f);
  EXPECT_LT(star.direction.y, 0);
  EXPECT_NEAR(star.direction.Length(), 1, 1e-4f);
}

TEST(PickupsTest, CatchingAStarInPlayDoublesTheBlockMultiplier) {
  Play p;
  FallingStar& star = p.Star();
  star.gameObject().GetComponent<ApplyFallingStarPowerup>()->OnTriggerEnter(p.PaddleBox());
  EXPECT_EQ(p.gm.collectedBlockMultiplier, 2);
  // The catch pays at once, but the star is looked for only after a step has run.
  p.h.Step();
  EXPECT_TRUE(p.h.scene().FindObjectsOfType<FallingStar>().empty());
}

TEST(PickupsTest, ThePhantomPaddleCatchesForThePaddle) {
  Play p;
  FallingStar& star = p.Star();
  PhantomBar& phantom = *p.h.paddle().phantomBar;
  phantom.Activate();
  star.gameObject().GetComponent<ApplyFallingStarPowerup>()->OnTriggerEnter(
      *phantom.gameObject().GetComponent<engine::Collider>());
  EXPECT_EQ(p.gm.collectedBlockMultiplier, 2);
}

TEST(PickupsTest, AStarIsNotCaughtOnceTheLevelIsCompleteAndGoesAway) {
  Play p;
  FallingStar& star = p.Star();
  // Set after the star exists, so the catch itself meets the completed state: the multiplier stays
  // at 1, yet the star still goes.
  p.gm.gameState = GameState::Completed;
  star.gameObject().GetComponent<ApplyFallingStarPowerup>()->OnTriggerEnter(p.PaddleBox());
  EXPECT_EQ(p.gm.collectedBlockMultiplier, 1);
  p.h.Step();
  EXPECT_TRUE(p.h.scene().FindObjectsOfType<FallingStar>().empty());
}

TEST(PickupsTest, TheMagnetDrawsAStarTowardThePaddle) {
  Play p;
  p.gm.isMagnetic = true;
  FallingStar& star = p.Star();
  // With no speed of its own, the star moves sideways by the magnet's pull alone.
  star.speed = 0;
  p.h.paddle().position.x = 0;
  // `drift` is the expected sideways speed in units per second: the distance to the paddle at x 0,
  // capped at 1. From 0.5 the star reaches 0.45 after 0.1 s; from 3 it reaches 2.9, not 2.7.
  struct Case {
    float x, drift;
  };
  for (const Case c : {Case{0.5f, -0.5f}, Case{3, -1}, Case{-3, 1}}) {
    SCOPED_TRACE(c.x);
    star.transform().SetPosition({c.x, 5, 0});
    star.Advance(0.1f);
    EXPECT_NEAR(star.transform().position().x, c.x + c.drift * 0.1f, 1e-4f);
  }
}

TEST(PickupsTest, CoinsShowThreeTimesAndTheFourthFindsThePoolEmpty) {
  Play p;
  for (int i = 0; i < 3; ++i) EXPECT_NE(p.gm.ActivateCoin({0, 5, 0}), nullptr);
  // The three earlier coins are still showing, so none is free and the caller gets null.
  EXPECT_EQ(p.gm.ActivateCoin({0, 5, 0}), nullptr);
  p.h.Step();
  EXPECT_EQ(p.h.scene().FindObjectsOfType<CoinRotator>().size(), 3u);
  p.h.StepSeconds(1.6f);
  EXPECT_TRUE(p.h.scene().FindObjectsOfType<CoinRotator>().empty());
}

TEST(PickupsTest, ACoinDisplaySpinsAndFliesTowardTheViewer) {
  Play p;
  engine::GameObject* coin = p.gm.ActivateCoin({1, 5, 0});
  ASSERT_NE(coin, nullptr);
  p.h.StepSeconds(0.5f);
  // Half a second at 3 units and 2000 degrees per second. One frame is worth 0.025 units and about
  // 17 degrees, so both tolerances allow for a frame more or less.
  EXPECT_NEAR(coin->transform().position().z, -1.5f, 0.05f);
  EXPECT_NEAR(coin->GetComponent<CoinRotator>()->angle, 1000, 20);
}

TEST(PickupsTest, BreakingTheCoinBlockShowsTheCoinAndEarnsIt) {
  Play p;
  p.gm.currentLevel->remainBlocksCount = 12;  // below two thirds of 20
  // The count was lowered by hand, so a step must run before the manager has a coin block and its
  // marker.
  p.h.Step();
  ASSERT_TRUE(p.gm.coinBlock);
  ASSERT_TRUE(p.gm.hiddenTell);
  p.gm.coinBlock->DestroyBlock({0, 1, 0}, 1);
  // The coin counts as earned within the call itself; the marker's removal and the coin display
  // are checked two steps later.
  EXPECT_TRUE(p.gm.silverCoinEarned[static_cast<size_t>(CoinType::Hidden1)]);
  p.h.Step(2);
  EXPECT_FALSE(p.gm.hiddenTell);
  EXPECT_EQ(p.h.scene().FindObjectsOfType<CoinRotator>().size(), 1u);
}

TEST(PickupsTest, AHiddenTellBlinksAndWobbles) {
  Play p;
  p.gm.currentLevel->remainBlocksCount = 12;
  // Thirty frames are a quarter of a second, enough for the blink and wobble to be under way.
  p.h.Step(30);
  ASSERT_TRUE(p.gm.hiddenTell);
  HiddenTell& tell = *p.gm.hiddenTell;
  ASSERT_TRUE(tell.tellRenderer);
  ASSERT_TRUE(tell.tellRenderer->colorOverride().has_value());
  const float a = tell.tellRenderer->colorOverride()->a;
  EXPECT_GE(a, 0);
  EXPECT_LE(a, 1);
  const Vec3 s = tell.transform().localScale();
  // Offsets of 0.2·cos and 0.2·sin have squares that add up to 0.04 at any moment, so the check
  // needs no exact phase.
  EXPECT_NEAR((s.x - 1) * (s.x - 1) + (s.y - 1) * (s.y - 1), 0.04f, 1e-3f);  // ±20 %, a quarter-cycle apart
}

TEST(PickupsTest, ABlastWithItsVolumeOffBreaksBlocksOnlyAfterAQuarterSecond) {
  Play p;
  engine::GameObject& blast = p.h.scene().CreateGameObject("Blast");
  auto& volume = blast.AddComponent<engine::CircleCollider>();
  volume.radius = 1;
  volume.SetEnabled(false);
  blast.AddComponent<BombExplosion>();
  // Checked at 0.2 s and again at 0.3 s, either side of the quarter second.
  p.h.StepSeconds(0.2f);
  EXPECT_FALSE(volume.enabled());
  p.h.StepSeconds(0.1f);
  EXPECT_TRUE(volume.enabled());
}

TEST(PickupsTest, ABombBlockBlastsItsNeighboursAndPaysOneBonus) {
  PlayHarness::Options o;
  o.layout = Layout({"", "", "  VV*VV", "", "", "          V"});
  PlayHarness h(o);
  GameManager& gm = h.controller();
  h.SkipIntro();
  gm.LaunchBall({0, 0.5f, 0}, 80, true);
  gm.ballsInPlay[0]->caught = true;
  ASSERT_EQ(gm.currentLevel->remainBlocksCount, 6);
  BlockManager* bomb = nullptr;
  // The pivot's name holds column and row, both counted from 0: the `*` is character 4 of string
  // 2.
  for (BlockManager* b : h.scene().FindObjectsOfType<BlockManager>())
    if (b->Pivot().name == "Block:4,2") bomb = b;
  ASSERT_NE(bomb, nullptr);
  const int bombPoints = bomb->GetPoints();
  bomb->DestroyBlock({0, 1, 0}, 1);
  // Long enough for the blast's quarter-second delay and for the neighbours to break after it.
  h.StepSeconds(1.0f);
  EXPECT_EQ(gm.currentLevel->remainBlocksCount, 1);  // only the far block stands
  // Back at zero: the four blasted blocks have been settled as one group, which the score below
  // confirms.
  EXPECT_EQ(gm.bombDestroyCount, 0);
  // Points of the five blocks, and one bomb bonus for the four it blasted.
  EXPECT_EQ(gm.score, 4 * 10 + bombPoints + static_cast<int>(GameManager::EscalatingBonus(4)));
}
