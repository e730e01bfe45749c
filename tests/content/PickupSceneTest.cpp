// The real "Playfield" scene supplies everything power-ups, bonus items and the paddle's
// equipment need: a capsule for every power-up kind, bonus items, the laser shot, the
// forcefield with its volume, the phantom paddle, a model for every item id, the paddle's
// flashes and the sounds they play.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "catalogue/ItemType.h"
#include "pickups/ApplyBonus.h"
#include "pickups/ApplyPowerup.h"
#include "pickups/FallingPickup.h"
#include "pieces/Artifact.h"
#include "pieces/ArtifactWearer.h"
#include "pieces/Forcefield.h"
#include "pieces/LaserManager.h"
#include "pieces/PhantomBar.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using engine::GameObject;
using testing_support::PlayHarness;

namespace {
// Builds a template in the scene (inactive, out of sight) for a look at what it carries.
GameObject& Build(engine::Scene& s, const engine::Template& t) {
  GameObject& o = s.Instantiate(t, GameManager::kParking, engine::Quat::Identity());
  o.SetActive(false);
  return o;
}
bool Draws(const GameObject& o) {
  std::vector<engine::MeshRenderer*> r;
  o.GetComponentsInChildren(r, true);
  for (auto* m : r)
    if (!m->mesh || m->mesh->indices.empty() || !m->material) return false;
  return !r.empty();
}
}  // namespace

TEST(PickupSceneTest, ThePlayfieldSuppliesEveryPickupAndPieceOfEquipment) {
  PlayHarness h(PlayHarness::Options{});
  GameManager& gm = h.controller();
  PlayerBarManager& bar = h.paddle();
  engine::Scene& s = h.scene();

  ASSERT_EQ(gm.powerupPrefabs.size(), 8u);
  for (size_t k = 0; k < gm.powerupPrefabs.size(); ++k) {
    SCOPED_TRACE(k);
    GameObject& o = Build(s, gm.powerupPrefabs[k]);
    ASSERT_NE(o.GetComponent<ApplyPowerup>(), nullptr);
    EXPECT_EQ(o.GetComponent<ApplyPowerup>()->powerupId, static_cast<int>(k));
    ASSERT_NE(o.GetComponent<FallingPickup>(), nullptr);
    EXPECT_GT(o.GetComponent<FallingPickup>()->speed, 0);
    ASSERT_NE(o.GetComponent<engine::Collider>(), nullptr);
    EXPECT_TRUE(o.GetComponent<engine::Collider>()->movable);
    EXPECT_TRUE(Draws(o));
  }
  ASSERT_FALSE(gm.bonusPrefabs.empty());
  for (size_t k = 0; k < gm.bonusPrefabs.size(); ++k) {
    SCOPED_TRACE(k);
    GameObject& o = Build(s, gm.bonusPrefabs[k]);
    EXPECT_NE(o.GetComponent<ApplyBonus>(), nullptr);
    EXPECT_NE(o.GetComponent<FallingPickup>(), nullptr);
    EXPECT_NE(o.GetComponent<engine::Collider>(), nullptr);
    EXPECT_TRUE(Draws(o));
  }
  ASSERT_EQ(gm.powerupSounds.size(), 8u);
  for (const auto& clip : gm.powerupSounds) EXPECT_TRUE(clip);

  // Laser: a shot of beams with volumes.
  ASSERT_TRUE(bar.laserPrefab.IsValid());
  GameObject& shot = Build(s, bar.laserPrefab);
  std::vector<LaserManager*> beams;
  shot.GetComponentsInChildren(beams, true);
  ASSERT_FALSE(beams.empty());
  for (LaserManager* b : beams) {
    EXPECT_GT(b->speed, 0);
    EXPECT_NE(b->gameObject().GetComponent<engine::Collider>(), nullptr);
  }
  EXPECT_TRUE(Draws(shot));
  EXPECT_TRUE(bar.laserSound);

  // Paddle flashes: one per flash index, and the phantom's sound.
  ASSERT_EQ(bar.powerupEffects.size(), 9u);
  for (const auto& t : bar.powerupEffects) {
    GameObject& o = Build(s, t);
    EXPECT_NE(o.GetComponentInChildren<engine::ParticleEmitter>(true), nullptr);
  }
  EXPECT_TRUE(bar.flashSound);

  // Forcefield: a real trigger volume, a picture and its effect and sound.
  Forcefield* f = gm.forceField.Get();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->trigger);
  EXPECT_EQ(&f->trigger->gameObject(), &f->gameObject());
  EXPECT_TRUE(f->fieldRenderer);
  EXPECT_TRUE(f->collisionEffect.IsValid());
  EXPECT_TRUE(f->hitSound);
  EXPECT_LT(f->transform().position().y, 0);  // below the paddle line

  // Phantom paddle.
  PhantomBar* ph = bar.phantomBar.Get();
  ASSERT_NE(ph, nullptr);
  EXPECT_NE(ph->gameObject().GetComponent<engine::Collider>(), nullptr);
  EXPECT_TRUE(ph->playerBar == &bar);
  EXPECT_TRUE(ph->hitSound);
  EXPECT_TRUE(Draws(ph->gameObject()));

  // Worn items: a model for every item id, each with its sway.
  ArtifactWearer* w = bar.gameObject().GetComponent<ArtifactWearer>();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->artifactPrefabs.size(), static_cast<size_t>(ItemType::Count - 1));
  for (size_t i = 0; i < w->artifactPrefabs.size(); ++i) {
    SCOPED_TRACE(i + 1);
    GameObject& o = Build(s, w->artifactPrefabs[i]);
    EXPECT_NE(o.GetComponent<Artifact>(), nullptr);
    EXPECT_TRUE(Draws(o));
  }
  EXPECT_TRUE(w->gameManager == &gm);
  EXPECT_TRUE(w->playerBar == &bar);
}
