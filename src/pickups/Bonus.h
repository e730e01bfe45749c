#pragma once
// A bonus item's motion, spinning: it falls and turns about its vertical axis, half a turn
// a second at speed factor 1. ApplyBonus on the same object pays it when it is caught.
#include "pickups/FallingPickup.h"

class Bonus final : public FallingPickup {
 protected:
  void Turn(float dt) override;
};
