#pragma once
// Rack entry: the block comes in from 30 units out in a random direction and 15 toward the viewer.
#include "levels/RackEntryEffect.h"

class ReverseScatter final : public RackEntryEffect {
 public:
  static constexpr engine::Vec3 radialVector{-30, 0, 0};
  static constexpr engine::Vec3 heightVector{0, 0, -15};
  void Start() override;
  void Update() override;
};
