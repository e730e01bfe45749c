#pragma once
// What bosses and hazard blocks throw at the player. Each part here gives a projectile its
// motion and lifetime only; what it does on touching the paddle or a ball comes from the
// field-hazard pieces on the same template (stun, kill the paddle, bounce the ball), and
// the explosive charge's blast from its explosion template.
//
//   ChargingFireball  swells in place for `chargeTime` and then becomes a ChargedFireball
//   ChargedFireball   flies fast at where the paddle was when it formed; gone after 5 s
//   Immobilizer       a slower shot at the paddle, pointing along its flight; gone after 10 s
//   LightningBall     falls and homes in on the paddle, at most 2 units/s sideways
//   ExplosiveCharge   drifts toward a random point of the field and blows up after 3 s
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class GameManager;

class ChargingFireball final : public engine::Component {
 public:
  engine::Template chargedFireballPrefab;
  float chargeTime = 5;  // seconds until it fires
  engine::Ref<GameManager> gameManager;

  void Start() override;
  void Update() override;
};

class ChargedFireball final : public engine::Component {
 public:
  static constexpr float kSpeed = 15;     // units per second
  static constexpr float kLifetime = 5;   // seconds
  engine::Vec3 direction;
  engine::Ref<GameManager> gameManager;

  void Start() override;
  void Update() override;
};

class Immobilizer final : public engine::Component {
 public:
  static constexpr float kSpeed = 7.5f;
  static constexpr float kLifetime = 10;
  engine::Vec3 direction;
  engine::Ref<GameManager> gameManager;

  void Start() override;
  void Update() override;
};

class LightningBall final : public engine::Component {
 public:
  static constexpr float kMaxSideSpeed = 2;  // units per second
  float speed = 3;  // fall speed, units per second
  float speedFactor = 1;
  engine::Ref<GameManager> gameManager;

  void Start() override;
  void Update() override;
};

class ExplosiveCharge final : public engine::Component {
 public:
  engine::Vec3 direction;  // units per second
  float timer = 3;         // seconds to the blast
  engine::Template explosionPrefab;

  void Start() override;
  void Update() override;
};
