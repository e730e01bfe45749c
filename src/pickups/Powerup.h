#pragma once
// A power-up capsule's motion: it falls and turns end over end, one turn a second at
// speed factor 1. ApplyPowerup on the same object grants the power when it is caught.
#include "pickups/FallingPickup.h"

class Powerup final : public FallingPickup {
 protected:
  bool AlwaysRelease() const override { return true; }
  void Turn(float dt) override;
};
