// The boss framework and the boss parts in the real play scene: the alert's intro and
// capsule drops, the closing and phase explosions, phases, the brain, the gravity well and
// its field, the ring, the three-phase boss and the fireball thrower.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "effects/MusicManager.h"
#include "enemies/bosses/BossAlert.h"
#include "enemies/bosses/BossGun.h"
#include "enemies/bosses/BossLaser.h"
#include "enemies/bosses/BossPhase.h"
#include "enemies/bosses/Brain.h"
#include "enemies/bosses/ExplosionChain.h"
#include "enemies/bosses/GravityField.h"
#include "enemies/bosses/JupiterBoss.h"
#include "enemies/bosses/KuiperBoss.h"
#include "enemies/bosses/MercuryBoss.h"
#include "engine/GameObject.h"
#include "engine/Lighting.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "levels/GameLevel.h"
#include "overlays/MessageGUI.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::PlayHarness;

namespace {

// The fixed seed makes the random draws, such as capsule delays, repeat from run to run.
PlayHarness::Options Level(const char* name) {
  PlayHarness::Options o;
  o.levelName = name;
  o.seed = 3;
  return o;
}

BossAlert& Alert(PlayHarness& h) {
  GameObject* o = h.controller().bossAlert.Get();
  EXPECT_NE(o, nullptr);
  return *o->GetComponent<BossAlert>();
}

// Counts its own creations: stands in for an explosion effect.
int gEffects = 0;
// Kept in order of creation, which lets the closing chain test pair the first five entries with
// its five blocks. Both this and the counter are globals, so a test resets what it reads before
// starting a chain.
std::vector<Vec3> gEffectPlaces;
class EffectRecorder final : public engine::Component {
 public:
  void Awake() override {
    ++gEffects;
    gEffectPlaces.push_back(transform().position());
  }
};
engine::Template CountingEffect() {
  return {"CountingEffect", [](GameObject& o) { o.AddComponent<EffectRecorder>(); }};
}

// n plain blocks (pivot + body) in a row.
std::vector<engine::Ref<BlockManager>> MakeBlocks(engine::Scene& s, int n) {
  // Refs instead of plain pointers, because the chain destroys the blocks and the tests then ask
  // whether each ref has gone empty.
  std::vector<engine::Ref<BlockManager>> out;
  for (int i = 0; i < n; ++i) {
    GameObject& pivot = s.CreateGameObject("TestBlock" + std::to_string(i));
    // Five blocks span x -6 to -5.2 and sixty reach 5.8, so the row stays within the field. At y 1
    // the row lies below the 3 to 6 band where the chain puts effects that belong to no block, so
    // the two kinds cannot be confused.
    pivot.transform().SetPosition({-6.0f + 0.2f * static_cast<float>(i), 1.0f, 0});
    GameObject& body = s.CreateGameObject("Body", &pivot.transform());
    out.emplace_back(&body.AddComponent<BlockManager>());
  }
  return out;
}

}  // namespace

TEST(BossAlert, TheIntroSoundsTheAlarmTurnsTheLightRedAndDropsCapsulesFromAbove) {
  PlayHarness::Options o = Level("1-5");
  o.autoplay = true;  // a capsule falls only while a ball is in play
  PlayHarness h(o);
  // Read before the first step, because the alert derives its two pulse colours from the light it
  // finds: twice the red for one, a tenth of the green for the other.
  const engine::Color before = engine::RenderSettings::ambientLight();
  h.Step();
  GameManager& gm = h.controller();
  BossAlert& alert = Alert(h);
  ASSERT_TRUE(alert.gameObject().activeInHierarchy());
  ASSERT_TRUE(gm.lastMessage);
  EXPECT_EQ(gm.lastMessage->message, "Incoming Boss Alert!!!");
  // One frame has already run off the drawn delay, so the lower bound gives way by slightly more
  // than a frame.
  EXPECT_GE(alert.powerupCooldown, 10.0f - 0.02f);
  EXPECT_LE(alert.powerupCooldown, 15.0f);
  EXPECT_FLOAT_EQ(alert.ambientColor1.r, 2 * before.r);
  EXPECT_FLOAT_EQ(alert.ambientColor2.g, 0.1f * before.g);

  // Capsules: the first after 10-15 s, then every 5-15 s, from above the field.
  ASSERT_FALSE(gm.powerupPrefabs.empty());
  std::set<std::string> capsuleNames;
  for (const auto& t : gm.powerupPrefabs) capsuleNames.insert(t.name);
  // Counts active objects that carry a capsule prefab's name and are above y 14. The height keeps
  // out capsules that are lower in the field, whatever released them.
  auto capsulesAbove = [&] {
    int n = 0;
    for (const auto& obj : h.scene().objects())
      if (capsuleNames.count(obj->name) && obj->activeInHierarchy() && obj->transform().position().y > 14) ++n;
    return n;
  };
  // The delay is random, so the test reads the one drawn and brackets it: no capsule 0.1 s before
  // it runs out, one capsule 0.1 s after.
  const float first = alert.powerupCooldown;
  h.StepSeconds(first - 0.1f);
  EXPECT_EQ(capsulesAbove(), 0);
  h.StepSeconds(0.2f);
  EXPECT_EQ(capsulesAbove(), 1);
  // The next delay has been running for up to 0.2 s by now, which is taken off its minimum of 5.
  EXPECT_GE(alert.powerupCooldown, 5.0f - 0.2f);
  EXPECT_LE(alert.powerupCooldown, 15.0f);
}

TEST(BossAlert, ClosingChainOverFewBlocksRunsTwentyStepsAndBlowsUpEachBlockFirst) {
  PlayHarness h(Level("1-5"));
  h.Step();
  gEffects = 0;
  gEffectPlaces.clear();
  auto blocks = MakeBlocks(h.scene(), 5);
  std::vector<Vec3> places;
  for (auto& b : blocks) places.push_back(b->transform().position());
  ExplosionChain chain;
  // The second argument is the least number of steps. Three seconds are shared among the steps: 5
  // blocks are raised to 20 steps, giving 3 / 20 = 0.15 s each, while the 60 blocks of the next
  // test give 3 / 60 = 0.05 s.
  chain.Begin(blocks, 20);
  EXPECT_FLOAT_EQ(chain.explodeCooldown, 0.15f);
  int frames = 0;
  bool done = false;
  while (!done && frames < 1000) {
    // The chain is driven by hand with 0.01 s frames, and 0.14 is the least time between two
    // effects. The frame limit of 1000 keeps a chain that never finishes from hanging the test.
    done = chain.Step(h.scene(), 0.01f, 0.14f, 20, CountingEffect(), nullptr, nullptr, nullptr);
    ++frames;
  }
  // The loop above advances only the chain, so a scene frame is run before the refs are tested.
  h.Step();
  ASSERT_TRUE(done);
  EXPECT_EQ(chain.currentExplodeIndex, 20);
  EXPECT_NEAR(frames * 0.01f, 3.5f, 0.1f);  // half a second, then 20 steps of 0.15 s (in 0.01 s frames)
  EXPECT_EQ(gEffects, 20);  // 0.15 s between steps: an effect at every one
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(blocks[static_cast<size_t>(i)]) << "block " << i << " is gone";
    EXPECT_NEAR(gEffectPlaces[static_cast<size_t>(i)].x, places[static_cast<size_t>(i)].x, 1e-4f);
  }
  // The five blocks use up the first five steps. The other 15 have no block to blow up and put
  // their effects at points inside this box.
  for (size_t i = 5; i < gEffectPlaces.size(); ++i) {
    EXPECT_GE(gEffectPlaces[i].x, -6.0f);
    EXPECT_LE(gEffectPlaces[i].x, 6.0f);
    EXPECT_GE(gEffectPlaces[i].y, 3.0f);
    EXPECT_LE(gEffectPlaces[i].y, 6.0f);
  }
}

TEST(BossAlert, ClosingChainOverManyBlocksTakesThemAllInThreeSecondsWithFewerEffects) {
  PlayHarness h(Level("1-5"));
  h.Step();
  gEffects = 0;
  auto blocks = MakeBlocks(h.scene(), 60);
  ExplosionChain chain;
  chain.Begin(blocks, 20);
  EXPECT_FLOAT_EQ(chain.explodeCooldown, 0.05f);
  int steps = 0;
  while (!chain.Step(h.scene(), 0.01f, 0.14f, 20, CountingEffect(), nullptr, nullptr, nullptr) && steps < 2000) ++steps;
  h.Step();
  for (auto& b : blocks) EXPECT_FALSE(b);
  EXPECT_EQ(chain.currentExplodeIndex, 60);
  // Steps come every 0.05 s but effects at least 0.14 s apart, so it takes three steps (0.15 s) to
  // earn the next one: 60 / 3 = 20, with some room for frame rounding.
  EXPECT_GE(gEffects, 17);  // about every third step
  EXPECT_LE(gEffects, 24);
}

TEST(BossAlert, CompletionStandsDownSilencesTheHeartbeatAndEndsWithTheMusicBackToNormal) {
  PlayHarness h(Level("1-5"));
  h.Step();
  GameObject& musicObject = h.scene().CreateGameObject("Music");
  MusicManager& music = musicObject.AddComponent<MusicManager>();
  h.Step();
  BossAlert& alert = Alert(h);
  alert.musicManager = &music;
  music.PlaySpecialMusic(nullptr);
  GameManager& gm = h.controller();
  // Zero hits left completes a boss level on the next frame, so no fight has to be played out.
  gm.currentLevel->remainBossHitCount = 0;
  h.Step();
  ASSERT_EQ(gm.gameState, GameState::Completed);
  EXPECT_TRUE(alert.chain.isExploding);
  EXPECT_FLOAT_EQ(alert.ambientColor1.r, 0.5f);
  // Cleared by hand so that a heartbeat in the next two seconds would show up as the flag being
  // set again.
  alert.pulseTriggered = false;
  h.StepSeconds(2);
  EXPECT_FALSE(alert.pulseTriggered) << "no heartbeat after completion";
  // This makes five seconds since completion, enough for the half second of delay and three
  // seconds of steps that a closing chain takes.
  h.StepSeconds(3);
  EXPECT_FALSE(alert.gameObject().activeInHierarchy());
  EXPECT_FALSE(music.isPlayingSpecialMusic);
  // Every boss part went up in the chain.
  for (BlockManager* b : h.scene().FindObjectsOfType<BlockManager>()) EXPECT_TRUE(b->isDestroyed) << b->gameObject().name;
}

TEST(BossAlert, LeavingABossLevelEarlyStopsTheBossMusic) {
  PlayHarness h(Level("1-5"));
  GameObject& musicObject = h.scene().CreateGameObject("Music");
  MusicManager& music = musicObject.AddComponent<MusicManager>();
  h.Step();
  Alert(h).musicManager = &music;
  music.PlaySpecialMusic(nullptr);
  // No frame runs between this call and the checks, so the music and the alert have to be stopped
  // within CancelGame itself and not in a later update.
  h.controller().CancelGame();
  EXPECT_FALSE(music.isPlayingSpecialMusic);
  EXPECT_FALSE(h.controller().bossAlert->activeInHierarchy());
}

TEST(BossPhase, APhaseWithTriggerLevelTenEndsOnTheHitThatBringsRemainingToTen) {
  PlayHarness h(Level("1-5"));
  h.SkipIntro();
  GameManager& gm = h.controller();
  GameObject& phaseObject = h.scene().CreateGameObject("TestPhase");
  auto& phase = phaseObject.AddComponent<BossPhase>();
  phase.bossHitTriggerLevel = 10;
  GameObject& nextObject = h.scene().CreateGameObject("NextPhase");
  nextObject.transform().SetLocalPosition({0, 3, 0});
  auto& next = nextObject.AddComponent<BossPhase>();
  // A trigger level of -1 is out of reach of the counts used here (12 down to 10), so the next
  // phase cannot end during the test.
  next.bossHitTriggerLevel = -1;
  // The next phase starts asleep, so finding it active later proves that the end of the first one
  // woke it.
  nextObject.SetActive(false);
  phase.nextPhase = &next;
  // Two hits above the trigger, to test both sides of the limit: 11 must not end the phase and 10
  // must.
  gm.currentLevel->remainBossHitCount = 12;
  h.Step();
  gm.BossHit();
  h.Step();
  EXPECT_FALSE(phase.explosionTriggered) << "11 left";
  gm.BossHit();
  h.Step();
  EXPECT_TRUE(phase.explosionTriggered) << "10 left";
  EXPECT_TRUE(nextObject.activeInHierarchy());
  // From 3 units up the slide takes 1.5 s. The extra 0.1 s would carry the phase 0.2 below its
  // place if the movement were not stopped at zero.
  h.StepSeconds(1.6f);  // slides down at 2 units a second and lands exactly in place
  EXPECT_FLOAT_EQ(nextObject.transform().localPosition().y, 0);
  // Together with the slide this is 4.2 s since the explosion, just past the moment of removal.
  h.StepSeconds(2.6f);
  EXPECT_EQ(h.scene().Find("TestPhase"), nullptr) << "removed 4 s after it blew";
}

TEST(Brain, TwoHitsWithinHalfASecondCountOnceAndTheBallBouncesOff) {
  PlayHarness h(Level("1-5"));
  h.SkipIntro();
  GameManager& gm = h.controller();
  Brain* brain = h.scene().FindObjectOfType<Brain>();
  ASSERT_NE(brain, nullptr);
  GameObject& ballObject = h.scene().CreateGameObject("TestBall");
  auto& ballVolume = ballObject.AddComponent<engine::CircleCollider>();
  auto& ball = ballObject.AddComponent<BallManager>();
  const Vec3 centre = brain->transform().position();
  ballObject.transform().SetPosition(centre + Vec3{0, -1, 0});
  ball.direction = {0.6f, 0.8f, 0};
  const int before = gm.currentLevel->remainBossHitCount;
  // The contact is reported by hand, which fixes its timing exactly: the second call follows with
  // no time passed, the third after 0.52 s. The ball is one unit below the centre and rising, so
  // the bounce turns its y.
  brain->OnTriggerEnter(ballVolume);
  EXPECT_EQ(gm.currentLevel->remainBossHitCount, before - 1);
  EXPECT_LT(ball.direction.y, 0) << "turned back down";
  brain->OnTriggerEnter(ballVolume);
  EXPECT_EQ(gm.currentLevel->remainBossHitCount, before - 1) << "within half a second";
  h.StepSeconds(0.52f);
  brain->OnTriggerEnter(ballVolume);
  EXPECT_EQ(gm.currentLevel->remainBossHitCount, before - 2);
}

TEST(Brain, ReflectsOffTheFaceItStrikesAndLetsBallsLeavingAlone) {
  PlayHarness h(Level("1-5"));
  h.Step();
  Brain* brain = h.scene().FindObjectOfType<Brain>();
  ASSERT_NE(brain, nullptr);
  GameObject& ballObject = h.scene().CreateGameObject("TestBall");
  auto& ball = ballObject.AddComponent<BallManager>();
  struct Case {
    Vec3 offset, direction, expected;
  };
  // The larger part of the offset picks the face, and the direction turns only if it points at the
  // centre. With offset (-1, 0.2) the left face is struck: x 0.8 moves inward and becomes -0.8,
  // while x -0.8 is already leaving and stays.
  const Case cases[] = {
      {{-1, 0.2f, 0}, {0.8f, 0.6f, 0}, {-0.8f, 0.6f, 0}},   // from the left, moving in: x turns
      {{-1, 0.2f, 0}, {-0.8f, 0.6f, 0}, {-0.8f, 0.6f, 0}},  // from the left, moving away: kept
      {{0.2f, 1, 0}, {0.6f, -0.8f, 0}, {0.6f, 0.8f, 0}},    // from above, falling in: y turns
      {{0, 0, 0}, {-0.6f, -0.8f, 0}, {0.6f, -0.8f, 0}},     // dead centre counts as the right side
  };
  for (const Case& c : cases) {
    ballObject.transform().SetPosition(brain->transform().position() + c.offset);
    ball.direction = c.direction;
    // Reflect is called directly, not through OnTriggerEnter, so the half-second limit on hits
    // does not come between the cases and no frames are needed.
    brain->Reflect(ball);
    EXPECT_FLOAT_EQ(ball.direction.x, c.expected.x);
    EXPECT_FLOAT_EQ(ball.direction.y, c.expected.y);
  }
}

TEST(JupiterBoss, TheWellFiresAtTwentySecondsThenEveryTwentyThree) {
  PlayHarness h(Level("6-9"));
  h.Step();
  JupiterBoss* boss = h.scene().FindObjectOfType<JupiterBoss>();
  ASSERT_NE(boss, nullptr);
  GameManager& gm = h.controller();
  ASSERT_TRUE(gm.gravityField);
  std::vector<float> firings;
  float t = 0;
  bool was = false;
  const float start = 1.0f / 120.0f;
  // Seventy seconds cover the firings at 20, 20 + 23 = 43 and 43 + 23 = 66; the next would come at
  // 89.
  for (int frame = 0; frame < 120 * 70; ++frame) {
    h.Step();
    // Worked out from the frame number, not summed, so rounding does not build up over 8400
    // frames. The start value accounts for the step taken before the loop.
    t = start + static_cast<float>(frame + 1) / 120.0f;
    const bool now = gm.gravityField->activeInHierarchy();
    // The field stays active for some seconds after a firing, so only the change from inactive to
    // active counts as one.
    if (now && !was) firings.push_back(t);
    was = now;
  }
  ASSERT_EQ(firings.size(), 3u);
  EXPECT_NEAR(firings[0], 20, 0.05f);
  EXPECT_NEAR(firings[1], 43, 0.05f);
  EXPECT_NEAR(firings[2], 66, 0.05f);
}

TEST(GravityField, HoldsThreeSecondsRestartsOnASecondFiringAndLetsGoAtCompletion) {
  PlayHarness h(Level("6-9"));
  h.SkipIntro();
  GameManager& gm = h.controller();
  GravityField* field = gm.gravityField->GetComponent<GravityField>();
  ASSERT_NE(field, nullptr);
  field->Activate();
  h.StepSeconds(2);
  EXPECT_TRUE(gm.isHeavyGravity);
  field->Activate();  // restarts the three seconds
  // This is 4.5 s after the first firing but 2.5 s after the second, so gravity is still heavy
  // only if the second firing restarted the time. The next 0.6 s brings it to 3.1 s and past the
  // end.
  h.StepSeconds(2.5f);
  EXPECT_TRUE(gm.isHeavyGravity);
  h.StepSeconds(0.6f);
  EXPECT_FALSE(gm.isHeavyGravity);
  EXPECT_FALSE(field->gameObject().activeInHierarchy());
  field->Activate();
  h.Step();
  ASSERT_TRUE(gm.isHeavyGravity);
  // The third firing has almost its full three seconds left, so only the completion can explain
  // gravity being released two frames later.
  gm.currentLevel->remainBossHitCount = 0;
  h.Step(2);
  EXPECT_FALSE(gm.isHeavyGravity) << "ends the moment the level completes";
}

TEST(SaturnBoss, RaisesThirtyTwoRingBlocksNamedInOrderThatCountTowardTheRack) {
  PlayHarness h(Level("8-9"));
  h.Step();
  GameManager& gm = h.controller();
  int rackBlocks = 0;
  for (BlockManager* b : h.scene().FindObjectsOfType<BlockManager>())
    if (b->Pivot().name.rfind("Block:", 0) == 0 && !b->isImpervious) ++rackBlocks;
  // Ring names run from 0 to 31. Finding each of them, and no "Ring 32" afterwards, fixes both the
  // numbering and the count.
  for (int i = 0; i < 32; ++i) {
    GameObject* ring = h.scene().Find("Ring " + std::to_string(i));
    ASSERT_NE(ring, nullptr) << i;
    EXPECT_NE(ring->GetComponentInChildren<BlockManager>(), nullptr);
  }
  EXPECT_EQ(h.scene().Find("Ring 32"), nullptr);
  // Ring pivots are not named "Block:", so the loop above left them out and they are added here
  // once.
  EXPECT_EQ(gm.currentLevel->totalBlocksCount, rackBlocks + 32);
  // Evenly spread round an ellipse of 6 x 3.5 about the boss, inside the walls.
  h.StepSeconds(5);
  for (int i = 0; i < 32; ++i) {
    const Vec3 p = h.scene().Find("Ring " + std::to_string(i))->GetComponentInChildren<BlockManager>()->transform().position();
    EXPECT_LE(std::fabs(p.x), 6.01f);
    // Scales the position to the ellipse centred on (0, 9.25), where any point on it gives ex * ex
    // + ey * ey = 1. For example, (0, 12.75) gives ex = 0 and ey = 1.
    const float ex = p.x / 6, ey = (p.y - 9.25f) / 3.5f;
    EXPECT_NEAR(ex * ex + ey * ey, 1.0f, 0.02f) << i;
  }
}

TEST(KuiperBoss, PhasesStartRaisedOnlyTheFirstAwakeAndItLandsAfterNineteenSeconds) {
  PlayHarness h(Level("13-10"));
  h.Step();
  KuiperBoss* boss = h.scene().FindObjectOfType<KuiperBoss>();
  ASSERT_NE(boss, nullptr);
  const float rootY = boss->transform().position().y;
  // The first phase is already sliding at 2 units a second, so one frame has taken 2 / 120 off its
  // height of 38. The other two are asleep and must sit exactly at their starting heights.
  EXPECT_NEAR(boss->phase1->transform().position().y, rootY + 38 - 2.0f / 120.0f, 0.05f);
  EXPECT_NEAR(boss->phase2->transform().position().y, rootY + 31.5f, 1e-3f);
  EXPECT_NEAR(boss->phase3->transform().position().y, rootY + 18, 1e-3f);
  EXPECT_FALSE(boss->phase2->activeInHierarchy());
  EXPECT_FALSE(boss->phase3->activeInHierarchy());
  // The whole slide takes 38 / 2 = 19 s. After 18.8 s about 0.4 units remain; after 19.2 s the
  // phase must have stopped at exactly zero.
  h.StepSeconds(18.8f);
  EXPECT_GT(boss->phase1->transform().localPosition().y, 0);
  h.StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(boss->phase1->transform().localPosition().y, 0);
}

TEST(MercuryBoss, FirstFireballAfterTenSecondsThenEveryFiveRidingWithTheBoss) {
  PlayHarness h(Level("1-5"));
  h.Step();
  MercuryBoss* boss = h.scene().FindObjectOfType<MercuryBoss>();
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(boss->fireballPrefab.IsValid());
  // Fireballs are attached to the boss as children, so the child count tells how many are riding
  // with it.
  auto count = [&] { return static_cast<int>(boss->transform().childCount()) - 1; };  // its halo stays
  h.StepSeconds(9.9f);
  EXPECT_EQ(count(), 0);
  h.StepSeconds(0.2f);
  EXPECT_EQ(count(), 1);
  // The newest child is the last one, so its name shows that it was made from the fireball prefab.
  EXPECT_EQ(boss->transform().GetChild(boss->transform().childCount() - 1)->gameObject().name, boss->fireballPrefab.name);
  h.StepSeconds(5);
  // Only a minimum is asked for, because the first fireball may be gone by the time the second
  // appears.
  EXPECT_GE(count(), 1);
  // About 15.1 s have passed. The timer went back to 5 at the 15 s shot and has since run for 0.1
  // s.
  EXPECT_NEAR(boss->fireballTimer, 5 - 0.1f, 0.05f);
}

TEST(BossGun, APhaseSlidingInFromAboveHoldsItsFireUntilItsGunsAreInTheField) {
  PlayHarness::Options o = Level("13-10");
  o.autoplay = true;
  PlayHarness h(o);
  h.Step();
  GameManager& gm = h.controller();
  std::vector<BossGun*> guns = h.scene().FindObjectsOfType<BossGun>();
  ASSERT_FALSE(guns.empty());
  bool shotWhileAbove = false, shotInView = false;
  // The first phase needs 19 s to slide down, so 26 s leaves about seven for its guns to fire in
  // view.
  for (int frame = 0; frame < 26 * 120; ++frame) {
    h.Step();
    // One active gun at or below the top of the field is enough to clear this, so a shot counts as
    // out of sight only while no active gun has come into view.
    bool allAbove = true;
    for (BossGun* g : guns)
      if (g->gameObject().activeInHierarchy() && g->transform().position().y <= gm.fieldMaximumY) allAbove = false;
    const bool anyShot = !h.scene().FindObjectsOfType<BossLaser>().empty();
    if (anyShot && allAbove) shotWhileAbove = true;
    if (anyShot && !allAbove) shotInView = true;
  }
  EXPECT_FALSE(shotWhileAbove) << "a shot from out of sight";
  EXPECT_TRUE(shotInView) << "the wall's guns fire once it is down";
}
