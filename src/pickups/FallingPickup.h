#pragma once
// What the falling pickups (power-up capsules and bonus items) share: released once when
// they first become active (the speed factor is fixed then, from the base difficulty), they
// fall, turn their own way, drift toward the paddle while the magnet is worn, and go away
// below the field, once the level is complete, or when no ball is in play.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class GameManager;

class FallingPickup : public engine::Component {
 public:
  static constexpr float kRemoveBelowY = -3;

  float speed = 0;        // world units per second at difficulty 0; set on the template
  float speedFactor = 1;  // multiplier of fall, turn and magnet pull, fixed at release
  engine::Ref<GameManager> gameManager;

  // The pickups released so far that are still there, in release order: the bot looks
  // here for one to catch instead of searching the whole scene every frame.
  static const std::vector<engine::Ref<FallingPickup>>& Released();

  void Start() override;
  void Update() override;
  // One frame of fall, turn, magnet and removal (Update calls it with the frame's step).
  void Advance(float dt);

 protected:
  // Capsules always take the controller's factor; bonus items only when there is one.
  virtual bool AlwaysRelease() const { return false; }
  virtual void Turn(float dt) = 0;
};
