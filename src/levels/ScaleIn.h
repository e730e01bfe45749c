#pragma once
// Rack entry: the block grows from nothing to full size over the 3 seconds.
#include "levels/RackEntryEffect.h"

class ScaleIn final : public RackEntryEffect {
 public:

  void Start() override;
  void Update() override;
};
