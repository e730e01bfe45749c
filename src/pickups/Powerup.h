#pragma once
// A power-up capsule's motion: it falls and turns end over end, one turn a second at
// speed factor 1. ApplyPowerup on the same object grants the power when it is caught.
#include "pickups/FallingPickup.h"

namespace engine {
class GameObject;
}

class Powerup final : public FallingPickup {
 public:
  // What turns: a capsule's round body looks the same at any turn about its long axis, so
  // only its signs need turning (the capsule's own object when unset).
  engine::Ref<engine::GameObject> turning;

 protected:
  bool AlwaysRelease() const override { return true; }
  void Turn(float dt) override;
};
