#pragma once
// Rack entry: the block rises from 25 units below its place in one second, after a random delay of up to 2 s.
#include "levels/RackEntryEffect.h"

class FromBelow final : public RackEntryEffect {
 public:
  float startMoveTimer = 0;
  static constexpr engine::Vec3 topVector{0, 25, 0};
  void Start() override;
  void Update() override;
};
