#pragma once
// What the play scene needs for power-ups, bonus items and the paddle's equipment, made
// once per run: the eight capsules (by power-up kind), the bonus items (by bonus item
// type), the laser shot, the paddle's pickup flashes (by flash index), the worn item
// models (by item id - 1), and the builders of the forcefield and the phantom paddle.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Math.h"
#include "engine/Scene.h"

class Forcefield;
class PhantomBar;
class PlayerBarManager;

namespace content {

class PickupContent final {
 public:
  static constexpr int kCapsuleKinds = 8;
  static constexpr int kFlashes = 9;       // one per power-up kind, and the bonus items' (6)
  static constexpr int kItemModels = 20;   // item ids 1..20
  static constexpr float kCapsuleSpeed = 3.0f;  // world units per second at difficulty 0
  static constexpr float kLaserSpeed = 12.0f;

  std::vector<engine::Template> capsules;        // by power-up kind
  std::vector<engine::Template> bonusItems;      // by bonus item type
  engine::Template laserShot;
  std::vector<engine::Template> powerupEffects;  // the paddle's flashes
  std::vector<engine::Template> itemModels;      // by item id - 1
  engine::Template forcefieldSpark;              // where the forcefield throws a ball back
  engine::AudioClipPtr forcefieldHit, phantomHit, phantomFlash;

  static const PickupContent& Get();

  // The shield line below the paddle, idle without charges.
  static Forcefield& BuildForcefield(engine::Scene& s);
  // The phantom paddle, inactive until the phantom power places it.
  static PhantomBar& BuildPhantomBar(engine::Scene& s, PlayerBarManager& paddle);
};

}  // namespace content
