#pragma once
// An alien: a slow flying saucer that comes into an ordinary level after it has run for a
// while (the play controller launches them), drifts to a randomly chosen block and takes
// it away: the block goes without points, with its pickup and hidden coin. It takes every
// block its volume enters on the way, waits 2.5 s after each, still spinning, and then
// picks a new target; with no blocks left it hovers. A ball (which bounces off unless it
// is a mega ball) or a laser shot destroys it. The gold alien carries a silver coin.
//
// Aliens act only while the play is in progress; they stay frozen once it completes.
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class BallManager;
class BlockManager;
class GameManager;

class Alien final : public engine::Component {
 public:
  static constexpr float kSpeed = 1;         // units per second
  static constexpr float kSpin = 300;        // degrees per second about the view axis
  static constexpr float kTilt = 20;         // degrees about the vertical axis
  static constexpr float kPauseAfterTake = 2.5f;

  engine::AudioClipPtr explosionSound;
  engine::Template particlePrefab;  // explosion; may be empty
  bool hasCoin = false;             // the gold alien
  engine::Ref<GameManager> gameManager;
  engine::Ref<BlockManager> targetBlock;
  float rotation = 0;     // degrees
  float pauseTimer = 0;   // seconds; it does not move while > 0
  bool isDestroyed = false;
  // Look only: where a taken block is shown, held under the saucer while it pauses.
  engine::Ref<engine::GameObject> cargo;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void SelectTargetBlock();
  void DestroyAlien();
  // The block side of a take: the block has gone; the alien waits and looks again.
  void TookBlock(BlockManager& block);
  void HitByBall(BallManager& ball);
  // A laser shot; true when the shot was live and destroyed the alien.
  bool HitByLaser(engine::GameObject& shot);

 private:
  void ShowCargo(const BlockManager& block);
};
