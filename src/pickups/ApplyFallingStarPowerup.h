#pragma once
// The catch of a falling star: when the paddle (or the phantom paddle in front of it)
// touches the star during play, the block multiplier doubles and the star is gone.
#include "engine/Component.h"

namespace engine {
class Collider;
}

class ApplyFallingStarPowerup final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
