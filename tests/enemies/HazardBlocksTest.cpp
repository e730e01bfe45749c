// Gas clouds, tumours and their growths, and asteroids, placed in real play by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/Asteroid.h"
#include "enemies/Cancer.h"
#include "enemies/GasBlock.h"
#include "enemies/Growth.h"
#include "enemies/Projectiles.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "levels/GameLevel.h"
#include "pieces/BallManager.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using engine::Vec3;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {
PlayHarness::Options Options() {
  PlayHarness::Options o;
  o.layout = Layout({"", "V"});
  return o;
}

// A copy of the scene's template of that name, its components started.
template <class T>
T& Place(PlayHarness& h, const char* name, Vec3 at) {
  engine::GameObject* o = h.controller().CreateObject(name, at);
  EXPECT_NE(o, nullptr) << name;
  T* t = o ? o->GetComponentInChildren<T>() : nullptr;
  EXPECT_NE(t, nullptr) << name;
  h.Step();
  return *t;
}

template <class T>
size_t Count(PlayHarness& h) {
  return h.scene().FindObjectsOfType<T>().size();
}

// A ball in play, parked well away from everything until a test moves it.
BallManager& Ball(PlayHarness& h) {
  GameManager& gm = h.controller();
  gm.LaunchBall({-5, 11, 0}, 90, true);
  return *gm.ballsInPlay.back();
}
}  // namespace

// [SECTION] Gas cloud

TEST(GasCloudTest, ChargesAndTakesHitsOnlyAboveAFifthOfItsSize) {
  PlayHarness h(Options());
  h.SkipIntro();
  GasBlock& gas = Place<GasBlock>(h, "GasCloud", {3, 8, 0});
  BallManager& ball = Ball(h);
  struct Case {
    float size;
    bool charges, drains, takesHit;
  };
  const Case cases[] = {
      {0.2f, false, false, false},  // exactly a fifth: neither charges nor loses its charge
      {0.19f, false, true, false},
      {0.21f, true, false, true},
      {1.0f, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    gas.regenerateSpeed = 0;
    gas.scaleFactor = c.size;
    gas.charge = 3;
    h.Step(12);
    if (c.charges) EXPECT_GT(gas.charge, 3.0f);
    else if (c.drains) EXPECT_EQ(gas.charge, 0.0f);
    else EXPECT_EQ(gas.charge, 3.0f);
    gas.charge = 5;
    ball.direction = {0.6f, 0.8f, 0};
    gas.HitByBall(ball);
    EXPECT_EQ(ball.direction.y, c.takesHit ? -0.8f : 0.8f);
    EXPECT_EQ(ball.direction.x, 0.6f);
    EXPECT_EQ(gas.charge, c.takesHit ? 1.0f : 5.0f);
    EXPECT_NEAR(gas.scaleFactor, c.takesHit ? c.size - 0.2f : c.size, 1e-6f);
  }
}

TEST(GasCloudTest, FourBallHitsMakeAFullCloudInertUntilItGrowsBack) {
  PlayHarness h(Options());
  h.SkipIntro();
  GasBlock& gas = Place<GasBlock>(h, "GasCloud", {3, 8, 0});
  gas.regenerateSpeed = 0;
  BallManager& ball = Ball(h);
  // A real hit first: the ball flies up into the cloud and comes back down.
  ball.transform().SetPosition({3, 6, 0});
  ball.direction = {0, 1, 0};
  ASSERT_TRUE(h.RunUntil([&] { return ball.direction.y < 0; }, 120));
  EXPECT_LT(gas.scaleFactor, 0.81f);
  for (int i = 0; i < 3; ++i) gas.HitByBall(ball);
  EXPECT_FALSE(gas.IsActive());
  const float inert = gas.scaleFactor;
  ball.direction = {0, 1, 0};
  gas.HitByBall(ball);
  EXPECT_EQ(ball.direction.y, 1.0f);  // passes through
  EXPECT_EQ(gas.scaleFactor, inert);
  gas.regenerateSpeed = 0.1f;
  ball.transform().SetPosition({-5, 11, 0});  // out of the way while it grows
  ball.speed = 0;
  h.StepSeconds(1);
  EXPECT_TRUE(gas.IsActive());  // grown back past a fifth
  EXPECT_LE(gas.scaleFactor, 1.0f);
}

TEST(GasCloudTest, CloudsShareOneBoltEveryFiveSecondsAndOnlyWithABallInPlay) {
  PlayHarness h(Options());
  h.SkipIntro();
  GameManager& gm = h.controller();
  GasBlock& a = Place<GasBlock>(h, "GasCloud", {-3, 8, 0});
  GasBlock& b = Place<GasBlock>(h, "GasCloud", {3, 8, 0});
  a.charge = b.charge = GasBlock::kFullCharge;
  h.Step(5);
  EXPECT_EQ(Count<LightningBall>(h), 0u);  // nothing to aim at before a launch
  Ball(h).speed = 0;  // held in the air: the bolts need a ball in play
  h.Step();
  ASSERT_EQ(Count<LightningBall>(h), 1u);
  const float first = gm.levelTime;
  EXPECT_EQ((a.charge == 0) + (b.charge == 0), 1);
  const float next = GasBlock::NextPossibleFireTime();
  EXPECT_NEAR(next, first + GasBlock::kBoltInterval, 0.01f);
  // The other cloud stays full and fires the moment the five seconds are over.
  ASSERT_TRUE(h.RunUntil([&] { return GasBlock::NextPossibleFireTime() > next; }, 7 * 120));
  EXPECT_NEAR(gm.levelTime - first, GasBlock::kBoltInterval, 0.02f);
  EXPECT_LT(std::min(a.charge, b.charge), 0.1f);
}

// [SECTION] Tumour and growths

TEST(TumourTest, GrowsFourAtOnceThenOneAtATimeAndWaitsWhenFull) {
  PlayHarness h(Options());
  Cancer& tumour = Place<Cancer>(h, "Tumour", {0, 8, 0});
  int filled = 0;
  for (const auto& g : tumour.growths) filled += g ? 1 : 0;
  EXPECT_EQ(filled, 4);
  EXPECT_LE(tumour.growTimer, tumour.growCooldown);
  // Each growth sits at its slot's offset from the tumour.
  for (size_t i = 0; i < tumour.growths.size(); ++i)
    if (engine::GameObject* g = tumour.growths[i].Get()) {
      const Vec3 d = g->transform().position() - tumour.transform().position();
      EXPECT_NEAR(d.x, Cancer::offsets[i].x, 1e-4f);
      EXPECT_NEAR(d.y, Cancer::offsets[i].y, 1e-4f);
    }
  tumour.Grow();
  tumour.Grow();
  const size_t growths = Count<Growth>(h);
  EXPECT_EQ(growths, 6u);
  tumour.growTimer = 0.5f;
  tumour.Grow();  // full: nothing grows, the timer still restarts
  h.Step();
  EXPECT_EQ(Count<Growth>(h), 6u);
  EXPECT_NEAR(tumour.growTimer, tumour.growCooldown, 0.02f);
  // A growth that goes leaves its slot free for the next one.
  h.scene().Destroy(*tumour.growths[2]);
  h.Step();
  tumour.Grow();
  EXPECT_TRUE(tumour.growths[2].IsValid());
}

TEST(TumourTest, GrowthRipensFromGreenToRedThenDropsAndStunsThePaddle) {
  PlayHarness h(Options());
  h.SkipIntro();
  GameManager& gm = h.controller();
  Growth& g = Place<Growth>(h, "Growth", {0, 5, 0});
  struct Colour {
    float timer;
    engine::Color expected;
  };
  const Colour colours[] = {{-3, Growth::bornColor},
                            {0, Growth::bornColor},
                            {2.5f, {0.25f, 0.5f, 0, 1}},
                            {5, Growth::midlifeColor},
                            {7.5f, {0.5f, 0.25f, 0, 1}},
                            {10, Growth::deadColor}};
  for (const Colour& c : colours) {
    g.growTimer = c.timer;
    const engine::Color got = g.GetGrowthColor();
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.timer;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.timer;
  }
  // Start value 0, head start 4: it breaks loose after 14 s of play.
  g.growTimer = -4;
  gm.gameState = GameState::InPlay;
  h.StepSeconds(13.9f);
  EXPECT_FALSE(g.isDropping);
  h.StepSeconds(0.2f);
  EXPECT_TRUE(g.isDropping);
  EXPECT_EQ(g.gameObject().layer, Growth::kDroppingLayer);
  EXPECT_LT(g.transform().position().y, 5.0f);
  // Under it, the paddle: stunned on landing, and the growth is gone.
  PlayerBarManager& paddle = h.paddle();
  engine::Ref<Growth> ref(&g);
  g.transform().SetPosition({paddle.transform().position().x, 0.6f, 0});
  ASSERT_TRUE(h.RunUntil([&] { return !ref.IsValid(); }, 120));
  EXPECT_TRUE(paddle.isStunned);
}

TEST(TumourTest, HangingGrowthBouncesABallAndPops) {
  PlayHarness h(Options());
  h.SkipIntro();
  GameManager& gm = h.controller();
  Growth& g = Place<Growth>(h, "Growth", {0, 8, 0});
  engine::Ref<Growth> ref(&g);
  BallManager& ball = Ball(h);
  ball.transform().SetPosition({0, 6, 0});
  ball.direction = {0, 1, 0};
  const int score = gm.score;
  ASSERT_TRUE(h.RunUntil([&] { return !ref.IsValid(); }, 120));
  EXPECT_LT(ball.direction.y, 0);
  EXPECT_GT(gm.score, score);
}

// [SECTION] Asteroids

TEST(AsteroidTest, StartsOnADiagonalAndBouncesOffWallsTopAndThePaddleLine) {
  PlayHarness h(Options());
  h.SkipIntro();
  Asteroid& rock = Place<Asteroid>(h, "Asteroid", {0, 6, 0});
  const float ax = std::fabs(rock.direction.x), ay = std::fabs(rock.direction.y);
  EXPECT_GE(std::atan2(ay, ax) * engine::kRad2Deg, 25 - 1e-3f);
  EXPECT_LE(std::atan2(ay, ax) * engine::kRad2Deg, 65 + 1e-3f);
  const float s = rock.transform().localScale().x;
  struct Case {
    Vec3 at, direction, expected;
  };
  const Case cases[] = {
      {{7.0f - s + 0.01f, 6, 0}, {0.6f, 0.8f, 0}, {-0.6f, 0.8f, 0}},   // right wall
      {{-7.1f + s - 0.01f, 6, 0}, {-0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},  // left wall
      {{0, 13.5f - s + 0.01f, 0}, {0.6f, 0.8f, 0}, {0.6f, -0.8f, 0}},  // top
      {{5, -0.01f, 0}, {0.6f, -0.8f, 0}, {0.6f, 0.8f, 0}},             // the paddle line, far from the paddle
      {{7.0f - s + 0.01f, 6, 0}, {-0.6f, 0.8f, 0}, {-0.6f, 0.8f, 0}},  // already heading back
  };
  for (const Case& c : cases) {
    rock.transform().SetPosition(c.at);
    rock.direction = c.direction;
    rock.Step(1.0f / 120);
    EXPECT_EQ(rock.direction.x, c.expected.x) << c.at.x << "," << c.at.y;
    EXPECT_EQ(rock.direction.y, c.expected.y) << c.at.x << "," << c.at.y;
  }
}

TEST(AsteroidTest, BallSplitsItIntoTwoThatCannotBeHitAtOnce) {
  PlayHarness h(Options());
  h.SkipIntro();
  GameManager& gm = h.controller();
  Asteroid& rock = Place<Asteroid>(h, "Asteroid", {0, 8, 0});
  rock.speed = 0;
  h.StepSeconds(0.25f);  // past its own first 0.2 s
  BallManager& ball = Ball(h);
  ball.transform().SetPosition({0, 5.5f, 0});
  ball.direction = {0, 1, 0};
  const int score = gm.score, blocks = gm.collectedBlockCount;
  // The rock goes in the frame it breaks: keep what it is compared with, and watch it
  // through a handle.
  const int rockBlocks = rock.blocks;
  const float rockScale = rock.transform().localScale().x;
  const engine::Ref<Asteroid> rockRef(&rock);
  ASSERT_TRUE(h.RunUntil([&] { return !rockRef || rockRef->isDead; }, 120));
  EXPECT_LT(ball.direction.y, 0);  // bounced off
  EXPECT_GT(gm.score, score);
  EXPECT_EQ(gm.collectedBlockCount - blocks, rockBlocks);
  if (rockRef) h.Step();
  std::vector<Asteroid*> pieces = h.scene().FindObjectsOfType<Asteroid>();
  ASSERT_EQ(pieces.size(), 2u);
  for (Asteroid* p : pieces) EXPECT_LT(p->transform().localScale().x, rockScale);
  // The ball, sent straight back through them, breaks neither in their first 0.2 s.
  for (Asteroid* p : pieces) p->speed = 0;
  ball.transform().SetPosition(pieces[0]->transform().position());
  h.Step(10);
  for (Asteroid* p : pieces) EXPECT_FALSE(p->isDead);
  // The smallest rocks break for good.
  Asteroid& small = Place<Asteroid>(h, "AsteroidSmall", {4, 10, 0});
  small.invincibleCooldown = -1;
  small.SplitAndDie(nullptr);
  h.Step();
  EXPECT_EQ(Count<Asteroid>(h), 2u);
}

TEST(AsteroidTest, BossRockCountsAHitOnTheBoss) {
  PlayHarness h(Options());
  h.SkipIntro();
  GameManager& gm = h.controller();
  GameLevel& level = *gm.currentLevel;
  level.remainBossHitCount = 5;
  Asteroid& plain = Place<Asteroid>(h, "Asteroid", {-3, 8, 0});
  Asteroid& boss = Place<Asteroid>(h, "BossAsteroid", {3, 8, 0});
  EXPECT_FALSE(plain.isBossHit);
  EXPECT_TRUE(boss.isBossHit);
  plain.SplitAndDie(nullptr);
  EXPECT_EQ(level.remainBossHitCount, 5);
  boss.SplitAndDie(nullptr);
  boss.SplitAndDie(nullptr);  // dead already: no second hit
  EXPECT_EQ(level.remainBossHitCount, 4);
}

TEST(AsteroidTest, TouchingRocksEachTurnAwayOncePerFrame) {
  PlayHarness h(Options());
  h.SkipIntro();
  Asteroid& a = Place<Asteroid>(h, "Asteroid", {-2, 8, 0});
  Asteroid& b = Place<Asteroid>(h, "Asteroid", {2, 8, 0});
  a.direction = {0.6f, 0.8f, 0};
  b.direction = {-0.6f, 0.8f, 0};
  a.BounceOff(b);
  EXPECT_EQ(a.direction.x, -0.6f);
  EXPECT_EQ(b.direction.x, 0.6f);
  b.BounceOff(a);  // the same frame: both marked, nothing turns back
  EXPECT_EQ(a.direction.x, -0.6f);
  EXPECT_EQ(b.direction.x, 0.6f);
  h.Step();
  EXPECT_FALSE(a.hasCollided);
  // In flight: two rocks heading at each other part again.
  a.transform().SetPosition({-1.5f, 6, 0});
  b.transform().SetPosition({1.5f, 6, 0});
  a.direction = {1, 0, 0};
  b.direction = {-1, 0, 0};
  a.invincibleCooldown = b.invincibleCooldown = -1;
  a.speed = b.speed = 3;
  ASSERT_TRUE(h.RunUntil([&] { return a.direction.x < 0; }, 240));
  EXPECT_GT(b.direction.x, 0);
  EXPECT_LT(a.transform().position().x, b.transform().position().x);
}

TEST(AsteroidTest, StunsThePaddleOnlyInPlay) {
  PlayHarness h(Options());
  h.SkipIntro();
  GameManager& gm = h.controller();
  PlayerBarManager& paddle = h.paddle();
  Asteroid& rock = Place<Asteroid>(h, "AsteroidSmall", {5, 8, 0});
  rock.speed = 0;
  h.StepSeconds(0.25f);
  rock.transform().SetPosition(paddle.transform().position() + Vec3{0, 0.3f, 0});
  h.Step(2);
  EXPECT_FALSE(paddle.isStunned);  // still waiting for the launch
  rock.transform().SetPosition({5, 8, 0});
  Ball(h);
  h.Step(2);
  ASSERT_EQ(gm.gameState, GameState::InPlay);
  rock.transform().SetPosition(paddle.transform().position() + Vec3{0, 0.3f, 0});
  h.Step(2);
  EXPECT_TRUE(paddle.isStunned);
  EXPECT_FALSE(rock.isDead);
}
