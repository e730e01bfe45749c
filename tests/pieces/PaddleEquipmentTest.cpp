// The paddle's equipment in a headless play: the forcefield's charges, colours and volume,
// the phantom paddle's life, laser shots (one block per shot, gone above the field), the
// worn item models, and the ball charger's reach.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/BallCharger.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "levels/GameLevel.h"
#include "persistence/Profile.h"
#include "pieces/Artifact.h"
#include "pieces/ArtifactWearer.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "pieces/Forcefield.h"
#include "pieces/LaserManager.h"
#include "pieces/PhantomBar.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using engine::Vec3;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {

PlayHarness::Options Options(std::string layout = Layout({"", "  V"})) {
  PlayHarness::Options o;
  o.layout = std::move(layout);
  return o;
}

struct Play {
  PlayHarness h;
  GameManager& gm;
  PlayerBarManager& bar;
  explicit Play(PlayHarness::Options o = Options()) : h(std::move(o)), gm(h.controller()), bar(h.paddle()) {
    h.SkipIntro();
  }
  BallManager& Ball(Vec3 at, Vec3 dir) {
    gm.LaunchBall(at, 90, false);
    BallManager& b = *gm.ballsInPlay.back();
    b.transform().SetPosition(at);
    b.direction = dir;
    return b;
  }
  int Count(const char* name) {
    int n = 0;
    for (const auto& o : h.scene().objects())
      if (!o->IsDestroyPending() && o->name == name) ++n;
    return n;
  }
};

}  // namespace

TEST(PaddleEquipmentTest, AForcefieldThrowsBackOneBallPerChargeThenLetsBallsThrough) {
  Play p;
  Forcefield& f = *p.gm.forceField;
  p.gm.ApplyForcefield();
  p.h.Step();  // its volume comes on with the charge
  EXPECT_TRUE(f.trigger->enabled());
  // Far from the paddle, falling onto the line.
  BallManager& first = p.Ball({5, -0.3f, 0}, {0, -1, 0});
  ASSERT_TRUE(p.h.RunUntil([&] { return first.direction.y > 0; }, 60));
  EXPECT_EQ(f.charges, 0);
  EXPECT_GT(f.flashTimer, 0);
  EXPECT_EQ(p.Count("ForcefieldSpark"), 1);
  p.h.StepSeconds(0.5f);
  EXPECT_FALSE(f.trigger->enabled());
  BallManager& second = p.Ball({-5, -0.3f, 0}, {0, -1, 0});
  p.h.StepSeconds(0.3f);
  EXPECT_TRUE(second.isDead || !second.gameObject().activeSelf() || second.direction.y < 0);
  // The colour fades to nothing and the line is no longer drawn.
  p.h.StepSeconds(3);
  EXPECT_LT(f.color.a, 0.01f);
  EXPECT_FALSE(f.fieldRenderer->enabled());
}

TEST(PaddleEquipmentTest, ABallRisingThroughTheForcefieldStillSpendsACharge) {
  Play p;
  Forcefield& f = *p.gm.forceField;
  f.charges = 2;
  p.h.Step();
  BallManager& b = p.Ball({5, -1.22f, 0}, {0, 1, 0});
  ASSERT_TRUE(p.h.RunUntil([&] { return f.charges < 2; }, 60));
  EXPECT_EQ(f.charges, 1);
  EXPECT_GT(b.direction.y, 0);
}

TEST(PaddleEquipmentTest, TheForcefieldColourFollowsItsCharges) {
  Play p;
  Forcefield& f = *p.gm.forceField;
  for (int charges = 1; charges <= 3; ++charges) {
    f.charges = charges;
    p.h.StepSeconds(4);
    const engine::Color want = Forcefield::chargeColor[static_cast<size_t>(charges)];
    EXPECT_NEAR(f.color.r, want.r, 0.01f);
    EXPECT_NEAR(f.color.g, want.g, 0.01f);
    EXPECT_NEAR(f.color.a, want.a, 0.01f);
  }
  f.charges = 9;  // out of range: none
  p.h.Step();
  EXPECT_EQ(f.charges, 0);
}

TEST(PaddleEquipmentTest, ThePhantomPaddleLivesThreeSecondsFadingAndARepeatRestartsIt) {
  Play p;
  p.bar.GivePhantom();
  PhantomBar& ph = *p.bar.phantomBar;
  p.bar.Phantom({3, 0});
  EXPECT_TRUE(ph.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(ph.transform().position().x, 3);
  p.h.StepSeconds(2);
  const float fading = ph.normalColor.a;
  EXPECT_LT(fading, PhantomBar::fullColor.a);
  p.bar.Phantom({-2, 0});  // again within its life: a full three seconds from now
  EXPECT_FLOAT_EQ(ph.activeTimer, 3);
  p.h.StepSeconds(2.9f);
  EXPECT_TRUE(ph.gameObject().activeSelf());
  p.h.StepSeconds(0.2f);
  EXPECT_FALSE(ph.gameObject().activeSelf());
  EXPECT_TRUE(p.bar.hasPhantom);  // the power stays: the next tap places it again
}

TEST(PaddleEquipmentTest, ThePhantomThrowsABallUpWithoutAnAngleAHitOrACombo) {
  Play p;
  p.bar.GivePhantom();
  p.bar.Phantom({4, 0});
  BallManager& b = p.Ball({4.3f, 1.2f, 0}, {0.6f, -0.8f, 0});
  b.consecutiveBlocksDestroyed = 5;
  const int score = p.gm.score, hits = p.bar.numHits;
  ASSERT_TRUE(p.h.RunUntil([&] { return b.direction.y > 0; }, 120));
  EXPECT_NEAR(b.direction.x, 0.6f, 1e-5f);
  EXPECT_NEAR(b.direction.y, 0.8f, 1e-5f);
  EXPECT_EQ(p.bar.numHits, hits);
  EXPECT_EQ(p.gm.score, score);
  EXPECT_EQ(b.consecutiveBlocksDestroyed, 5);
  EXPECT_GT(p.bar.phantomBar->flashTimer, 0);
}

TEST(PaddleEquipmentTest, ALaserShotThatMissesLeavesAboveTheField) {
  Play p(Options(Layout({""})));  // nothing to hit
  p.gm.LaunchBall({0, 5, 0}, 90, false);
  p.gm.ballsInPlay[0]->caught = true;
  p.bar.GiveLaser();
  p.bar.FireLaser();
  p.h.Step();
  auto beams = p.h.scene().FindObjectsOfType<LaserManager>();
  ASSERT_EQ(beams.size(), 2u);
  const float speed = beams[0]->speed;
  const int frames = static_cast<int>((LaserManager::kTopY - 0.5f) / speed * 120) + 3;
  p.h.Step(frames);
  EXPECT_TRUE(p.h.scene().FindObjectsOfType<LaserManager>().empty());
  EXPECT_EQ(p.Count("LaserShot"), 0);
}

TEST(PaddleEquipmentTest, OneLaserShotHitsOneBlockEvenWhenBothBeamsReachOne) {
  // A wide row right above the paddle's middle: both beams arrive in the same step.
  Play p(Options(Layout({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                               "          VVVVVVVV"})));
  p.gm.LaunchBall({0, 8, 0}, 90, false);
  p.gm.ballsInPlay[0]->caught = true;
  GameLevel& lv = *p.gm.currentLevel;
  float middle = 0;
  for (const auto& ref : lv.allBlocks) middle += ref->transform().position().x / static_cast<float>(lv.allBlocks.size());
  p.bar.position.x = middle;
  p.h.Step();
  const int before = lv.remainBlocksCount;
  p.bar.GiveLaser();
  p.bar.FireLaser();
  p.h.StepSeconds(2);
  EXPECT_EQ(lv.remainBlocksCount, before - 1);
  EXPECT_EQ(p.gm.laserDestroyCount, 1);
  EXPECT_TRUE(p.h.scene().FindObjectsOfType<LaserManager>().empty());
}

TEST(PaddleEquipmentTest, WornItemsSitInTheirSlotsHideInTheIntroFlyOffAndComeBack) {
  PlayHarness::Options o = Options();
  o.setupProfile = [](Profile& profile) {
    profile.EquipItem(0, 3);
    profile.EquipItem(2, 13);
    profile.EquipItem(4, 8);
  };
  PlayHarness h(o);
  h.Step();
  ArtifactWearer& w = *h.paddle().gameObject().GetComponent<ArtifactWearer>();
  ASSERT_EQ(w.artifacts.size(), 5u);
  EXPECT_TRUE(w.artifacts[0] && w.artifacts[2] && w.artifacts[4]);
  EXPECT_FALSE(w.artifacts[1] || w.artifacts[3]);
  EXPECT_EQ(w.artifacts[2]->name, "WornItem13");  // one model per item id
  EXPECT_FALSE(w.artifacts[0]->activeSelf());     // hidden while the intro runs
  h.SkipIntro();
  h.Step();
  for (int slot : {0, 2, 4}) {
    SCOPED_TRACE(slot);
    engine::GameObject& m = *w.artifacts[static_cast<size_t>(slot)];
    EXPECT_TRUE(m.activeSelf());
    const Vec3 at = m.transform().localPosition(), want = ArtifactWearer::ArtifactOffsets[static_cast<size_t>(slot)];
    EXPECT_NEAR(at.x, want.x, 1e-5f);
    EXPECT_NEAR(at.y, want.y, 1e-5f);
    EXPECT_NEAR(m.GetComponent<Artifact>()->initialRotation, ArtifactWearer::ArtifactRotations[static_cast<size_t>(slot)].z, 1e-3f);
  }
  // The last ball lost: the models fly off up and outward while the paddle is dead...
  GameManager& gm = h.controller();
  gm.LaunchBall({0, 0.5f, 0}, 90, true);
  gm.InstaDeath();
  h.StepSeconds(1);
  EXPECT_LT(w.artifacts[0]->transform().localPosition().x, -5);
  EXPECT_GT(w.artifacts[4]->transform().localPosition().y, 5);
  // ...and snap back when it returns.
  h.StepSeconds(1.2f);
  EXPECT_NEAR(w.artifacts[0]->transform().localPosition().x, ArtifactWearer::ArtifactOffsets[0].x, 1e-5f);
  EXPECT_FALSE(w.artifactsMoved);
  // Spending slot 2's power-up takes that model only.
  w.ConsumeArtifact(2);
  h.Step();
  EXPECT_FALSE(w.artifacts[2]);
  EXPECT_TRUE(w.artifacts[0] && w.artifacts[4]);
  EXPECT_NEAR(w.artifacts[4]->transform().localPosition().y, ArtifactWearer::ArtifactOffsets[4].y, 1e-5f);
  w.ConsumeArtifact(2);  // already empty
  w.ConsumeArtifact(7);  // no such slot
  EXPECT_TRUE(w.artifacts[0]);
}

TEST(PaddleEquipmentTest, WornItemsKeepTheirShapeOnTheWiderPaddle) {
  PlayHarness::Options o = Options();
  o.setupProfile = [](Profile& profile) {
    profile.EquipItem(1, 2);
    profile.EquipItem(4, 3);
  };
  Play p(o);
  p.bar.EnlargeSize();
  p.h.StepSeconds(1);
  ArtifactWearer& w = *p.bar.gameObject().GetComponent<ArtifactWearer>();
  // The middle one stands upright: not stretched with the paddle.
  const Vec3 s = w.artifacts[4]->transform().lossyScale();
  EXPECT_NEAR(s.x, s.y, 1e-3f);
  // The end ones move out with the paddle's ends.
  EXPECT_NEAR(w.artifacts[1]->transform().position().x - p.bar.transform().position().x, 0.7f * p.bar.enlargeScale, 1e-3f);
}

TEST(PaddleEquipmentTest, TheBallChargerReachesAsFarAsItsGlow) {
  Play p(Options(Layout({"", "  V", "", "", "", "", "", "", "", "", "            C"})));
  BallCharger* charger = p.h.scene().FindObjectOfType<BallCharger>();
  ASSERT_NE(charger, nullptr);
  for (int i = 0; i < 40; ++i) {
    p.h.Step(7);
    const Vec3 s = charger->transform().lossyScale();
    // The glow is drawn as an ellipse of these half-axes; the reach lies between them.
    const float small = charger->glowRadius * std::min(s.x, s.y), big = charger->glowRadius * std::max(s.x, s.y);
    EXPECT_GE(charger->Reach(), small - 1e-4f);
    EXPECT_LE(charger->Reach(), big + 1e-4f);
  }
  // A ball two units away is never charged.
  const Vec3 c = charger->transform().position();
  BallManager& b = p.Ball({c.x + 2, c.y, 0}, {0, 1, 0});
  b.caught = true;
  p.h.StepSeconds(3);
  EXPECT_FALSE(b.hasCharge);
}
