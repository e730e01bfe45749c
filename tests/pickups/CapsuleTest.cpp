// Power-up capsules and bonus items: release from a destroyed block, the fall and turn at
// the speed factor fixed at release, the magnet's pull, the catch by the paddle (and, for
// bonus items only, the phantom paddle), the released-item count, and the removal rules.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "levels/GameLevel.h"
#include "persistence/Profile.h"
#include "pickups/ApplyBonus.h"
#include "pickups/ApplyPowerup.h"
#include "pickups/Bonus.h"
#include "pickups/Bonus2.h"
#include "pickups/FallingPickup.h"
#include "pickups/Powerup.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "pieces/PhantomBar.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {

struct Play {
  PlayHarness h;
  GameManager& gm;
  PlayerBarManager& bar;
  explicit Play(std::function<void(Profile&)> profile = {}) : h(Options(std::move(profile))), gm(h.controller()), bar(h.paddle()) {
    h.SkipIntro();
    gm.LaunchBall({-6, 12, 0}, 90, false);
    gm.ballsInPlay[0]->caught = true;  // one ball in play, out of everyone's way
  }
  static PlayHarness::Options Options(std::function<void(Profile&)> profile) {
    PlayHarness::Options o;
    o.layout = Layout({"", "", "  VVVVVVVV", "#powerup 3 3 laser"});
    o.setupProfile = std::move(profile);
    return o;
  }
  // A pickup from a template of the scene, released at `at` the way a block releases it.
  GameObject& Release(const engine::Template& t, Vec3 at) {
    GameObject& o = h.scene().Instantiate(t, GameManager::kParking, engine::Quat::Identity());
    o.SetActive(false);
    o.transform().SetPosition(at);
    o.SetActive(true);
    h.Step();
    return o;
  }
  engine::Collider& PaddleBox() { return *bar.gameObject().GetComponent<engine::Collider>(); }
};

}  // namespace

TEST(CapsuleTest, ABlockReleasesItsCapsuleWhichFallsAndIsCaughtByThePaddle) {
  Play p;
  BlockManager* holder = nullptr;
  for (const auto& ref : p.gm.currentLevel->allBlocks)
    if (ref->powerup) holder = ref.Get();
  ASSERT_NE(holder, nullptr);
  engine::Ref<GameObject> capsule = holder->powerup;
  EXPECT_FALSE(capsule->activeSelf());
  const Vec3 at = holder->transform().position();
  holder->DestroyBlock({0, 1, 0}, 1);
  p.h.Step();
  ASSERT_TRUE(capsule && capsule->activeSelf());
  EXPECT_EQ(capsule->GetComponent<ApplyPowerup>()->powerupId, 4);
  EXPECT_LT(capsule->transform().position().y, at.y);
  // Under the paddle's path: it comes down onto the paddle and grants the laser.
  p.bar.position.x = capsule->transform().position().x;
  ASSERT_TRUE(p.h.RunUntil([&] { return !capsule; }, 8 * 120));
  EXPECT_TRUE(p.bar.hasLaser);
}

TEST(CapsuleTest, PickupsFallAndTurnFasterAtAHigherBallLevel) {
  for (int level : {0, 2}) {
    SCOPED_TRACE(level);
    Play p([level](Profile& profile) { profile.SetDifficultyLevel(level); });
    GameObject& o = p.Release(p.gm.powerupPrefabs[2], {0, 10, 0});
    Powerup& motion = *o.GetComponent<Powerup>();
    EXPECT_FLOAT_EQ(motion.speedFactor, 1 + 0.15f * static_cast<float>(level));
    const float y = o.transform().position().y;
    motion.Advance(0.1f);
    EXPECT_NEAR(y - o.transform().position().y, motion.speed * motion.speedFactor * 0.1f, 1e-4f);
    // A later difficulty change leaves a falling pickup as it was.
    p.gm.IncreaseBaseDifficulty();
    p.h.Step();
    EXPECT_FLOAT_EQ(motion.speedFactor, 1 + 0.15f * static_cast<float>(level));
  }
}

TEST(CapsuleTest, ACapsulesSignsTurnOnItsLongAxisWhileItsRoundShellStaysStill) {
  // The shell looks the same at any turn, so only the signs turn (one turn a second at
  // speed factor 1), and the shell's lighting stays the same from frame to frame.
  Play p;
  GameObject& o = p.Release(p.gm.powerupPrefabs[2], {0, 10, 0});
  engine::Transform* signs = o.transform().Find("Signs");
  ASSERT_NE(signs, nullptr);
  const engine::Quat shell = o.transform().rotation(), before = signs->rotation();
  o.GetComponent<Powerup>()->Advance(0.1f);
  EXPECT_EQ(o.transform().rotation(), shell);
  const engine::Quat after = signs->rotation();
  // From before to after: a turn about x (the pill's long axis) by a tenth of a turn.
  const Vec3 axisBefore = before.Rotate({1, 0, 0}), axisAfter = after.Rotate({1, 0, 0});
  EXPECT_NEAR(Vec3::Dot(axisBefore, axisAfter), 1, 1e-5f) << "the long axis stays put";
  const float cosTurn = Vec3::Dot(before.Rotate({0, 1, 0}), after.Rotate({0, 1, 0}));
  EXPECT_NEAR(cosTurn, std::cos(36 * engine::kDeg2Rad), 1e-4f);
}

TEST(CapsuleTest, TheMagnetPullsAtMostTheSpeedFactorAndEasesInClose) {
  Play p([](Profile& profile) { profile.EquipItem(0, 8); });
  ASSERT_TRUE(p.gm.isMagnetic);
  p.bar.position.x = 0;
  struct Case {
    float x, expectedDx;
  };
  const float dt = 0.1f;
  for (const Case c : {Case{0.5f, -0.5f * dt}, Case{-3, 1 * dt}, Case{4, -1 * dt}}) {
    SCOPED_TRACE(c.x);
    GameObject& o = p.Release(p.gm.bonusPrefabs[0], {c.x, 10, 0});
    o.transform().SetPosition({c.x, 10, 0});
    o.GetComponent<FallingPickup>()->Advance(dt);
    EXPECT_NEAR(o.transform().position().x - c.x, c.expectedDx, 1e-5f);
  }
}

TEST(CapsuleTest, OnlyTheRealPaddleCatchesCapsulesButThePhantomCatchesBonusItems) {
  Play p;
  p.bar.GivePhantom();
  p.bar.Phantom({2, 0});
  engine::Collider& phantom = *p.bar.phantomBar->gameObject().GetComponent<engine::Collider>();
  GameObject& capsule = p.Release(p.gm.powerupPrefabs[1], {2, 6, 0});
  capsule.GetComponent<ApplyPowerup>()->OnTriggerEnter(phantom);
  p.h.Step();
  EXPECT_FALSE(capsule.IsDestroyPending());
  EXPECT_FALSE(p.bar.isEnlarged);

  const int released = p.gm.bonusItemTotalCount;
  GameObject& item = p.Release(p.gm.bonusPrefabs[0], {2, 6, 0});
  EXPECT_EQ(p.gm.bonusItemTotalCount, released + 1);
  ApplyBonus& catcher = *item.GetComponent<ApplyBonus>();
  catcher.OnTriggerEnter(phantom);
  EXPECT_EQ(p.gm.bonusItemCount, 1);
  EXPECT_TRUE(item.IsDestroyPending());
  // The flash shows on the real paddle.
  bool flashAtPaddle = false;
  for (const auto& o : p.h.scene().objects())
    if (o->name == "PowerupFlash6" && std::fabs(o->transform().position().x - p.bar.transform().position().x) < 1e-4f)
      flashAtPaddle = true;
  EXPECT_TRUE(flashAtPaddle);
  // A second contact in the same step is no second catch.
  catcher.OnTriggerEnter(p.PaddleBox());
  EXPECT_EQ(p.gm.bonusItemCount, 1);
}

TEST(CapsuleTest, PickupsGoBelowTheFieldWithoutABallAndAfterCompletion) {
  {
    Play p;
    engine::Ref<GameObject> o(&p.Release(p.gm.powerupPrefabs[0], {3, -2.9f, 0}));
    p.h.Step(3);
    EXPECT_TRUE(!o || o->IsDestroyPending() || !p.h.scene().FindObjectOfType<Powerup>());
  }
  {
    Play p;
    p.gm.BallLost(*p.gm.ballsInPlay[0]);
    const int before = static_cast<int>(p.h.scene().FindObjectsOfType<FallingPickup>().size());
    p.Release(p.gm.bonusPrefabs[1], {0, 8, 0});
    p.h.Step();
    EXPECT_EQ(static_cast<int>(p.h.scene().FindObjectsOfType<FallingPickup>().size()), before);
  }
  {
    Play p;
    engine::Ref<GameObject> o = &p.Release(p.gm.powerupPrefabs[5], {0, 8, 0});
    p.gm.currentLevel->remainBlocksCount = 0;
    p.h.Step(3);
    EXPECT_EQ(p.gm.gameState, GameState::Completed);
    EXPECT_FALSE(o);
  }
}

TEST(CapsuleTest, BonusItemsWithoutAControllerFallAndTurnAndStay) {
  engine::Scene s;
  s.BeginBuild();
  GameObject& spin = s.CreateGameObject("Spin");
  spin.AddComponent<Bonus>().speed = 2;
  GameObject& rock = s.CreateGameObject("Rock");
  auto& b2 = rock.AddComponent<Bonus2>();
  b2.speed = 2;
  b2.speedFactor = 1.5f;  // a template's own factor stays without a controller
  rock.transform().SetPosition({0, -10, 0});
  s.EndBuild();
  s.StartPending();
  spin.GetComponent<Bonus>()->Advance(0.5f);
  b2.Advance(0.5f);
  EXPECT_NEAR(spin.transform().position().y, -1, 1e-5f);
  EXPECT_NEAR(rock.transform().position().y, -11.5f, 1e-5f);
  EXPECT_FLOAT_EQ(b2.speedFactor, 1.5f);
  s.EndOfFrame();
  EXPECT_FALSE(rock.IsDestroyPending());
}

TEST(CapsuleTest, ABlockTakenByAnAlienNeverReleasesItsPickup) {
  Play p;
  BlockManager* holder = nullptr;
  for (const auto& ref : p.gm.currentLevel->allBlocks)
    if (ref->powerup) holder = ref.Get();
  ASSERT_NE(holder, nullptr);
  engine::Ref<GameObject> capsule = holder->powerup;
  holder->AlienDestroyBlock();
  p.h.Step();
  EXPECT_FALSE(capsule);
  EXPECT_TRUE(p.h.scene().FindObjectsOfType<Powerup>().empty());
}
