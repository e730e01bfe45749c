#pragma once
// One more random helper on top of the game's shared generator.
#include "engine/Math.h"

class RandomUtility final {
 public:
  RandomUtility() = delete;
  // Three independent uniform floats in [-1, 1].
  static engine::Vec3 insideUnitCube();
};
