#pragma once
// An invader: a stationary turret placed by a layout that now and then drops a projectile
// at the paddle. All invaders share one cooldown; each counts it down in its own update,
// so with n invaders it runs out n times as fast, and whichever finds it expired and wins
// its 1-in-10 draw fires and starts it again.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class GameManager;

class Invader final : public engine::Component {
 public:
  static constexpr float kCooldown = 9;  // seconds
  static constexpr float kFireChance = 0.1f;

  engine::Template projectilePrefab;
  engine::Ref<GameManager> gameManager;
  static float shootCooldown;  // shared by every invader

  void Start() override;
  void Update() override;
};
