#pragma once
// The display of a silver coin just earned: it spins about the vertical axis, flies toward
// the viewer and is gone after 1.5 seconds. The coin itself is already earned.
#include "engine/Component.h"
#include "engine/Math.h"

class CoinRotator final : public engine::Component {
 public:
  float angleSpeed = 2000;            // degrees per second
  engine::Vec3 velocity{0, 0, -3};    // units per second
  float angle = 0;                    // degrees

  void Start() override;
  void Update() override;
};
