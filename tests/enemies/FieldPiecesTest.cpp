// The walls, the ceiling and the ball killer, and their contacts in real play.
#include <gtest/gtest.h>

#include "enemies/BallKiller.h"
#include "enemies/ReflectorX.h"
#include "enemies/ReflectorY.h"
#include "engine/Scene.h"
#include "pieces/BallManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using engine::Vec3;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {
struct Field {
  // Must stay declared before gm: members are initialised in declaration order, and gm is bound to
  // a controller that h provides.
  PlayHarness h;
  GameManager& gm;
  BallManager* ball;
  Field() : h(Options()), gm(h.controller()) {
    h.SkipIntro();
    gm.LaunchBall({0, 5, 0}, 60, true);
    // The ball is taken from the list only after the launch has put it there. The raw pointer is
    // good only while that ball exists.
    ball = gm.ballsInPlay[0].Get();
  }
  // Static, because the constructor calls it to build h, before any member exists.
  static PlayHarness::Options Options() {
    PlayHarness::Options o;
    o.layout = Layout({"", "V"});
    return o;
  }
  template <class T>
  T& Piece(const char* name) {
    engine::GameObject* o = h.scene().Find(name);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns a reference.
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<T>();
  }
};
}  // namespace

TEST(FieldPiecesTest, SideWallTurnsOnlyABallMovingOutward) {
  Field f;
  ReflectorX& right = f.Piece<ReflectorX>("WallRight");
  f.ball->transform().SetPosition({7.1f, 5, 0});
  f.ball->direction = {-0.6f, 0.8f, 0};
  f.ball->consecutiveNonPaddleHits = 0;
  // The object count stands in for the bounce's effects: an inward ball adds a hit but no object,
  // an outward one adds both.
  const size_t objects = f.h.scene().objectCount();
  right.Reflect(*f.ball);
  EXPECT_EQ(f.ball->direction.x, -0.6f);
  EXPECT_EQ(f.ball->consecutiveNonPaddleHits, 1);
  EXPECT_EQ(f.h.scene().objectCount(), objects);  // no flash, no note
  f.ball->direction = {0.6f, 0.8f, 0};
  right.Reflect(*f.ball);
  EXPECT_EQ(f.ball->direction.x, -0.6f);
  EXPECT_EQ(f.ball->consecutiveNonPaddleHits, 2);
  EXPECT_GT(f.h.scene().objectCount(), objects);
}

TEST(FieldPiecesTest, CeilingAlwaysTurnsVertically) {
  Field f;
  ReflectorY& ceiling = f.Piece<ReflectorY>("Ceiling");
  // The ball is already heading down, yet it is turned up to 0.8. Unlike the side wall, the
  // ceiling makes no check of direction.
  f.ball->direction = {0.6f, -0.8f, 0};
  ceiling.Reflect(*f.ball);
  EXPECT_EQ(f.ball->direction.y, 0.8f);
  EXPECT_EQ(f.ball->consecutiveNonPaddleHits, 1);
}

TEST(FieldPiecesTest, BallKillerLosesABallOnce) {
  Field f;
  BallKiller& killer = f.Piece<BallKiller>("BallKiller");
  f.gm.LaunchBall({0, 5, 0}, 60, false);
  BallManager& second = *f.gm.ballsInPlay[1];
  // Marked dead by hand while still listed, so the first Kill must leave the count at 2. The
  // second takes the live ball and brings it to 1.
  second.isDead = true;
  killer.Kill(second);  // already dead: ignored
  EXPECT_EQ(f.gm.inPlayCount, 2);
  killer.Kill(*f.ball);
  EXPECT_EQ(f.gm.inPlayCount, 1);
  EXPECT_EQ(f.gm.usedBallCount, 1);
}

TEST(FieldPiecesTest, InPlayAWallTurnsTheBallBeforeItLeavesAndAMissIsLost) {
  Field f;
  // Straight at the right wall, level: it must come back, well inside the field.
  f.ball->transform().SetPosition({5, 6, 0});
  // Speed is left as launched, so the turn comes from a real contact during the 0.6 seconds, not
  // from a direct call to Reflect.
  f.ball->direction = {1, 0, 0};
  f.h.StepSeconds(0.6f);
  EXPECT_LT(f.ball->direction.x, 0);
  EXPECT_LT(f.ball->transform().position().x, 7.2f);
  // Straight down beside the paddle: lost in the killer.
  f.ball->transform().SetPosition({5, 3, 0});
  f.ball->direction = {0, -1, 0};
  ASSERT_TRUE(f.h.RunUntil([&] { return f.gm.inPlayCount == 0; }, 240));
  // Losing the last ball in play leaves the used count at 2; in the test above, with another ball
  // still listed, it stayed at 1.
  EXPECT_EQ(f.gm.usedBallCount, 2);
}
