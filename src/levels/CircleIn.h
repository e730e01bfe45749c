#pragma once
// Rack entry: the block spirals in, two turns about the point (0, 9) of the pivot's
// parent, coming from 13 units toward the viewer, after a random delay of up to 2 s.
#include "levels/RackEntryEffect.h"

class CircleIn final : public RackEntryEffect {
 public:
  engine::Vec3 origin, transOrigin;
  float startMoveTimer = 0;
  static constexpr engine::Vec3 radialVector{0, 9, 0};
  static constexpr engine::Vec3 heightVector{0, 0, 13};
  engine::Vec3 GetCircleOffset(float s) const;
  void Start() override;
  void Update() override;
};
