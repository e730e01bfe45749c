// The ball knocker and the three paddle hazards, alone and in real play.
#include <gtest/gtest.h>

#include <string>

#include "enemies/BallKnocker.h"
#include "enemies/PaddleKiller.h"
#include "enemies/PaddleKnocker.h"
#include "enemies/PaddleStunner.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Time.h"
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

// A piece with a square trigger volume, placed in the play scene.
template <class T>
T& PlacePiece(engine::Scene& scene, Vec3 at, float size = 1) {
  engine::GameObject& o = scene.CreateGameObject("Piece");
  o.transform().SetPosition(at);
  o.AddComponent<engine::BoxCollider>().size = {size, size};
  return o.AddComponent<T>();
}

// Counts the paddle's contacts (entry and stay) with the object it sits on.
class PaddleContactCounter final : public engine::Component {
 public:
  int contacts = 0;
  void OnTriggerEnter(engine::Collider& other) override { Count(other); }
  void OnTriggerStay(engine::Collider& other) override { Count(other); }

 private:
  void Count(engine::Collider& other) {
    if (other.gameObject().GetComponent<PlayerBarManager>()) ++contacts;
  }
};

// Takes the piece off the paddle for a frame and puts it back: a fresh entry.
void Reenter(PlayHarness& h, engine::Component& piece) {
  const Vec3 at = piece.transform().position();
  piece.transform().SetPosition({0, -6, 0});
  h.Step();
  piece.transform().SetPosition(at);
  h.Step();
}
}  // namespace

TEST(FieldHazardsTest, BallKnockerTurnsTheBallAwayAlongTheAxisItMeetsOn) {
  PlayHarness h(Options());
  h.SkipIntro();
  GameManager& gm = h.controller();
  gm.LaunchBall({0, 5, 0}, 60, true);
  BallManager& ball = *gm.ballsInPlay[0];
  BallKnocker& knocker = PlacePiece<BallKnocker>(h.scene(), {1, 6, 0});
  struct Case {
    float dx, dy;        // ball minus knocker
    Vec3 direction;
    Vec3 expected;
  };
  const Case cases[] = {
      {1, 0.5f, {-0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},     // right side, coming in: turned
      {1, 0.5f, {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},      // right side, leaving: kept
      {-1, 0.5f, {0.6f, -0.8f, 0}, {-0.6f, -0.8f, 0}},  // left side, coming in
      {0.25f, 1, {0.6f, -0.8f, 0}, {0.6f, 0.8f, 0}},    // on top, falling onto it
      {0.25f, 1, {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},     // on top, rising away
      {0.25f, -1, {-0.6f, 0.8f, 0}, {-0.6f, -0.8f, 0}}, // underneath, rising into it
      {1, -1, {-0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},       // corner: the x axis decides
      {0, 0, {-0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},        // dead centre counts as right
      {0, 0, {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},
      {0, -1, {0.6f, -0.8f, 0}, {0.6f, -0.8f, 0}},      // below and falling away
  };
  for (const Case& c : cases) {
    ball.transform().SetPosition({1 + c.dx, 6 + c.dy, 0});
    ball.direction = c.direction;
    knocker.Reflect(ball);
    const std::string where = std::to_string(c.dx) + "," + std::to_string(c.dy) + " dir " +
                              std::to_string(c.direction.x) + "," + std::to_string(c.direction.y);
    EXPECT_EQ(ball.direction.x, c.expected.x) << where;
    EXPECT_EQ(ball.direction.y, c.expected.y) << where;
  }
}

TEST(FieldHazardsTest, InPlayBallKnockerBouncesPlainAndMegaBallsAlike) {
  for (bool mega : {false, true}) {
    SCOPED_TRACE(mega ? "mega" : "plain");
    PlayHarness h(Options());
    h.SkipIntro();
    GameManager& gm = h.controller();
    gm.LaunchBall({0, 5, 0}, 60, true);
    BallManager& ball = *gm.ballsInPlay[0];
    if (mega) ball.GiveMega();
    ASSERT_EQ(ball.isMega, mega);
    PlacePiece<BallKnocker>(h.scene(), {1, 9, 0});
    ball.transform().SetPosition({-3, 9, 0});
    ball.direction = {1, 0, 0};
    ASSERT_TRUE(h.RunUntil([&] { return ball.direction.x < 0; }, 240));
    EXPECT_LT(ball.transform().position().x, 1.0f);  // turned on the near side, not passed through
    EXPECT_EQ(gm.inPlayCount, 1);
  }
}

TEST(FieldHazardsTest, PaddleKillerActsOnlyInPlay) {
  PlayHarness h(Options());
  GameManager& gm = h.controller();
  PlayerBarManager& paddle = h.paddle();
  ASSERT_EQ(gm.gameState, GameState::Intro);
  PaddleKiller& killer = PlacePiece<PaddleKiller>(h.scene(), paddle.transform().position());
  h.Step(10);  // touched during the intro
  EXPECT_LE(paddle.deadTimer, 0);
  h.SkipIntro();
  ASSERT_EQ(gm.gameState, GameState::PreStart);
  Reenter(h, killer);
  EXPECT_LE(paddle.deadTimer, 0);
  EXPECT_EQ(gm.usedBallCount, 0);

  gm.LaunchBall(paddle.position + PlayerBarManager::ballLaunchOffset, 75, true);
  gm.LaunchBall({0, 5, 0}, 60, false);
  ASSERT_EQ(gm.gameState, GameState::InPlay);
  ASSERT_EQ(gm.inPlayCount, 2);
  Reenter(h, killer);
  EXPECT_EQ(gm.inPlayCount, 0);  // every ball in play goes at once, as one used ball
  EXPECT_EQ(gm.usedBallCount, 2);
  EXPECT_GT(paddle.deadTimer, 0);
}

TEST(FieldHazardsTest, PaddleStunnerActsOnlyInPlayAndOnlyOnEntry) {
  PlayHarness h(Options());
  GameManager& gm = h.controller();
  PlayerBarManager& paddle = h.paddle();
  PaddleStunner& stunner = PlacePiece<PaddleStunner>(h.scene(), paddle.transform().position());
  h.Step(10);
  EXPECT_FALSE(paddle.isStunned);
  h.SkipIntro();
  Reenter(h, stunner);
  EXPECT_FALSE(paddle.isStunned);

  gm.LaunchBall({0, 5, 0}, 60, true);
  ASSERT_EQ(gm.gameState, GameState::InPlay);
  Reenter(h, stunner);
  EXPECT_TRUE(paddle.isStunned);
  EXPECT_GT(paddle.stunCooldown, 0.9f);
  EXPECT_LE(paddle.stunCooldown, 1.0f);
  // Staying inside does not renew the stun: it wears off a second after the entry.
  h.StepSeconds(0.5f);
  EXPECT_LT(paddle.stunCooldown, 0.55f);
  h.StepSeconds(0.6f);
  EXPECT_FALSE(paddle.isStunned);
}

TEST(FieldHazardsTest, PaddleKnockerPushesAwayFromItsCentre) {
  PlayHarness h(Options());
  h.SkipIntro();
  PlayerBarManager& paddle = h.paddle();
  PaddleKnocker& knocker = PlacePiece<PaddleKnocker>(h.scene(), {0, 0, 0});
  struct Case {
    float paddleX, expectedX;
  };
  // 20 units per second for a quarter second: 5 units.
  const Case cases[] = {{1, 6}, {-1, -6}, {0, 5}};
  for (const Case& c : cases) {
    paddle.position.x = c.paddleX;
    knocker.Push(paddle, 0.25f);
    EXPECT_FLOAT_EQ(paddle.position.x, c.expectedX) << c.paddleX;
  }
}

TEST(FieldHazardsTest, InPlayPaddleKnockerPushesOnEntryAndEveryStepInside) {
  for (float offset : {0.5f, -0.5f, 0.0f}) {
    SCOPED_TRACE(offset);
    PlayHarness h(Options());
    h.SkipIntro();
    PlayerBarManager& paddle = h.paddle();
    h.Step();
    const float startX = paddle.position.x;
    ASSERT_EQ(paddle.transform().position().x, startX);
    // Laid over the paddle, its centre `offset` to the paddle's left.
    engine::Component& knocker = PlacePiece<PaddleKnocker>(h.scene(), {startX - offset, 0, 0});
    PaddleContactCounter& counter = knocker.gameObject().AddComponent<PaddleContactCounter>();
    h.Step();
    ASSERT_GE(counter.contacts, 1);
    const float step = 20 * engine::Time::fixedDeltaTime();
    EXPECT_NEAR(paddle.position.x - startX, (offset < 0 ? -step : step) * counter.contacts, 1e-4f);
    // It keeps pushing while they overlap, and stops once the paddle is clear of it.
    ASSERT_TRUE(h.RunUntil([&] { return !engine::Physics::Overlap(*paddle.gameObject().GetComponent<engine::Collider>(),
                                                                    *knocker.gameObject().GetComponent<engine::Collider>()); },
                           240));
    h.Step(5);
    EXPECT_GT(counter.contacts, 1);
    EXPECT_NEAR(paddle.position.x - startX, (offset < 0 ? -step : step) * counter.contacts, 1e-3f);
    const float clear = paddle.position.x;
    h.Step(10);
    EXPECT_EQ(paddle.position.x, clear);
  }
}
