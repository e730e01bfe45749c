/*
 * Checks how a block answers balls, bombs and aliens: which way a ball bounces, how the block
 * wears and breaks, what is paid, and how a ghost block returns. Each test builds a small scene by
 * hand and passes contacts straight to the block, with neither physics nor scene updates running.
 * Outcomes are read from the ball, the block, the manager's score and counters, and the level's
 * count of remaining blocks. The current profile is shared between tests, so each scene discards
 * it on the way in and out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "persistence/Profile.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "pieces/BlockRegenerator.h"
#include "play/GameManager.h"
#include "support/TempDataFolder.h"

namespace {

// Holds one manager and one level, linked by hand because the scene is never started. `data` is
// declared first so that the temporary folder is destroyed last, after everything that may use it.
struct BlockScene {
  testing_support::TempDataFolder data;
  std::unique_ptr<engine::Scene> scene;
  GameManager* gm = nullptr;
  GameLevel* level = nullptr;
  // Indexed by hits left minus one: entry 0 is the look with one hit to go.
  std::vector<std::shared_ptr<engine::Material>> looks{engine::Material::Create("1 left", {}),
                                                       engine::Material::Create("2 left", {})};

  BlockScene() {
    engine::Log::SetEcho(false);
    // Must come before the manager is created, so that no profile from an earlier test reaches it.
    Profile::DiscardCurrentForTests();
    scene = std::make_unique<engine::Scene>();
    gm = &scene->CreateGameObject("GameManager").AddComponent<GameManager>();
    level = &scene->CreateGameObject("Level").AddComponent<GameLevel>();
    gm->currentLevel = level;
  }
  ~BlockScene() {
    // The scene goes first, so its objects are torn down before the profile is discarded.
    scene.reset();
    Profile::DiscardCurrentForTests();
  }
  // Builds a pivot with a body under it, both at the origin, and wires the fields by hand. Call it
  // again for a further block in the same scene.
  BlockManager& Block(int hits = 1, bool impervious = false, bool needsCharge = false) {
    engine::GameObject& pivot = scene->CreateGameObject("Block:0,0");
    engine::GameObject& body = scene->CreateGameObject("Body", &pivot.transform());
    auto& r = body.AddComponent<engine::MeshRenderer>();
    r.material = engine::Material::Create("whole", {});
    body.AddComponent<engine::BoxCollider>();
    auto& b = body.AddComponent<BlockManager>();
    b.numHits = hits;
    b.isImpervious = impervious;
    b.needsCharge = needsCharge;
    b.hitMaterials = looks;
    b.meshRenderer = &r;
    b.gameManager = gm;
    // Impervious blocks stay out of the count, so breaking one must not lower it either.
    if (!impervious) ++level->remainBlocksCount;
    return b;
  }
  // A ball at `offset` from the block moving along `direction`.
  BallManager& Ball(engine::Vec3 offset, engine::Vec3 direction) {
    engine::GameObject& o = scene->CreateGameObject("Ball");
    o.transform().SetPosition(offset);
    o.AddComponent<engine::CircleCollider>().movable = true;
    auto& ball = o.AddComponent<BallManager>();
    ball.direction = direction;
    return ball;
  }
  // One call is one contact. Nothing here detects overlap, so a ball touches a block only when a
  // test says so.
  static void Touch(BlockManager& b, BallManager& ball) {
    b.OnTriggerEnter(*ball.gameObject().GetComponent<engine::Collider>());
  }
};

TEST(BlockManager, BallBouncesOnlyOffTheFaceItMovesInto) {
  BlockScene s;
  // Five hits outlast the three touches below, so the block stands throughout.
  BlockManager& b = s.Block(5);
  // The offset is larger in y (0.4 against 0.05), so the ball meets the lower face, and moving up
  // it is thrown back.
  BallManager& up = s.Ball({0.05f, -0.4f, 0}, {0, 1, 0});
  BlockScene::Touch(b, up);
  EXPECT_EQ(up.direction, engine::Vec3(0, -1, 0));
  EXPECT_EQ(up.consecutiveNonPaddleHits, 1);
  // Same place, but moving away: it neither turns nor counts a bounce.
  BallManager& leaving = s.Ball({0.05f, -0.4f, 0}, {0, -1, 0});
  BlockScene::Touch(b, leaving);
  EXPECT_EQ(leaving.direction, engine::Vec3(0, -1, 0));
  EXPECT_EQ(leaving.consecutiveNonPaddleHits, 0);
  BallManager& corner = s.Ball({0.3f, 0.3f, 0}, {-0.6f, -0.8f, 0});
  BlockScene::Touch(b, corner);  // a tie takes the x face
  EXPECT_FLOAT_EQ(corner.direction.x, 0.6f);
  EXPECT_FLOAT_EQ(corner.direction.y, -0.8f);
}

TEST(BlockManager, WearShowsTheLookOfTheHitsLeftThenBreaks) {
  // With damage 1 the hits left go 3, 2, 1, broken; with damage 2 they go 3, 1, broken, so the "2
  // left" look is skipped and the overshoot still breaks the block. Each round has a new scene, so
  // score and count start afresh.
  for (int damage : {1, 2}) {
    SCOPED_TRACE(damage);
    BlockScene s;
    s.gm->hitDamage = damage;
    BlockManager& b = s.Block(3);
    std::vector<std::string> seen;
    for (int i = 0; i < 3 && !b.isDestroyed; ++i) {
      BlockScene::Touch(b, s.Ball({0, -0.4f, 0}, {0, 1, 0}));
      // The look is noted only while the block stands, so the breaking touch adds none.
      if (!b.isDestroyed) seen.push_back(b.meshRenderer->material->name);
    }
    EXPECT_TRUE(b.isDestroyed);
    const std::vector<std::string> expected =
        damage == 1 ? std::vector<std::string>{"2 left", "1 left"} : std::vector<std::string>{"1 left"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(s.level->remainBlocksCount, 0);
    EXPECT_GT(s.gm->score, 0);
    EXPECT_TRUE(s.gm->lastBlockByPlayer);
  }
}

TEST(BlockManager, ImperviousBlocksGoOnlyToMegaBallsAndBombs) {
  BlockScene s;
  BlockManager& gold = s.Block(1, true);
  BallManager& normal = s.Ball({0, -0.4f, 0}, {0, 1, 0});
  BlockScene::Touch(gold, normal);
  EXPECT_FALSE(gold.isDestroyed);
  EXPECT_EQ(normal.direction.y, -1.0f);
  BallManager& mega = s.Ball({0, -0.4f, 0}, {0, 1, 0});
  mega.isMega = true;
  BlockScene::Touch(gold, mega);
  EXPECT_TRUE(gold.isDestroyed);
  EXPECT_EQ(mega.direction.y, 1.0f);  // straight through
  EXPECT_EQ(mega.consecutiveBlocksDestroyed, 1);
  // The first block in a row pays the first entry of the score table.
  EXPECT_EQ(s.gm->score, BlockManager::scores[0]);
  EXPECT_EQ(s.level->remainBlocksCount, 0);  // never counted
  BlockManager& other = s.Block(1, true);
  other.OnBombContact({1, 0, 0});
  EXPECT_TRUE(other.isDestroyed);
  // One, not two: the block broken by the mega ball isn't counted as a bomb's.
  EXPECT_EQ(s.gm->bombDestroyCount, 1);
}

TEST(BlockManager, ChargedBlocksNeedAChargedBall) {
  BlockScene s;
  BlockManager& b = s.Block(1, false, true);
  // An ordinary ball leaves the block standing even though it has only one hit.
  BallManager& plain = s.Ball({0, -0.4f, 0}, {0, 1, 0});
  BlockScene::Touch(b, plain);
  EXPECT_FALSE(b.isDestroyed);
  BallManager& mega = s.Ball({0, -0.4f, 0}, {0, 1, 0});
  mega.isMega = true;
  BlockScene::Touch(b, mega);
  EXPECT_TRUE(b.isDestroyed);
  EXPECT_EQ(mega.direction.y, -1.0f);  // a mega ball bounces off a charged block
  BlockManager& c = s.Block(1, false, true);
  BallManager& charged = s.Ball({0, -0.4f, 0}, {0, 1, 0});
  charged.hasCharge = true;
  BlockScene::Touch(c, charged);
  EXPECT_TRUE(c.isDestroyed);
  // Breaking the block spends the charge, so the next charged block needs a new one.
  EXPECT_FALSE(charged.hasCharge);
}

TEST(BlockManager, AlienTakesTheBlockWithoutPay) {
  BlockScene s;
  BlockManager& b = s.Block();
  // The block leaves the level's count, so the level can still be finished, but it brings no
  // score, isn't collected and marks the level as imperfect.
  b.AlienDestroyBlock();
  EXPECT_TRUE(b.isDestroyed);
  EXPECT_EQ(s.gm->score, 0);
  EXPECT_EQ(s.gm->collectedBlockCount, 0);
  EXPECT_TRUE(s.gm->hasImperfectLevel);
  EXPECT_FALSE(s.gm->lastBlockByPlayer);
  EXPECT_EQ(s.level->remainBlocksCount, 0);
}

TEST(BlockManager, GhostVanishesForTenSecondsAndFadesBack) {
  BlockScene s;
  // Marked impervious, yet an ordinary ball takes it down, because `isRegenerating` is set below.
  BlockManager& b = s.Block(1, true);
  auto& g = b.gameObject().AddComponent<BlockRegenerator>();
  b.isRegenerating = true;
  b.regenerator = &g;
  // Called by hand, as the scene isn't running to do it.
  g.Start();
  BlockScene::Touch(b, s.Ball({0, -0.4f, 0}, {0, 1, 0}));
  EXPECT_TRUE(g.IsDown());
  // Runs the regenerator in frames of 0.01 s, starting each frame before the update that reads its
  // time. Adding 0.5 rounds the frame count, so a product just under a whole number doesn't lose a
  // frame.
  auto advance = [&g](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) {
      engine::Time::BeginFrame(0.01f, 0);
      g.Update();
    }
  };
  // The times add up: hidden at 8.5 s, partly faded in but still down at 9.5 s, and fully back at
  // 10.1 s.
  advance(8.5f);
  EXPECT_FALSE(b.meshRenderer->enabled());
  advance(1.0f);
  EXPECT_TRUE(b.meshRenderer->enabled());
  EXPECT_GT(b.meshRenderer->colorOverride()->a, 0.0f);
  EXPECT_LT(b.meshRenderer->colorOverride()->a, 1.0f);
  EXPECT_TRUE(g.IsDown());
  advance(0.6f);
  EXPECT_FALSE(g.IsDown());
  EXPECT_EQ(b.meshRenderer->colorOverride()->a, 1.0f);
  // Going down is not being destroyed: the block was only out of play for a while.
  EXPECT_FALSE(b.isDestroyed);
}

}  // namespace
