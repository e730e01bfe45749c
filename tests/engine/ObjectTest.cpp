/*
 * Checks that a Ref follows its object's life and ends with it. Objects are made in a Scene, and
 * the tests that destroy one call Destroy and then EndOfFrame before they look again. Object::Find
 * and Object::LiveCount show the same lives without going through a handle.
 */
#include "engine/Object.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"

namespace engine {
namespace {

struct Probe : Component {};
struct OtherProbe : Component {};

TEST(Ref, NullByDefaultAndAbsentOnceItsObjectIsGone) {
  Ref<GameObject> none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  EXPECT_EQ(none.Get(), nullptr);
  EXPECT_TRUE(none.id().IsNone());

  Scene scene;
  const size_t live = Object::LiveCount();
  GameObject& o = scene.CreateGameObject("o");
  Probe& p = o.AddComponent<Probe>();
  // The baseline was taken with the scene already made, so the 2 is the GameObject plus its Probe.
  EXPECT_EQ(Object::LiveCount(), live + 2);
  Ref<GameObject> ro(o);
  Ref<Probe> rp(&p);
  Ref<Component> rc = rp;  // a handle to a derived type converts to a handle to its base
  EXPECT_TRUE(ro && rp && rc);
  EXPECT_EQ(rc.Get(), &p);
  EXPECT_TRUE(rp == &p);
  EXPECT_EQ(Object::Find(o.id()), &o);

  scene.Destroy(o);
  scene.EndOfFrame();
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);
  EXPECT_TRUE(ro == nullptr);
  // Asked through the handle's id, since `o` refers to a destroyed object by now.
  EXPECT_EQ(Object::Find(ro.id()), nullptr);
  EXPECT_EQ(Object::LiveCount(), live);
}

TEST(Ref, AReusedSlotDoesNotReviveAnOldHandle) {
  Scene scene;
  GameObject& first = scene.CreateGameObject("first");
  Ref<GameObject> old(first);
  const ObjectId oldId = first.id();
  scene.Destroy(first);
  scene.EndOfFrame();
  // The freed slot is reused at once by the next object.
  GameObject& second = scene.CreateGameObject("second");
  EXPECT_EQ(second.id().index, oldId.index);
  // With the index equal, the generation is what tells the old handle from the new object.
  EXPECT_NE(second.id().generation, oldId.generation);
  EXPECT_FALSE(old.IsValid());
  EXPECT_FALSE(old == Ref<GameObject>(second));
  EXPECT_EQ(Ref<GameObject>(second)->name, "second");
}

TEST(Ref, ResetEmptiesTheHandleOnly) {
  Scene scene;
  GameObject& o = scene.CreateGameObject("o");
  Ref<GameObject> r(o);
  r.Reset();
  EXPECT_FALSE(r);
  EXPECT_EQ(Object::Find(o.id()), &o);
}

}  // namespace
}  // namespace engine
