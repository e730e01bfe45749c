#pragma once
// The fireball thrower: ten seconds after it appears, and every five seconds after that,
// it makes a charging fireball that rides along with it until it launches at the paddle.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class GameManager;

class MercuryBoss final : public engine::Component {
 public:
  engine::Template fireballPrefab;
  float fireballCooldown = 5;  // seconds between fireballs
  float fireballTimer = 10;    // seconds to the next one
  engine::Ref<GameManager> gameManager;

  void Awake() override;
  void Update() override;
};
