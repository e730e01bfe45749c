// The hostile projectiles' flight and lifetime, from the real scene's templates.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/PaddleStunner.h"
#include "enemies/Projectiles.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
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

// Runs no frame itself, so a caller can take a handle or note positions before the projectile
// starts.
engine::GameObject& Throw(PlayHarness& h, const char* name, Vec3 at) {
  engine::GameObject* o = h.controller().CreateObject(name, at);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

// T appears in no parameter, so callers must name it, as in Count<ChargedFireball>(h).
template <class T>
size_t Count(PlayHarness& h) {
  return h.scene().FindObjectsOfType<T>().size();
}

// Play under way, with one ball held still high up so nothing ends it.
void InPlay(PlayHarness& h) {
  // The intro has to be over before the launch. The new ball is the last in the list, hence
  // back().
  h.SkipIntro();
  h.controller().LaunchBall({-6, 12, 0}, 90, true);
  h.controller().ballsInPlay.back()->speed = 0;
}
}  // namespace

TEST(ProjectilesTest, ChargingFireballSwellsFromNothingToTwiceItsSizeThenFires) {
  PlayHarness h(Options());
  InPlay(h);
  engine::GameObject& o = Throw(h, "ChargingFireball", {0, 8, 0});
  // The object destroys itself, so its end is watched through a handle; the plain reference must
  // not be used after that.
  engine::Ref<engine::GameObject> ref(&o);
  h.Step();
  EXPECT_EQ(o.transform().localScale().x, 0.0f);
  h.StepSeconds(4.95f);
  ASSERT_TRUE(ref.IsValid());
  // A steady swell to 2 over five seconds gives 2 * 4.95 / 5 = 1.98 here, inside the 0.03 allowed.
  EXPECT_NEAR(o.transform().localScale().x, 2.0f, 0.03f);
  EXPECT_EQ(Count<ChargedFireball>(h), 0u);
  ASSERT_TRUE(h.RunUntil([&] { return Count<ChargedFireball>(h) == 1; }, 24));
  EXPECT_FALSE(ref.IsValid());
  // The shot starts where the charging ball hung; the tolerance leaves room for its first moments
  // of flight.
  EXPECT_NEAR(h.scene().FindObjectOfType<ChargedFireball>()->transform().position().y, 8.0f, 0.15f);
}

TEST(ProjectilesTest, ChargedFireballKeepsItsFirstAimAndGoesAfterFiveSeconds) {
  PlayHarness h(Options());
  InPlay(h);
  PlayerBarManager& paddle = h.paddle();
  // Copied before the paddle moves, as this is the point the fireball should keep flying to.
  const Vec3 target = paddle.transform().position();
  engine::GameObject& o = Throw(h, "ChargedFireball", {4, 10, 0});
  engine::Ref<engine::GameObject> ref(&o);
  // The aim is taken in this frame, so the paddle may move only after it.
  h.Step();
  paddle.position.x = -6;  // the paddle moves away at once
  h.StepSeconds(0.3f);
  // Comparing unit vectors checks the course apart from the distance, which is checked against
  // kSpeed below.
  const Vec3 moved = o.transform().position() - Vec3{4, 10, 0};
  const Vec3 aim = (target - Vec3{4, 10, 0}).Normalized();
  EXPECT_NEAR(moved.Normalized().x, aim.x, 1e-3f);
  EXPECT_NEAR(moved.Normalized().y, aim.y, 1e-3f);
  EXPECT_NEAR(moved.Length(), ChargedFireball::kSpeed * 0.3f, 0.2f);
  // This brings the age to about 4.9 seconds, just short of the limit; the next 0.2 takes it to
  // about 5.1.
  h.StepSeconds(4.6f);
  EXPECT_TRUE(ref.IsValid());
  h.StepSeconds(0.2f);
  EXPECT_FALSE(ref.IsValid());  // wherever it is
}

TEST(ProjectilesTest, ImmobilizerPointsAlongItsFlightAndStunsThePaddle) {
  PlayHarness h(Options());
  InPlay(h);
  PlayerBarManager& paddle = h.paddle();
  const Vec3 p = paddle.transform().position();
  struct Case {
    Vec3 from;
  };
  // From straight above, from the right and from the left, so the turn is checked in both
  // directions as well as with none.
  for (const Case c : {Case{{p.x, 10, 0}}, Case{{p.x + 5, 9, 0}}, Case{{p.x - 3, 4, 0}}}) {
    engine::GameObject& o = Throw(h, "Immobilizer", c.from);
    h.Step();
    // Unrotated, the nose points down, so turning {0, -1, 0} by the object's rotation gives the
    // way it faces.
    const Vec3 nose = o.transform().rotation().Rotate({0, -1, 0});
    const Vec3 aim = (p - c.from).Normalized();
    EXPECT_NEAR(nose.x, aim.x, 1e-4f) << c.from.x;
    EXPECT_NEAR(nose.y, aim.y, 1e-4f) << c.from.x;
    // Removed at once, so that none of these shots can be the one that stuns the paddle below.
    h.scene().Destroy(o);
  }
  engine::GameObject& shot = Throw(h, "Immobilizer", {p.x, 6, 0});
  EXPECT_NE(shot.GetComponent<PaddleStunner>(), nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return paddle.isStunned; }, 120));  // 6 units at 7.5 per second
  EXPECT_GT(h.controller().levelTime, 0.6f);
}

TEST(ProjectilesTest, LightningBallHomesOnThePaddleAtMostTwoUnitsASecond) {
  struct Case {
    float offset;  // left of the paddle
    float sideSpeed;
  };
  // Sideways speed equals the distance to the paddle, held between -2 and 2: an offset of 1 gives
  // 1, while 5 is cut to 2 and -4 to -2.
  for (const Case c : {Case{1, 1}, Case{5, 2}, Case{-0.5f, -0.5f}, Case{-4, -2}}) {
    SCOPED_TRACE(c.offset);
    PlayHarness h(Options());
    InPlay(h);
    const float px = h.paddle().transform().position().x;
    engine::GameObject& o = Throw(h, "LightningBall", {px - c.offset, 10, 0});
    // The first frame gets the ball going, and speed is measured over the second. The gap has
    // shrunk a little by then, which the tolerance of 0.02 covers.
    h.Step();
    const Vec3 before = o.transform().position();
    h.Step();
    const float dt = PlayHarness::kFrameStep;
    EXPECT_NEAR((o.transform().position().x - before.x) / dt, c.sideSpeed, 0.02f);
    EXPECT_NEAR((before.y - o.transform().position().y) / dt, o.GetComponent<LightningBall>()->speed, 0.01f);
  }
}

TEST(ProjectilesTest, LightningBallGoesBelowTheFieldOrWithNoBallInPlay) {
  PlayHarness h(Options());
  InPlay(h);
  GameManager& gm = h.controller();
  // Placed so low that ten frames of falling take it out of the field, while the other, at 12, is
  // still well inside.
  engine::Ref<engine::GameObject> low(&Throw(h, "LightningBall", {0, -2.9f, 0}));
  engine::Ref<engine::GameObject> high(&Throw(h, "LightningBall", {0, 12, 0}));
  h.Step(10);
  EXPECT_FALSE(low.IsValid());
  EXPECT_TRUE(high.IsValid());
  BallManager& ball = *gm.ballsInPlay.back();
  // This was the only ball, so none is left in play and the high bolt must go too, though it has
  // plenty of field below it.
  gm.BallLost(ball);
  h.Step(2);
  EXPECT_FALSE(high.IsValid());
}

TEST(ProjectilesTest, ExplosiveChargeDriftsIntoTheFieldAndBlowsUpAfterThreeSeconds) {
  PlayHarness h(Options());
  InPlay(h);
  // The target is checked against a range rather than one value, so several throws are tried.
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& o = Throw(h, "ExplosiveCharge", {0, 16, 0});
    engine::Ref<engine::GameObject> ref(&o);
    h.Step();
    const ExplosiveCharge& c = *o.GetComponent<ExplosiveCharge>();
    // The direction is the way to the target times 0.33, so dividing recovers the target. For a
    // target at height 6, direction.y is -10 * 0.33 = -3.3, and 16 - 3.3 / 0.33 = 6.
    const Vec3 target = Vec3{0, 16, 0} + c.direction / 0.33f;
    EXPECT_LE(std::fabs(target.x), 7.0f + 1e-4f);
    EXPECT_GE(target.y, 0.5f - 1e-4f);
    EXPECT_LE(target.y, 12.5f + 1e-4f);
    h.StepSeconds(2.95f);
    ASSERT_TRUE(ref.IsValid());
    ASSERT_TRUE(h.RunUntil([&] { return !ref.IsValid(); }, 12));
    // The blast goes off about 99% of the way there.
    engine::GameObject* blast = h.scene().Find("ChargeBlast");
    ASSERT_NE(blast, nullptr);
    // Three seconds at 0.33 of the way per second cover 0.99 of it: with a target at height 6, the
    // blast is at 16 - 9.9 = 6.1.
    const Vec3 end = blast->transform().position();
    EXPECT_NEAR(end.x, target.x * 0.99f, 0.1f);
    EXPECT_NEAR(end.y, 16 + (target.y - 16) * 0.99f, 0.1f);
    h.StepSeconds(0.6f);  // the blast is short-lived
    // It must be gone before the next round, which looks up its own blast by the same name.
    EXPECT_EQ(h.scene().Find("ChargeBlast"), nullptr);
  }
}

TEST(ProjectilesTest, ExplosiveChargeBlastBreaksTheBlockItReaches) {
  PlayHarness h(Options());
  InPlay(h);
  GameManager& gm = h.controller();
  BlockManager* block = h.scene().FindObjectOfType<BlockManager>();
  ASSERT_NE(block, nullptr);
  engine::Ref<BlockManager> ref(block);
  // The template is looked up by name among the controller's bosses. It is static because the
  // lambda returns its address, which has to outlive the call.
  engine::GameObject& blast = h.scene().Instantiate(*[&] {
    static engine::Template t;
    for (const auto& b : gm.bosses)
      if (b.name == "ExplosiveCharge") t = b;
    return &t;
  }(), block->transform().position());
  ExplosiveCharge& charge = *blast.GetComponent<ExplosiveCharge>();
  h.Step();
  // Cleared after the first frame, once the charge has started; with no direction it stays where
  // it was placed until the fuse runs out.
  charge.direction = {};  // held over the block
  h.StepSeconds(3.1f);
  EXPECT_FALSE(ref.IsValid());
}

TEST(ProjectilesTest, AllButTheExplosiveChargeVanishWhenTheLevelCompletes) {
  PlayHarness h(Options());
  InPlay(h);
  GameManager& gm = h.controller();
  // The order matters: the last check expects only index 4, the explosive charge, to survive.
  const char* names[] = {"ChargingFireball", "ChargedFireball", "Immobilizer", "LightningBall", "ExplosiveCharge"};
  std::vector<engine::Ref<engine::GameObject>> thrown;
  for (const char* n : names) thrown.emplace_back(&Throw(h, n, {3, 11, 0}));
  // One frame before completion and two after are far too few for the projectiles' own time
  // limits, so those cannot explain why they vanish.
  h.Step();
  gm.CompleteLevel();
  h.Step(2);
  for (size_t i = 0; i < thrown.size(); ++i) EXPECT_EQ(thrown[i].IsValid(), i == 4) << names[i];
}
