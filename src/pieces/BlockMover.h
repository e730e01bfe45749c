#pragma once
// Sways a block body about its pivot: x = xDistance sin(t xFrequency + xPhaseOffset), and
// the same for y, with t the scaled seconds since the scene loaded minus 3 (never below 0),
// so moving blocks hold still while the rack flies in.
#include "engine/Component.h"
#include "engine/Math.h"

class BlockMover final : public engine::Component {
 public:
  static constexpr float kHoldTime = 3.0f;  // seconds of stillness after the scene loads

  float xDistance = 0, yDistance = 0;      // world units
  float xFrequency = 0, yFrequency = 0;    // radians per second
  float xPhaseOffset = 0, yPhaseOffset = 0;  // radians

  void Update() override;
  // Where the body sits relative to its pivot at scene time `sceneTime`.
  engine::Vec3 OffsetAt(float sceneTime) const;

 private:
  // The scene's structure version at which the body was last found without an entry
  // effect: nothing can have added one while it stays the same.
  uint64_t noEntryAt_ = 0;
};
