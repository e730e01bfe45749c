#pragma once
// A boss shot: it falls straight down and is gone below the field. What it does to the
// paddle or a ball comes from the hazard pieces on the same object.
#include "engine/Component.h"

class BossLaser final : public engine::Component {
 public:
  float speed = 3;  // units per second
  bool isDead = false;

  void Update() override;
};
