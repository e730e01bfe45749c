#pragma once
// The one random generator of the whole game (xorshift128). Seedable, and its state can
// be saved and restored so a level layout can draw from its own seed and then hand the
// game's sequence back untouched.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class Random {
 public:
  struct State {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    bool operator==(const State&) const = default;
  };
  static void InitState(int seed);
  static State state();
  static void SetState(State s);
  static uint32_t NextUInt();
  // Uniform in [0, 1] (both ends included).
  static float value();
  // Inclusive float range [min, max].
  static float Range(float min, float max);
  // Integer range [min, max) (max excluded); returns min when max <= min.
  static int Range(int min, int max);
  static Vec2 insideUnitCircle();
  static Vec3 insideUnitSphere();
  static Vec3 onUnitSphere();
  static Vec3 insideUnitCube();  // each axis uniform in [-1, 1]
};

}  // namespace engine
