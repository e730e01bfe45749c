#pragma once
// The play scene's enemies as object templates, with their procedural looks and sounds:
// the hazard blocks (gas cloud, tumour and its growths, asteroids in three sizes, plain or
// counting as boss hits), the hostile projectiles, the aliens and the invader. Layouts place the
// hazards by name ("#object GasCloud 2 9"); bosses throw the projectiles.
#include <vector>

#include "engine/Scene.h"

namespace engine {
class Physics;
}

namespace content {

class EnemyTemplates final {
 public:
  EnemyTemplates() = delete;

  enum class RockSize { Large, Medium, Small };
  static engine::Template GasCloud();
  static engine::Template Tumour();
  static engine::Template Growth();
  static engine::Template Asteroid(RockSize size, bool bossHit = false);

  static engine::Template ChargingFireball();
  static engine::Template ChargedFireball();
  static engine::Template Immobilizer();
  static engine::Template LightningBall();
  static engine::Template ExplosiveCharge();
  // The explosive charge's blast: breaks blocks and stuns the paddle it reaches.
  static engine::Template ChargeBlast();

  // The saucers the play controller launches (gold: carries the level's gold-alien coin).
  static engine::Template Alien(bool gold);
  // A stationary turret for layouts; drops an immobilizer shot now and then.
  static engine::Template Invader();

  // Every template a layout may place by name: the hazards and the projectiles.
  static std::vector<engine::Template> Placeable();
  // Dropping growths never touch each other.
  static void SetUpLayers(engine::Physics& physics);
};

}  // namespace content
