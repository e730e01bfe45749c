#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Writes down every contact callback as "self>other:Kind".
struct ContactLog : Component {
  std::vector<std::string>* out = nullptr;
  void Note(Collider& other, const char* kind) {
    out->push_back(gameObject().name + ">" + other.gameObject().name + ":" + kind);
  }
  void OnTriggerEnter(Collider& o) override { Note(o, "Enter"); }
  void OnTriggerStay(Collider& o) override { Note(o, "Stay"); }
  void OnTriggerExit(Collider& o) override { Note(o, "Exit"); }
};

using Strings = std::vector<std::string>;

class PhysicsTest : public testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  template <class C>
  C& Add(const std::string& name, Vec2 pos, bool movable) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().SetLocalPosition(Vec3(pos, 0));
    C& c = o.AddComponent<C>();
    c.movable = movable;
    o.AddComponent<ContactLog>().out = &log;
    return c;
  }
  Strings Step() {
    log.clear();
    scene.FixedStep();
    Strings s = log;
    std::sort(s.begin(), s.end());
    return s;
  }
  Scene scene;
  Strings log;
};

TEST_F(PhysicsTest, EnterStayExitReachBothSides) {
  auto& ball = Add<CircleCollider>("ball", {-3, 0}, true);
  Add<BoxCollider>("block", {0, 0}, false);
  EXPECT_TRUE(Step().empty());
  ball.transform().SetLocalPosition({-0.8f, 0, 0});  // 0.5 + 0.5 reach, 0.8 apart
  EXPECT_EQ(Step(), (Strings{"ball>block:Enter", "block>ball:Enter"}));
  EXPECT_EQ(scene.physics().contactCount(), 1u);
  EXPECT_EQ(Step(), (Strings{"ball>block:Stay", "block>ball:Stay"}));
  ball.transform().SetLocalPosition({3, 0, 0});
  EXPECT_EQ(Step(), (Strings{"ball>block:Exit", "block>ball:Exit"}));
  EXPECT_TRUE(Step().empty());
  EXPECT_EQ(scene.physics().contactCount(), 0u);
}

TEST_F(PhysicsTest, OnlyPairsWithAMovableSideAreConsidered) {
  Add<BoxCollider>("a", {0, 0}, false);
  Add<BoxCollider>("b", {0.5f, 0}, false);
  EXPECT_TRUE(Step().empty()) << "two still blocks never report";
  Add<CircleCollider>("m1", {0.2f, 0}, true);
  Add<CircleCollider>("m2", {0.3f, 0}, true);
  EXPECT_EQ(Step(), (Strings{"a>m1:Enter", "a>m2:Enter", "b>m1:Enter", "b>m2:Enter", "m1>a:Enter", "m1>b:Enter",
                             "m1>m2:Enter", "m2>a:Enter", "m2>b:Enter", "m2>m1:Enter"}));
}

TEST_F(PhysicsTest, StillColliderThatMovesIsSeenWhereItIsNow) {
  Add<CircleCollider>("ball", {5, 5}, true);
  auto& block = Add<BoxCollider>("block", {0, 0}, false);
  EXPECT_TRUE(Step().empty());
  block.transform().SetLocalPosition({5, 5.5f, 0});
  EXPECT_EQ(Step(), (Strings{"ball>block:Enter", "block>ball:Enter"}));
  block.gameObject().SetActive(false);
  Strings s = Step();
  EXPECT_EQ(s, (Strings{"ball>block:Exit"})) << "the inactive side hears nothing, the other is told";
  block.gameObject().SetActive(true);
  EXPECT_EQ(Step(), (Strings{"ball>block:Enter", "block>ball:Enter"}));
}

// A still block carried by a mover moves every step: it is still met wherever it is, and
// the rest of the rack's grid is not built again each step for it.
TEST_F(PhysicsTest, StillColliderMovedEveryStepIsMetWithoutRebuildingTheGrid) {
  for (int i = 0; i < 20; ++i) Add<BoxCollider>("rack" + std::to_string(i), {static_cast<float>(i) * 1.5f, 10}, false);
  auto& carried = Add<BoxCollider>("carried", {-6, 0}, false);
  Add<CircleCollider>("ball", {0, 0}, true);
  Step();
  const uint64_t builds = scene.physics().stillGridBuilds();
  Strings met;
  for (int s = 1; s <= 80; ++s) {
    carried.transform().SetLocalPosition({-6.05f + 0.1f * static_cast<float>(s), 0, 0});
    for (auto& e : Step())
      if (e == "ball>carried:Enter") met.push_back(std::to_string(s));
  }
  // Reach 0.5 + 0.5: they meet once the block is within 1 of the ball (x = -0.95 at step 51).
  EXPECT_EQ(met, (Strings{"51"}));
  EXPECT_LE(scene.physics().stillGridBuilds() - builds, 1u);
  // Once it keeps still it goes back into the grid and is found there.
  carried.transform().SetLocalPosition({0.6f, 0, 0});
  for (int s = 0; s < 40; ++s) Step();
  EXPECT_GT(scene.physics().stillGridBuilds() - builds, 0u);
  EXPECT_EQ(scene.physics().contactCount(), 1u);
}

TEST_F(PhysicsTest, StillColliderResizedWithoutMovingIsSeenAtItsNewSize) {
  Add<CircleCollider>("ball", {2, 0}, true);
  auto& block = Add<BoxCollider>("block", {0, 0}, false);
  EXPECT_TRUE(Step().empty());
  block.size = {4, 1};  // now reaches x = 2
  EXPECT_EQ(Step(), (Strings{"ball>block:Enter", "block>ball:Enter"}));
}

TEST_F(PhysicsTest, ColliderLargerThanManyCellsIsFoundAlongItsWholeLength) {
  // A wall 200 cells long; the ball touches its far end.
  auto& wall = Add<BoxCollider>("wall", {0, 0}, false);
  wall.size = {200, 1};
  Add<CircleCollider>("ball", {99.6f, 0}, true);
  EXPECT_EQ(Step(), (Strings{"ball>wall:Enter", "wall>ball:Enter"}));
  // And the other way round: a long moving beam over a small still block.
  auto& beam = Add<BoxCollider>("beam", {0, 10}, true);
  beam.size = {200, 0.2f};
  Add<BoxCollider>("target", {99, 10}, false);
  Strings s = Step();
  EXPECT_NE(std::find(s.begin(), s.end(), "beam>target:Enter"), s.end());
}

TEST_F(PhysicsTest, OverlapFollowsShapeAndScale) {
  struct Case {
    const char* what;
    Vec2 a, b;
    bool aCircle, bCircle;
    float scaleB;
    bool overlaps;
  };
  const Case cases[] = {
      {"circles just apart", {0, 0}, {1.01f, 0}, true, true, 1, false},
      {"circles overlapping", {0, 0}, {0.99f, 0}, true, true, 1, true},
      {"circle off the box corner", {0.9f, 0.9f}, {0, 0}, true, false, 1, false},
      {"circle into the box corner", {0.8f, 0.8f}, {0, 0}, true, false, 1, true},
      {"box beside box", {0, 0}, {1.0f, 0}, false, false, 1, false},
      {"box into box", {0, 0}, {0.99f, 0}, false, false, 1, true},
      {"scaled circle reaches", {0, 0}, {2.4f, 0}, true, true, 4, true},
      {"box then circle", {0, 0}, {0, 0.99f}, false, true, 1, true},
  };
  for (const Case& c : cases) {
    Scene s;
    auto make = [&s](Vec2 p, bool circle, float scale) -> Collider& {
      GameObject& o = s.CreateGameObject("o");
      o.transform().SetLocalPosition(Vec3(p, 0));
      o.transform().SetLocalScale({scale, scale, 1});
      if (circle) return o.AddComponent<CircleCollider>();
      return o.AddComponent<BoxCollider>();
    };
    Collider& a = make(c.a, c.aCircle, 1);
    Collider& b = make(c.b, c.bCircle, c.scaleB);
    EXPECT_EQ(Physics::Overlap(a, b), c.overlaps) << c.what;
    EXPECT_EQ(Physics::Overlap(b, a), c.overlaps) << c.what << " (swapped)";
  }
}

TEST_F(PhysicsTest, IgnoredLayersNeverMeet) {
  auto& ball = Add<CircleCollider>("ball", {0, 0}, true);
  auto& block = Add<BoxCollider>("block", {0, 0}, false);
  ball.gameObject().layer = 3;
  block.gameObject().layer = 5;
  scene.physics().IgnoreLayerCollision(5, 3);
  EXPECT_TRUE(scene.physics().GetIgnoreLayerCollision(3, 5));
  EXPECT_TRUE(Step().empty());
  scene.physics().IgnoreLayerCollision(3, 5, false);
  EXPECT_EQ(Step().size(), 2u);
  EXPECT_FALSE(scene.physics().GetIgnoreLayerCollision(40, 3)) << "out-of-range layers are never ignored";
}

TEST_F(PhysicsTest, DestroyedColliderEndsItsContactsQuietly) {
  Add<CircleCollider>("ball", {0, 0}, true);
  auto& block = Add<BoxCollider>("block", {0, 0}, false);
  EXPECT_EQ(Step().size(), 2u);
  scene.Destroy(block.gameObject());
  EXPECT_TRUE(Step().empty());
  scene.EndOfFrame();
  EXPECT_TRUE(Step().empty());
  EXPECT_EQ(scene.physics().contactCount(), 0u);
}

TEST_F(PhysicsTest, OverlapCircleFindsCollidersInReach) {
  Add<BoxCollider>("near", {1, 0}, false);
  Add<CircleCollider>("far", {5, 0}, true);
  auto hits = scene.physics().OverlapCircle(scene, {0, 0}, 0.6f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->gameObject().name, "near");
}

}  // namespace
}  // namespace engine
