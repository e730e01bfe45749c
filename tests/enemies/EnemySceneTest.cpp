// The real play scene supplies every enemy template, and each is wired to its behaviour.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "enemies/Alien.h"
#include "enemies/Asteroid.h"
#include "enemies/Cancer.h"
#include "enemies/GasBlock.h"
#include "enemies/Growth.h"
#include "enemies/Invader.h"
#include "enemies/PaddleKiller.h"
#include "enemies/PaddleStunner.h"
#include "enemies/Projectiles.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "pieces/BlockManager.h"
#include "pickups/BombExplosion.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using testing_support::Layout;
using testing_support::PlayHarness;

// Each table row pairs a template name with a check of the components and links its copy must
// carry. The loop creates every one through the controller, runs its check, then removes it, so a
// renamed template or an unset prefab fails under its own name.
TEST(EnemySceneTest, PlayScenePlacesEveryHazardAndProjectileByName) {
  PlayHarness::Options o;
  o.layout = Layout({"", "V"});
  // The checks need no play under way, so the intro is left running and copies are inspected
  // before any frame has passed for them.
  PlayHarness h(o);
  GameManager& gm = h.controller();
  using Check = std::function<bool(engine::GameObject&)>;
  // A generic lambda, because each row passes a pointer to a different component type.
  auto has = [](auto* component) { return component != nullptr; };
  struct Case {
    const char* name;
    Check check;
  };
  // In rows that read fields after has(c), the order matters: && stops at a null component, so the
  // fields are read only from one that was found.
  const Case cases[] = {
      {"GasCloud", [&](engine::GameObject& g) { auto* c = g.GetComponentInChildren<GasBlock>();
                     // The cloud needs both prefabs as well as its sound and emitter; the last two
                     // are tested simply by their truth value.
                     return has(c) && c->boltPrefab.IsValid() && c->particlePrefab.IsValid() && c->blockSound && c->emitter; }},
      {"Tumour", [&](engine::GameObject& g) { auto* c = g.GetComponentInChildren<Cancer>();
                   // A tumour must also count as a block, so a BlockManager is required somewhere
                   // in the same object.
                   return has(c) && c->growthPrefab.IsValid() && has(g.GetComponentInChildren<BlockManager>()); }},
      {"Growth", [&](engine::GameObject& g) { return has(g.GetComponentInChildren<Growth>()); }},
      {"Asteroid", [&](engine::GameObject& g) { auto* c = g.GetComponentInChildren<Asteroid>();
                     // The three plain sizes form a chain: large and medium have a split prefab,
                     // while small has none and so ends the splitting. The boss sizes are told
                     // apart by isBossHit, which must be false here.
                     return has(c) && c->splitPrefab.IsValid() && c->destroySound && !c->isBossHit; }},
      {"AsteroidMedium", [&](engine::GameObject& g) { return g.GetComponentInChildren<Asteroid>()->splitPrefab.IsValid(); }},
      {"AsteroidSmall", [&](engine::GameObject& g) { return !g.GetComponentInChildren<Asteroid>()->splitPrefab.IsValid(); }},
      {"BossAsteroid", [&](engine::GameObject& g) { return g.GetComponentInChildren<Asteroid>()->isBossHit; }},
      {"BossAsteroidMedium", [&](engine::GameObject& g) { return g.GetComponentInChildren<Asteroid>()->isBossHit; }},
      {"BossAsteroidSmall", [&](engine::GameObject& g) { return g.GetComponentInChildren<Asteroid>()->isBossHit; }},
      {"ChargingFireball", [&](engine::GameObject& g) { auto* c = g.GetComponent<ChargingFireball>();
                             // The charging ball must hold a link to the charged one, which it
                             // turns into when its time is up.
                             return has(c) && c->chargedFireballPrefab.IsValid(); }},
      {"ChargedFireball", [&](engine::GameObject& g) { return has(g.GetComponent<ChargedFireball>()) && has(g.GetComponent<PaddleKiller>()); }},
      {"Immobilizer", [&](engine::GameObject& g) { return has(g.GetComponent<Immobilizer>()) && has(g.GetComponent<PaddleStunner>()); }},
      {"LightningBall", [&](engine::GameObject& g) { return has(g.GetComponent<LightningBall>()) && has(g.GetComponent<PaddleStunner>()); }},
      {"Invader", [&](engine::GameObject& g) { auto* c = g.GetComponentInChildren<Invader>();
                    // Like the tumour, the invader is a block too, with a valid projectile to
                    // fire.
                    return has(c) && c->projectilePrefab.IsValid() && has(g.GetComponentInChildren<BlockManager>()); }},
      {"ExplosiveCharge", [&](engine::GameObject& g) { auto* c = g.GetComponent<ExplosiveCharge>();
                            return has(c) && c->explosionPrefab.IsValid(); }},
  };
  for (const Case& c : cases) {
    // Failures inside the loop all come from the same lines, so the trace adds the template name
    // to each message.
    SCOPED_TRACE(c.name);
    engine::GameObject* g = gm.CreateObject(c.name, {0, 8, 0});
    // An unknown name must stop the test here, since the check dereferences the object.
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(c.check(*g));
    EXPECT_NE(g->GetComponentInChildren<engine::MeshRenderer>(), nullptr);  // something to see
    // Everything but the drifting charge (its blast does the work) has a volume.
    if (std::string(c.name) != "ExplosiveCharge") {
      EXPECT_NE(g->GetComponentInChildren<engine::Collider>(), nullptr);
    }
    // The copy is destroyed and a frame run before the next one is created at the same spot.
    h.scene().Destroy(*g);
    h.Step();
  }
  // The controller launches both kinds of alien from the scene's own templates.
  for (bool gold : {false, true}) {
    // The flag picks the template and is also the expected hasCoin: false goes with alienPrefab,
    // true with goldAlienPrefab.
    const engine::Template& t = gold ? gm.goldAlienPrefab : gm.alienPrefab;
    ASSERT_TRUE(t.IsValid());
    engine::GameObject& a = h.scene().Instantiate(t);
    Alien* alien = a.GetComponent<Alien>();
    ASSERT_NE(alien, nullptr);
    EXPECT_EQ(alien->hasCoin, gold);
    EXPECT_TRUE(alien->explosionSound);
    EXPECT_TRUE(alien->particlePrefab.IsValid());
    EXPECT_NE(a.GetComponent<engine::Collider>(), nullptr);
    EXPECT_NE(a.GetComponentInChildren<engine::MeshRenderer>(), nullptr);
  }
  // The charge's blast breaks blocks.
  engine::GameObject* charge = gm.CreateObject("ExplosiveCharge", {0, 8, 0});
  ASSERT_NE(charge, nullptr);
  // The blast prefab is instantiated straight from the charge's own link, without waiting for the
  // fuse. Only the presence of BombExplosion is checked here.
  engine::GameObject& b = h.scene().Instantiate(charge->GetComponent<ExplosiveCharge>()->explosionPrefab);
  EXPECT_NE(b.GetComponent<BombExplosion>(), nullptr);
}
