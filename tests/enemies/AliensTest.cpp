// Aliens, the gold alien and the invader in real play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "enemies/Alien.h"
#include "enemies/Invader.h"
#include "enemies/Projectiles.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "levels/GameLevel.h"
#include "persistence/CoinType.h"
#include "persistence/Profile.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using engine::Vec3;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {
PlayHarness::Options Rack(std::string layout) {
  PlayHarness::Options o;
  o.layout = std::move(layout);
  return o;
}

// Play under way with one ball held still in a corner, so nothing ends it by chance.
BallManager& InPlay(PlayHarness& h) {
  h.SkipIntro();
  h.controller().LaunchBall({-6.5f, 12.5f, 0}, 90, true);
  assert(!h.controller().ballsInPlay.empty() && "the level is still running");
  BallManager& ball = *h.controller().ballsInPlay.back();
  ball.speed = 0;
  return ball;
}

Alien& PlaceAlien(PlayHarness& h, Vec3 at, bool gold = false) {
  GameManager& gm = h.controller();
  engine::GameObject& o = h.scene().Instantiate(gold ? gm.goldAlienPrefab : gm.alienPrefab, at);
  gm.activeAlienCount += 1;
  return *o.GetComponent<Alien>();
}

std::vector<Alien*> Aliens(PlayHarness& h) { return h.scene().FindObjectsOfType<Alien>(); }

// Runs frames until the next alien launch slot has passed.
void PassLaunchSlot(PlayHarness& h) {
  GameManager& gm = h.controller();
  gm.levelTime = gm.nextAlienLaunch + 0.001f;
  h.Step();
}
}  // namespace

// [SECTION] Launching

TEST(AlienLaunchTest, FirstAlienJustAfterSeventyFiveSecondsFromAboveTheField) {
  PlayHarness h(Rack(Layout({"", "VVVV"})));
  InPlay(h);
  GameManager& gm = h.controller();
  gm.levelTime = 75.0f - 1.0f / 240;  // after this frame's tick: still not past 75
  h.Step();
  EXPECT_TRUE(Aliens(h).empty());
  EXPECT_EQ(gm.nextAlienLaunch, 75);
  gm.levelTime = 75.01f;
  h.Step();
  ASSERT_EQ(Aliens(h).size(), 1u);
  EXPECT_EQ(gm.nextAlienLaunch, 85);
  EXPECT_EQ(gm.activeAlienCount, 1);
  const Alien& a = *Aliens(h)[0];
  EXPECT_LE(std::fabs(a.transform().position().x), 7.0f);
  EXPECT_GT(a.transform().position().y, 15.0f);  // came in above the field
  // Spinning about the view axis, tilted 20 degrees about the vertical.
  const Vec3 axis = a.transform().rotation().Rotate({0, 0, 1});
  EXPECT_NEAR(std::acos(std::clamp(axis.z, -1.0f, 1.0f)) * engine::kRad2Deg, Alien::kTilt, 0.1f);
}

TEST(AlienLaunchTest, AtEightAliveTheSlotPassesUnusedAndOnlyOneGoldAlienComes) {
  PlayHarness h(Rack(Layout({"", "VVVV"})));
  InPlay(h);
  GameManager& gm = h.controller();
  int golds = 0;
  bool goldSeen = false;
  for (int i = 0; i < 20; ++i) {
    const size_t before = Aliens(h).size();
    PassLaunchSlot(h);
    std::vector<Alien*> now = Aliens(h);
    ASSERT_EQ(now.size(), before + 1);
    for (Alien* a : now)
      if (a->hasCoin && !a->isDestroyed) {
        ++golds;
        goldSeen = true;
        a->DestroyAlien();  // gone again: later aliens stay ordinary all the same
      }
    h.Step();
    EXPECT_EQ(gm.goldAlienSpawned, goldSeen);
    // Keep room under the cap.
    if (Aliens(h).size() >= 7) {
      for (Alien* a : Aliens(h)) a->DestroyAlien();
      h.Step();
    }
  }
  EXPECT_EQ(golds, 1);
  for (Alien* a : Aliens(h)) a->DestroyAlien();
  h.Step();
  ASSERT_EQ(gm.activeAlienCount, 0);
  // Eight alive: the slot passes without an alien and is not made up later.
  for (int i = 0; i < 8; ++i) PassLaunchSlot(h);
  EXPECT_EQ(gm.activeAlienCount, 8);
  const float next = gm.nextAlienLaunch;
  PassLaunchSlot(h);
  EXPECT_EQ(gm.activeAlienCount, 8);
  EXPECT_EQ(Aliens(h).size(), 8u);
  EXPECT_EQ(gm.nextAlienLaunch, next + 10);
}

TEST(AlienLaunchTest, NoAliensOnBossLevelsOrWithTheRepellingArtifact) {
  struct Case {
    const char* what;
    bool artifact, boss;
  };
  for (const Case c : {Case{"artifact", true, false}, Case{"boss level", false, true}}) {
    SCOPED_TRACE(c.what);
    PlayHarness::Options o = Rack(Layout({"", "VVVV"}));
    if (c.artifact) o.setupProfile = [](Profile& p) { p.EquipItem(0, 6); };
    PlayHarness h(o);
    GameManager& gm = h.controller();
    if (c.boss) {  // before the controller starts; a boss with hits left keeps the level going
      gm.currentLevel->isBossLevel = true;
      gm.currentLevel->remainBossHitCount = 10;
    }
    InPlay(h);
    EXPECT_TRUE(gm.suppressAliens);
    gm.levelTime = 200;
    h.Step(3);
    EXPECT_TRUE(Aliens(h).empty());
  }
}

// [SECTION] Flight and theft

TEST(AlienTest, FliesToABlockTakesItAndEverythingItHeldThenWaits) {
  PlayHarness h(Rack(Layout({"", "", "", "", "V           V"})));
  InPlay(h);
  GameManager& gm = h.controller();
  GameLevel& level = *gm.currentLevel;
  ASSERT_EQ(level.remainBlocksCount, 2);
  for (const auto& b : level.allBlocks) b->AddPowerup(gm.coinPrefab);  // each holds a pickup
  std::vector<engine::Ref<engine::GameObject>> pickups;
  for (const auto& b : level.allBlocks) pickups.push_back(b->powerup);
  Alien& alien = PlaceAlien(h, {0, 14, 0});
  h.Step();
  ASSERT_TRUE(alien.targetBlock.IsValid());
  const Vec3 goal = alien.targetBlock->transform().position();
  const Vec3 start = alien.transform().position();
  h.StepSeconds(1);
  const Vec3 moved = alien.transform().position() - start;
  EXPECT_NEAR(moved.Length(), 1.0f, 0.02f);  // one unit a second, straight at it
  EXPECT_GT(Vec3::Dot(moved.Normalized(), (goal - start).Normalized()), 0.999f);
  const int score = gm.score;
  ASSERT_TRUE(h.RunUntil([&] { return level.remainBlocksCount == 1; }, 20 * 120));
  EXPECT_EQ(gm.score, score);  // no points
  EXPECT_TRUE(gm.hasImperfectLevel);
  EXPECT_FALSE(gm.lastBlockByPlayer);
  // Already looking at the one block left, but waiting.
  ASSERT_TRUE(alien.targetBlock.IsValid());
  EXPECT_FALSE(alien.targetBlock->isDestroyed);
  EXPECT_NEAR(alien.pauseTimer, Alien::kPauseAfterTake, 0.02f);
  h.Step();
  int gone = 0;
  for (auto& p : pickups) gone += p.IsValid() ? 0 : 1;
  EXPECT_EQ(gone, 1);  // the taken block's pickup went with it, never released
  for (auto& p : pickups) {
    if (p) {
      EXPECT_FALSE(p->activeSelf());
    }
  }
  // It waits, spinning, and then makes for the other block.
  const Vec3 held = alien.transform().position();
  const float spin = alien.rotation;
  h.StepSeconds(2.3f);
  EXPECT_EQ(alien.transform().position().x, held.x);
  EXPECT_GT(alien.rotation, spin + 600);
  h.StepSeconds(0.5f);
  EXPECT_NE(alien.transform().position().x, held.x);
  EXPECT_TRUE(alien.targetBlock.IsValid());
}

TEST(AlienTest, CarryingTheLastBlockAwayEndsTheLevelWithoutTheAllBlocksCoin) {
  PlayHarness h(Rack(Layout({"", "", "", "", "             V"})));
  InPlay(h);
  GameManager& gm = h.controller();
  BlockManager& block = *gm.currentLevel->allBlocks[0];
  PlaceAlien(h, block.transform().position() + Vec3{0, 1.5f, 0});
  ASSERT_TRUE(h.RunUntil([&] { return gm.gameState == GameState::Completed; }, 5 * 120));
  EXPECT_FALSE(gm.lastBlockByPlayer);
  EXPECT_EQ(gm.lastBlockBonus, 0);
  EXPECT_FALSE(gm.HasSilverCoin(CoinType::AllBlocksCollected));
  // Frozen once the play is over.
  const Vec3 at = Aliens(h)[0]->transform().position();
  const float spin = Aliens(h)[0]->rotation;
  h.Step(30);
  EXPECT_EQ(Aliens(h)[0]->transform().position().y, at.y);
  EXPECT_EQ(Aliens(h)[0]->rotation, spin);
}

TEST(AlienTest, WithNoBlocksLeftItHovers) {
  PlayHarness h(Rack(Layout({"", "", "", "", "  V"})));
  InPlay(h);
  GameManager& gm = h.controller();
  // Every block of the list gone (the one left only keeps the play running).
  gm.currentLevel->allBlocks.clear();
  Alien& alien = PlaceAlien(h, {3, 10, 0});
  h.Step(2);
  const Vec3 at = alien.transform().position();
  h.StepSeconds(1);
  EXPECT_FALSE(alien.targetBlock.IsValid());
  EXPECT_EQ(alien.transform().position().x, at.x);
  EXPECT_EQ(alien.transform().position().y, at.y);
}

// [SECTION] Hits

TEST(AlienTest, BallBouncesOffUnlessMegaOrMovingAwayAndTheAlienIsDestroyed) {
  PlayHarness h(Rack(Layout({"", "VVVV"})));
  BallManager& ball = InPlay(h);
  GameManager& gm = h.controller();
  struct Case {
    float dx, dy;
    Vec3 direction, expected;
    bool mega;
  };
  const Case cases[] = {
      {0.3f, 0.1f, {-0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}, false},   // from the right, coming in
      {0.3f, 0.1f, {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}, false},    // from the right, leaving: kept
      {0.1f, -0.3f, {0.6f, 0.8f, 0}, {0.6f, -0.8f, 0}, false},  // from below, rising into it
      {0.1f, -0.3f, {0.6f, -0.8f, 0}, {0.6f, -0.8f, 0}, false}, // below, falling away: kept
      {0.3f, 0.1f, {-0.6f, 0.8f, 0}, {-0.6f, 0.8f, 0}, true},   // a mega ball goes straight on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + (c.mega ? " mega" : ""));
    Alien& alien = PlaceAlien(h, {2, 6, 0});
    h.Step();
    const int alive = gm.activeAlienCount;
    ball.isMega = c.mega;
    ball.transform().SetPosition({2 + c.dx, 6 + c.dy, 0});
    ball.direction = c.direction;
    alien.HitByBall(ball);
    EXPECT_EQ(ball.direction.x, c.expected.x);
    EXPECT_EQ(ball.direction.y, c.expected.y);
    EXPECT_TRUE(alien.isDestroyed);
    EXPECT_EQ(gm.activeAlienCount, alive - 1);
    alien.DestroyAlien();  // once only
    EXPECT_EQ(gm.activeAlienCount, alive - 1);
    ball.transform().SetPosition({-6.5f, 12.5f, 0});
    h.Step();
  }
  ball.isMega = false;
  // In flight: the ball meets the alien, turns back and the alien is gone.
  Alien& alien = PlaceAlien(h, {-2, 6, 0});
  engine::Ref<Alien> ref(&alien);
  ball.transform().SetPosition({-2, 4, 0});
  ball.direction = {0, 1, 0};
  ball.speed = 8.5f;
  ASSERT_TRUE(h.RunUntil([&] { return !ref.IsValid(); }, 120));
  EXPECT_LT(ball.direction.y, 0);
}

TEST(AlienTest, DestroyingTheGoldAlienEarnsItsCoinAtOnce) {
  PlayHarness h(Rack(Layout({"", "VVVV"})));
  BallManager& ball = InPlay(h);
  GameManager& gm = h.controller();
  Alien& plain = PlaceAlien(h, {-3, 8, 0});
  Alien& gold = PlaceAlien(h, {3, 8, 0}, true);
  h.Step();
  plain.HitByBall(ball);
  EXPECT_FALSE(gm.HasSilverCoin(CoinType::GoldenAlien));
  const size_t coinsPooled = gm.coins.size();
  gold.HitByBall(ball);
  EXPECT_TRUE(gm.HasSilverCoin(CoinType::GoldenAlien));
  EXPECT_EQ(gm.coins.size(), coinsPooled - 1);  // the coin shown flying out
  EXPECT_EQ(gm.activeAlienCount, 0);
}

// [SECTION] Invader

TEST(InvaderTest, SharedCooldownRunsOutFasterWithMoreInvadersAndOneFires) {
  PlayHarness h(Rack(Layout({"", "VVVV"})));
  InPlay(h);
  GameManager& gm = h.controller();
  for (float x : {-4.0f, 0.0f, 4.0f}) gm.CreateObject("Invader", {x, 9, 0});
  h.Step();
  EXPECT_NEAR(Invader::shootCooldown, Invader::kCooldown - 3 * PlayHarness::kFrameStep, 1e-4f);
  h.StepSeconds(1);
  EXPECT_NEAR(Invader::shootCooldown, Invader::kCooldown - 3 * (1 + PlayHarness::kFrameStep), 0.01f);
  // Nothing flies before it has run out; then the first winner of a 1-in-10 draw fires.
  EXPECT_EQ(h.scene().FindObjectsOfType<Immobilizer>().size(), 0u);
  ASSERT_TRUE(h.RunUntil([&] { return !h.scene().FindObjectsOfType<Immobilizer>().empty(); }, 6 * 120));
  EXPECT_EQ(h.scene().FindObjectsOfType<Immobilizer>().size(), 1u);
  EXPECT_GT(Invader::shootCooldown, Invader::kCooldown - 0.05f);
  EXPECT_GT(gm.levelTime, 3.0f);
}

TEST(InvaderTest, HoldsItsPlaceAndWaitsOutsidePlay) {
  PlayHarness h(Rack(Layout({"", "VVVV"})));
  GameManager& gm = h.controller();
  engine::GameObject* o = gm.CreateObject("Invader", {2, 9, 0});
  ASSERT_NE(o, nullptr);
  Invader& inv = *o->GetComponentInChildren<Invader>();
  h.Step();
  inv.transform().parent()->SetLocalPosition({1, 1, 0});
  h.Step(60);  // still in the intro: the cooldown waits
  EXPECT_EQ(Invader::shootCooldown, Invader::kCooldown);
  EXPECT_NEAR(inv.transform().position().x, 2, 1e-5f);
  EXPECT_NEAR(inv.transform().position().y, 9, 1e-5f);
}
