#pragma once
// A falling star: streaks in from above the field toward a random point on the paddle
// line each time the score passes a star threshold. Catching it (ApplyFallingStarPowerup)
// doubles the block multiplier.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameManager;

class FallingStar final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::GameObject> quad;   // child: the spinning star picture
  engine::Ref<engine::GameObject> parts;  // child: the trail
  float quadRotation = 0;              // degrees
  engine::Vec3 direction;
  float speed = 50;                    // units per second; a template value replaces it

  void Start() override;
  void Update() override;
  // One frame of motion and the removal rule (Update calls it).
  void Advance(float dt);
};
