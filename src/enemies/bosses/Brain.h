#pragma once
// The brain: a boss's soft heart that counts a hit each time a ball strikes it, then
// shrugs off balls for half a second. The ball bounces off it (mega balls too); the brain
// is gone once the boss has no hits left.
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
class Collider;
}
class BallManager;
class GameManager;
class Shaker;

class Brain final : public engine::Component {
 public:
  engine::AudioClipPtr hitSound;
  engine::Template hitParticle;
  float invincibleCooldown = 0;  // seconds; hits count only while below 0
  engine::Ref<GameManager> gameManager;
  engine::Ref<Shaker> shaker;

  static constexpr float kInvincibleTime = 0.5f;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void TakeHit(BallManager& ball);
  // Turns the ball back off the brain's face it struck.
  void Reflect(BallManager& ball) const;
};
