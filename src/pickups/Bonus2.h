#pragma once
// A bonus item's motion, rocking: it falls and sways ±20° about the view axis (the sway
// follows the scene clock, it does not build up). ApplyBonus pays it when it is caught.
#include "pickups/FallingPickup.h"

class Bonus2 final : public FallingPickup {
 protected:
  void Turn(float dt) override;
};
