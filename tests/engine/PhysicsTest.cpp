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

// A still block tells the physics when it moves, itself or carried by its parent: it is
// met at its new place at once, not at its old one, and again once it has settled back
// into the still grid.
TEST_F(PhysicsTest, StillColliderMovedAfterSettlingIsFoundAtItsNewPlace) {
  GameObject& rig = scene.CreateGameObject("rig");
  auto& block = Add<BoxCollider>("block", {0, 0}, false);
  auto& carried = Add<BoxCollider>("carried", {0, 20}, false);
  carried.transform().SetParent(&rig.transform(), false);
  Add<CircleCollider>("old", {0, 0.9f}, true);
  Add<CircleCollider>("new", {10, 0.9f}, true);
  Add<CircleCollider>("oldUp", {0, 20.9f}, true);
  Add<CircleCollider>("newUp", {10, 20.9f}, true);
  EXPECT_EQ(Step(), (Strings{"block>old:Enter", "carried>oldUp:Enter", "old>block:Enter", "oldUp>carried:Enter"}));
  for (int s = 0; s < 40; ++s) Step();
  ASSERT_EQ(scene.physics().stillCount(), 2u);
  ASSERT_EQ(scene.physics().driftingCount(), 0u);
  block.transform().SetLocalPosition({10, 0, 0});
  rig.transform().SetLocalPosition({10, 0, 0});
  EXPECT_EQ(Step(), (Strings{"block>new:Enter", "block>old:Exit", "carried>newUp:Enter", "carried>oldUp:Exit", "new>block:Enter",
                             "newUp>carried:Enter", "old>block:Exit", "oldUp>carried:Exit"}));
  EXPECT_EQ(scene.physics().driftingCount(), 2u);
  for (int s = 0; s < 40; ++s) Step();
  EXPECT_EQ(scene.physics().stillCount(), 2u) << "both settled back into the grid";
  EXPECT_EQ(scene.physics().driftingCount(), 0u);
  EXPECT_EQ(Step(), (Strings{"block>new:Stay", "carried>newUp:Stay", "new>block:Stay", "newUp>carried:Stay"}));
}

// A still collider destroyed (with its object, or on its own) leaves the grid: nothing
// meets it any more, and what is put where it stood is met there.
TEST_F(PhysicsTest, DestroyedStillColliderIsGoneFromTheGrid) {
  auto& a = Add<BoxCollider>("a", {0, 0}, false);
  auto& b = Add<BoxCollider>("b", {3, 0}, false);
  GameObject& bObject = b.gameObject();
  Add<BoxCollider>("c", {6, 0}, false);
  Add<CircleCollider>("ballA", {0, 0.9f}, true);
  Add<CircleCollider>("ballB", {3, 0.9f}, true);
  EXPECT_EQ(Step().size(), 4u);
  ASSERT_EQ(scene.physics().stillCount(), 3u);
  scene.Destroy(a.gameObject());
  scene.Destroy(b);  // the collider only: its object lives on
  EXPECT_TRUE(Step().empty()) << "contacts of what is being destroyed end quietly";
  scene.EndOfFrame();
  EXPECT_EQ(scene.physics().stillCount(), 1u);
  EXPECT_TRUE(Step().empty());
  Add<BoxCollider>("a2", {0, 0.2f}, false);
  bObject.AddComponent<BoxCollider>();
  EXPECT_EQ(Step(), (Strings{"a2>ballA:Enter", "b>ballB:Enter", "ballA>a2:Enter", "ballB>b:Enter"}));
  EXPECT_EQ(scene.physics().stillCount(), 3u);
}

// Switched off, a still collider is out of the grid; switched on again it is met where it
// stands then, also when it moved while it was off.
TEST_F(PhysicsTest, StillColliderDisabledAndEnabledAgainIsMetWhereItStands) {
  auto& block = Add<BoxCollider>("block", {0, 0}, false);
  Add<CircleCollider>("here", {0, 0.9f}, true);
  Add<CircleCollider>("there", {5, 0.9f}, true);
  for (int s = 0; s < 40; ++s) Step();
  block.SetEnabled(false);
  EXPECT_EQ(Step(), (Strings{"block>here:Exit", "here>block:Exit"}));
  EXPECT_EQ(scene.physics().stillCount(), 0u);
  EXPECT_TRUE(Step().empty());
  block.SetEnabled(true);
  EXPECT_EQ(Step(), (Strings{"block>here:Enter", "here>block:Enter"}));
  EXPECT_EQ(scene.physics().stillCount(), 1u);
  block.gameObject().SetActive(false);
  block.transform().SetLocalPosition({5, 0, 0});
  Strings off = Step();
  EXPECT_EQ(off, (Strings{"here>block:Exit"}));
  block.gameObject().SetActive(true);
  EXPECT_EQ(Step(), (Strings{"block>there:Enter", "there>block:Enter"}));
  // Off and on again within one frame: nothing ends, nothing starts.
  block.SetEnabled(false);
  block.SetEnabled(true);
  EXPECT_EQ(Step(), (Strings{"block>there:Stay", "there>block:Stay"}));
}

// `movable` set on a live collider: a still block made a mover meets the still blocks it
// overlaps, and a mover made still no longer does.
TEST_F(PhysicsTest, ColliderMadeMovableOrStillChangesWhatItMeets) {
  auto& a = Add<BoxCollider>("a", {0, 0}, false);
  Add<BoxCollider>("b", {0.5f, 0}, false);
  EXPECT_TRUE(Step().empty());
  a.movable = true;
  EXPECT_EQ(Step(), (Strings{"a>b:Enter", "b>a:Enter"}));
  a.movable = false;
  EXPECT_EQ(Step(), (Strings{"a>b:Exit", "b>a:Exit"}));
  a.transform().SetLocalPosition({0.2f, 0, 0});  // a still block moving never meets another
  EXPECT_TRUE(Step().empty());
}

TEST_F(PhysicsTest, StillColliderResizedWithoutMovingIsSeenAtItsNewSize) {
  Add<CircleCollider>("ball", {2, 0}, true);
  auto& block = Add<BoxCollider>("block", {0, 0}, false);
  EXPECT_TRUE(Step().empty());
  block.size = {4, 1};  // now reaches x = 2
  EXPECT_EQ(Step(), (Strings{"ball>block:Enter", "block>ball:Enter"}));
}

// Where a collider stands is worked out once and kept: every change that moves or resizes
// it (its parent, its own transform, its shape's fields) must be seen at once.
TEST_F(PhysicsTest, WorldPlacementFollowsEveryChangeOfTransformAndShape) {
  GameObject& rig = scene.CreateGameObject("rig");
  GameObject& o = scene.CreateGameObject("o", &rig.transform());
  auto& box = o.AddComponent<BoxCollider>();
  auto& circle = o.AddComponent<CircleCollider>();
  auto expect = [&](Rect b, Rect c, const char* what) {
    EXPECT_EQ(box.WorldBounds(), b) << what;
    EXPECT_EQ(circle.WorldBounds(), c) << what;
  };
  expect({-0.5f, -0.5f, 1, 1}, {-0.5f, -0.5f, 1, 1}, "at rest");
  rig.transform().SetLocalPosition({2, 0, 0});
  expect({1.5f, -0.5f, 1, 1}, {1.5f, -0.5f, 1, 1}, "the parent moved");
  rig.transform().SetLocalScale({2, 1, 1});
  expect({1, -0.5f, 2, 1}, {1, -1, 2, 2}, "the parent grew");
  o.transform().SetLocalPosition({1, 1, 0});
  expect({3, 0.5f, 2, 1}, {3, 0, 2, 2}, "it moved itself");
  box.size = {2, 2};
  circle.radius = 1;
  expect({2, 0, 4, 2}, {2, -1, 4, 4}, "its shape grew");
  box.center = circle.center = {0, 1};
  expect({2, 1, 4, 2}, {2, 0, 4, 4}, "its centre moved");
  EXPECT_EQ(circle.WorldRadius(), 2.0f);
  EXPECT_EQ(box.WorldHalfSize(), (Vec2{2, 1}));
  // A mover resized in place meets what its new size reaches.
  circle.movable = true;
  Add<BoxCollider>("block", {8, 1}, false);
  EXPECT_TRUE(Step().empty());
  circle.radius = 2;  // now reaches x = 8
  EXPECT_EQ(Step(), (Strings{"block>o:Enter"}));
}

// A rack moved as a whole makes every block a mover: movers meet each other wherever they
// stand, in a row, stacked, far apart, as a point inside another, exactly when they overlap.
TEST_F(PhysicsTest, MoversMeetEachOtherExactlyWhereTheyOverlap) {
  std::vector<Collider*> movers;
  for (int i = 0; i < 24; ++i) {  // a row of blocks 0.9 apart (each 1 wide) over a second row
    const float x = static_cast<float>(i % 12) * 0.9f - 5, y = i < 12 ? 0.0f : 0.95f;
    movers.push_back(&Add<BoxCollider>("block" + std::to_string(i), {x, y}, true));
  }
  movers.push_back(&Add<CircleCollider>("far", {40, 40}, true));
  auto& point = Add<CircleCollider>("point", {-4.5f, 0.2f}, true);
  point.radius = 0;
  movers.push_back(&point);
  auto& wide = Add<BoxCollider>("wide", {0, -0.7f}, true);
  wide.size = {30, 0.5f};
  movers.push_back(&wide);
  Strings expected;
  for (Collider* a : movers)
    for (Collider* b : movers)
      if (a != b && Physics::Overlap(*a, *b)) expected.push_back(a->gameObject().name + ">" + b->gameObject().name + ":Enter");
  std::sort(expected.begin(), expected.end());
  ASSERT_GT(expected.size(), 60u);
  EXPECT_EQ(Step(), expected);
}

// A mover that keeps still is met by what comes, grows, shrinks or goes around it.
TEST_F(PhysicsTest, AMoverStandingStillMeetsWhatComesAndGoesAroundIt) {
  Add<CircleCollider>("ball", {0, 0}, true);
  for (int i = 0; i < 6; ++i) Add<BoxCollider>("rack" + std::to_string(i), {static_cast<float>(i) * 1.5f + 3, 5}, false);
  EXPECT_TRUE(Step().empty());
  auto& block = Add<BoxCollider>("block", {0, 0.9f}, false);  // a new block reaching it
  EXPECT_EQ(Step(), (Strings{"ball>block:Enter", "block>ball:Enter"}));
  block.size = {1, 0.5f};  // shrinks away in place
  EXPECT_EQ(Step(), (Strings{"ball>block:Exit", "block>ball:Exit"}));
  block.size = {1, 1};
  EXPECT_EQ(Step(), (Strings{"ball>block:Enter", "block>ball:Enter"}));
  block.SetEnabled(false);  // the collider only: the object still hears the contact end
  EXPECT_EQ(Step(), (Strings{"ball>block:Exit", "block>ball:Exit"}));
  block.SetEnabled(true);
  EXPECT_EQ(Step(), (Strings{"ball>block:Enter", "block>ball:Enter"}));
  scene.Destroy(block.gameObject());
  scene.EndOfFrame();
  EXPECT_TRUE(Step().empty());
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

// Still blocks far apart (a grid of cells between them would be too large to hold) and
// a ball on the edge of the still grid are met all the same, and a ball leaving past the
// grid's edge ends its contact.
TEST_F(PhysicsTest, StillCollidersSpreadFarApartAreMetWhereverTheyStand) {
  Add<BoxCollider>("west", {-3000, 0}, false);
  Add<BoxCollider>("east", {3000, 3000}, false);
  Add<BoxCollider>("middle", {0, 0}, false);
  auto& a = Add<CircleCollider>("a", {-3000.6f, 0}, true);
  Add<CircleCollider>("b", {3000, 3000.7f}, true);
  EXPECT_EQ(Step(), (Strings{"a>west:Enter", "b>east:Enter", "east>b:Enter", "west>a:Enter"}));
  a.transform().SetLocalPosition({-3002, 0, 0});
  EXPECT_EQ(Step(), (Strings{"a>west:Exit", "b>east:Stay", "east>b:Stay", "west>a:Exit"}));
}

TEST_F(PhysicsTest, ABallAtTheEdgeOfTheStillGridMeetsTheOuterBlocks) {
  for (int i = 0; i < 4; ++i) Add<BoxCollider>("block" + std::to_string(i), {static_cast<float>(i) * 1.5f, 0}, false);
  auto& ball = Add<CircleCollider>("ball", {-0.9f, 0}, true);
  EXPECT_EQ(Step(), (Strings{"ball>block0:Enter", "block0>ball:Enter"}));
  ball.transform().SetLocalPosition({5.3f, 0.3f, 0});
  EXPECT_EQ(Step(), (Strings{"ball>block0:Exit", "ball>block3:Enter", "block0>ball:Exit", "block3>ball:Enter"}));
  ball.transform().SetLocalPosition({40, 40, 0});
  EXPECT_EQ(Step(), (Strings{"ball>block3:Exit", "block3>ball:Exit"}));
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
