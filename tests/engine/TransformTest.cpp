/*
 * Checks how a child's world place, rotation and scale come out of its own local values and those
 * of its parent, and what reparenting does to them. The fixture gives each test a fresh scene with
 * one parent and one child. Results are compared within a small tolerance, since they pass through
 * rotations in floating point.
 */
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public testing::Test {
 protected:
  // Members are initialised in the order they are declared: the scene must come first and the
  // parent before the child, whose initialiser takes its address.
  Scene scene;
  Transform& parent = scene.CreateGameObject("parent").transform();
  Transform& child = scene.CreateGameObject("child", &parent).transform();
};

TEST_F(TransformTest, WorldFollowsTheParentsTranslationRotationAndScale) {
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({1, 0, 0});
  // Rotating +x by 90 degrees about z gives +y in this engine's convention.
  Vec3 expected = Vec3{10, 0, 0} + Quat::Euler(0, 0, 90).Rotate({2, 0, 0});
  // The child's local 1 is scaled to 2, turned to (0, 2, 0) and moved by the parent, giving (10,
  // 2, 0).
  ExpectNear(child.position(), expected);
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(child.TransformPoint({0, 0, 0}), expected);

  child.SetPosition({3, 4, 5});
  ExpectNear(child.position(), {3, 4, 5});
  Quat r = Quat::Euler(10, 20, 30);
  child.SetRotation(r);
  // Comparing a rotated vector avoids a false difference, as a quaternion and its negative are the
  // same rotation.
  Vec3 v = child.rotation().Rotate({1, 2, 3});
  ExpectNear(v, r.Rotate({1, 2, 3}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalOneAsAsked) {
  parent.SetLocalPosition({5, 5, 0});
  parent.SetLocalScale({2, 2, 2});  // uniform: a rotated non-uniform parent would shear
  parent.SetLocalEulerAngles({0, 0, 30});
  Transform& other = scene.CreateGameObject("other").transform();
  other.SetLocalPosition({1, 2, 3});
  other.SetLocalScale({4, 4, 4});
  Vec3 worldBefore = other.position();
  other.SetParent(&parent);
  EXPECT_EQ(other.parent(), &parent);
  EXPECT_EQ(parent.childCount(), 2u);
  ExpectNear(other.position(), worldBefore);
  ExpectNear(other.lossyScale(), {4, 4, 4});
  EXPECT_EQ(parent.Find("other"), &other);

  other.SetParent(nullptr, false);
  EXPECT_EQ(parent.childCount(), 1u);
  EXPECT_EQ(parent.Find("other"), nullptr);
  // Passing false keeps the local values, and without a parent these are the world values.
  ExpectNear(other.position(), other.localPosition());
}

TEST_F(TransformTest, VersionMovesWhenItOrAnAncestorChanges) {
  uint64_t p0 = parent.version(), c0 = child.version();
  child.SetLocalPosition(child.localPosition());  // no change, no bump
  EXPECT_EQ(child.version(), c0);
  parent.Translate({1, 0, 0});
  EXPECT_NE(parent.version(), p0);
  EXPECT_NE(child.version(), c0);
  uint64_t p1 = parent.version();
  child.SetLocalScale({3, 3, 3});
  EXPECT_EQ(parent.version(), p1) << "a child's change leaves its parent alone";
}

TEST_F(TransformTest, ActiveInHierarchyFollowsTheNewParent) {
  GameObject& off = scene.CreateGameObject("off");
  off.SetActive(false);
  child.SetParent(&off.transform());
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  child.SetParent(&parent);
  EXPECT_TRUE(child.gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace engine
