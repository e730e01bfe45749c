// The paddle: the angle a ball leaves at, hits and the dynamic difficulty, catch and the
// automatic launch, the dead time after a loss, the exclusive powers and the width.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/MeshRenderer.h"
#include "levels/GameLevel.h"
#include "persistence/Profile.h"
#include "pieces/BallManager.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "play/ObjectUtility.h"
#include "support/PlayHarness.h"

using engine::Key;
using engine::Vec3;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {
// Member order matters: h is built first, and gm and bar are then bound to objects that h owns.
// The constructor skips the intro because launches are ignored while it runs.
struct PaddlePlay {
  PlayHarness h;
  GameManager& gm;
  PlayerBarManager& bar;
  explicit PaddlePlay(PlayHarness::Options o = Options()) : h(std::move(o)), gm(h.controller()), bar(h.paddle()) {
    h.SkipIntro();
  }
  static PlayHarness::Options Options() {
    PlayHarness::Options o;
    o.layout = Layout({"", "VVVV"});
    return o;
  }
  // Launches through the controller so the ball is counted in play, then overwrites its position
  // and direction to set up an exact contact. It relies on LaunchBall appending to ballsInPlay;
  // with the pool dry nothing is appended, and back() would return an earlier ball.
  BallManager& Ball(Vec3 at, Vec3 dir) {
    gm.LaunchBall(at, 90, false);
    BallManager& b = *gm.ballsInPlay.back();
    b.transform().SetPosition(at);
    b.direction = dir;
    return b;
  }
};
float Angle(const BallManager& b) { return ObjectUtility::ToAngle(b.direction.xy()); }
}  // namespace

TEST(PlayerBarManagerTest, HitPositionSetsTheLeavingAngle) {
  PaddlePlay p;
  struct Case {
    float offset, scale, angle;
  };
  // The expected angles fit 90 - 60 x offset / scale, held within 30 to 150 and kept at least 15
  // degrees off the vertical. Offset 0.3 gives 90 - 18 = 72, and 1.2 at scale 1.5 gives 90 - 48 =
  // 42. At scale 1, 1.2 would give 18 and is held at 30, while -0.05 would give 93 and is pushed
  // out to 105.
  const Case cases[] = {{0, 1, 75},    {-0.05f, 1, 105}, {1.2f, 1, 30},   {-1.2f, 1, 150},
                        {1.2f, 1.5f, 42}, {-1.2f, 1.5f, 138}, {0.3f, 1, 72}, {-0.3f, 1, 108}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    p.bar.enlargeScale = c.scale;
    BallManager& b = p.Ball({p.bar.position.x + c.offset, 0.4f, 0}, {0, -1, 0});
    p.bar.BallContact(b);
    EXPECT_NEAR(Angle(b), c.angle, 1e-3f);
  }
}

TEST(PlayerBarManagerTest, ARisingBallIsNotTurnedNorCounted) {
  PaddlePlay p;
  BallManager& b = p.Ball({0.3f, 0.4f, 0}, {0.6f, 0.8f, 0});
  // Five blocks would be enough for a combo to pay, so the score of 0 below shows that a rising
  // contact does not settle the combo either.
  b.consecutiveBlocksDestroyed = 5;
  p.bar.BallContact(b);
  EXPECT_EQ(b.direction, (Vec3{0.6f, 0.8f, 0}));
  EXPECT_EQ(p.bar.numHits, 0);
  EXPECT_EQ(b.consecutiveBlocksDestroyed, 5);
  EXPECT_EQ(p.gm.score, 0);
}

TEST(PlayerBarManagerTest, DividingArtifactAddsABallOnContactEvenWhenRising) {
  PaddlePlay p;
  p.gm.artifactDivideCount = 1;
  BallManager& b = p.Ball({0, 0.4f, 0}, {0.6f, 0.8f, 0});
  p.bar.BallContact(b);
  EXPECT_EQ(p.gm.inPlayCount, 2);
  // The first contact used up the single division, so touching the paddle again adds no ball.
  p.bar.BallContact(b);
  EXPECT_EQ(p.gm.inPlayCount, 2);
}

TEST(PlayerBarManagerTest, HitsRaiseTheDynamicDifficultyAtFourEightAndSixteen) {
  PaddlePlay p;
  GameLevel& lv = *p.gm.currentLevel;
  // Indexed by hit number; entry 0 is a filler because the loop starts at 1.
  const int expect[17] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3};
  for (int hit = 1; hit <= 16; ++hit) {
    p.bar.AddHit();
    EXPECT_EQ(lv.difficultyLevel, expect[hit]) << "hit " << hit;
  }
}

TEST(PlayerBarManagerTest, CatchHoldsBallsAndTheLastCatchStartsTheAutoLaunch) {
  PaddlePlay p;
  p.bar.GiveCatch();
  BallManager& a = p.Ball({0, 0.4f, 0}, {0, -1, 0});
  BallManager& b = p.Ball({0.5f, 0.4f, 0}, {0, -1, 0});
  p.bar.BallContact(a);
  EXPECT_TRUE(a.caught);
  // Ball b is still flying, so the countdown must not start yet.
  EXPECT_EQ(p.gm.autoLaunchTimer, 0);
  p.bar.BallContact(b);
  EXPECT_EQ(p.bar.GetCaughtBallCount(), 2);
  EXPECT_FLOAT_EQ(p.gm.autoLaunchTimer, 8);
  EXPECT_EQ(a.transform().parent(), &p.bar.transform());
  // A tap releases both and stops the countdown.
  p.h.Tap({640, 300});
  EXPECT_EQ(p.bar.GetCaughtBallCount(), 0);
  EXPECT_FALSE(a.caught || b.caught);
  EXPECT_EQ(p.gm.autoLaunchTimer, 0);
  EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST(PlayerBarManagerTest, CaughtBallsLeaveByThemselvesAfterEightSeconds) {
  PaddlePlay p;
  p.bar.GiveCatch();
  BallManager& a = p.Ball({0, 0.4f, 0}, {0, -1, 0});
  p.bar.BallContact(a);
  // The only ball in play is held, so the countdown began at the catch. The two waits end at 7.9
  // and 8.1 seconds, either side of the eight-second limit, which leaves room for frame rounding.
  p.h.StepSeconds(7.9f);
  EXPECT_TRUE(a.caught);
  p.h.StepSeconds(0.2f);
  EXPECT_FALSE(a.caught);
}

TEST(PlayerBarManagerTest, ALaunchDuringTheDeadTimeIsDropped) {
  PaddlePlay p;
  p.h.PressKey(Key::Space);
  ASSERT_EQ(p.gm.inPlayCount, 1);
  p.gm.BallLost(*p.gm.ballsInPlay[0]);
  EXPECT_FALSE(p.bar.barRenderer->enabled());
  // One second falls inside the dead time and the later 2.1 seconds falls after it. Both are well
  // short of the eight-second automatic launch, so the final ball can only come from the key.
  p.h.StepSeconds(1.0f);
  p.h.PressKey(Key::Space);
  EXPECT_EQ(p.gm.inPlayCount, 0);
  p.h.StepSeconds(1.1f);
  EXPECT_TRUE(p.bar.barRenderer->enabled());
  p.h.PressKey(Key::Space);
  EXPECT_EQ(p.gm.inPlayCount, 1);
}

TEST(PlayerBarManagerTest, PowersEndEachOther) {
  PaddlePlay p;
  p.bar.GiveCatch();
  BallManager& a = p.Ball({0, 0.4f, 0}, {0, -1, 0});
  p.bar.BallContact(a);
  p.bar.GiveLaser();
  EXPECT_FALSE(a.caught);
  EXPECT_FALSE(p.bar.hasCatch);
  EXPECT_TRUE(p.bar.hasLaser);
  // These count only because the laser is held at this point. With one ball the multiplier is 1,
  // so three blocks pay 14 points: the curve gives 14.85 and the fraction is dropped.
  for (int i = 0; i < 3; ++i) p.gm.LaserDestroyed();
  p.bar.GiveCatch();  // the laser ends and pays its bonus
  EXPECT_FALSE(p.bar.hasLaser);
  EXPECT_EQ(p.gm.score, static_cast<int>(GameManager::EscalatingBonus(3)));
}

TEST(PlayerBarManagerTest, WideArtifactsAndTheWidePowerGrowThePaddle) {
  PlayHarness::Options o = PaddlePlay::Options();
  // The profile has to be filled before the play is built, since the paddle already has its
  // artifact width when the constructor returns.
  o.setupProfile = [](Profile& profile) {
    profile.EquipItem(0, 2);
    profile.EquipItem(1, 2);
  };
  PaddlePlay p(o);
  if (Profile::Current().GetNumArtifactsWorn(2) != 2) GTEST_SKIP() << "the profile could not equip two wide artifacts";
  // Two artifacts at 0.2 each on a base of 1 give 1.4. The wide power adds another 0.5, and the
  // scale grows towards it over time: after 0.25 seconds it is halfway at 1.65, and by 0.75
  // seconds it rests at 1.9.
  EXPECT_NEAR(p.bar.GetWidth(), 1.4f, 1e-5f);
  EXPECT_NEAR(p.bar.enlargeScale, 1.4f, 1e-4f);
  p.bar.EnlargeSize();
  p.h.StepSeconds(0.25f);
  EXPECT_NEAR(p.bar.enlargeScale, 1.65f, 0.01f);
  p.h.StepSeconds(0.5f);
  EXPECT_NEAR(p.bar.enlargeScale, 1.9f, 0.001f);
  EXPECT_NEAR(p.bar.transform().localScale().x, 1.9f, 0.001f);
}

TEST(PlayerBarManagerTest, ThePaddleStaysInsideTheField) {
  PaddlePlay p;
  // Far more frames than the crossing needs, so the paddle is pressed against the wall when
  // checked. The way back gets twice as many because it spans the whole field.
  for (int i = 0; i < 80; ++i) {
    p.h.Tilt({1, 0});
    p.h.Step();
  }
  // The paddle's end stops at the wall's inner face, not inside the wall.
  ASSERT_GT(p.bar.wallInnerX, 0.0f);
  // The local x scale serves as the paddle's half width, so centre plus scale is its right end.
  EXPECT_NEAR(p.bar.position.x + p.bar.transform().localScale().x, p.bar.wallInnerX, 1e-4f);
  EXPECT_LE(p.bar.position.x, p.gm.fieldMaximumX - 0.1f);
  for (int i = 0; i < 160; ++i) {
    p.h.Tilt({-1, 0});
    p.h.Step();
  }
  EXPECT_NEAR(p.bar.position.x - p.bar.transform().localScale().x, -p.bar.wallInnerX, 1e-4f);
}
