#pragma once
// An asteroid: a rock that drifts diagonally around the field, bouncing off the side
// walls, the top of the field, the paddle line and other asteroids. Touching the paddle
// stuns it for a second. A ball or a laser shot breaks it: it pays its points and blocks,
// splits into two smaller rocks when it has a smaller kind, and on boss levels it may
// count as a hit on the boss. A fresh rock ignores everything for its first 0.2 s, so
// the ball that broke its parent does not break it at once.
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
class Collider;
}
class BallManager;
class GameManager;
class Shaker;

class Asteroid final : public engine::Component {
 public:
  engine::Vec3 direction{0, -1, 0};  // unit direction of drift
  float speed = 1;                   // units per second
  float speedFactor = 1;
  engine::Ref<GameManager> gameManager;
  bool isDead = false;
  engine::Template splitPrefab;      // the smaller rock; none: it breaks for good
  engine::Template explosionPrefab;
  engine::Ref<Shaker> shaker;
  engine::AudioClipPtr destroySound;
  bool isBossHit = false;            // breaking it counts a hit on the boss
  engine::Vec3 angularVelocity;      // degrees per second
  engine::Vec3 orientation;          // degrees
  float invincibleCooldown = 0.2f;   // seconds; contacts are ignored while >= 0
  bool hasCollided = false;          // already bounced off another asteroid this frame
  int score = 0;
  int blocks = 0;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // One physics step of drift of length dt (FixedUpdate calls it with the fixed step).
  void Step(float dt);
  void SplitAndDie(BallManager* ball);
  void SetAngle(float degrees);
  // Two asteroids touching: each turns away from the other, at most once per frame.
  void BounceOff(Asteroid& other);
};
