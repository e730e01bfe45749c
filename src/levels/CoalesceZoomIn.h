#pragma once
// Rack entry: the block starts at twice its distance from the field centre, far toward
// the viewer, and closes in exponentially.
#include "levels/RackEntryEffect.h"

class CoalesceZoomIn final : public RackEntryEffect {
 public:

  void Start() override;
  void Update() override;
};
