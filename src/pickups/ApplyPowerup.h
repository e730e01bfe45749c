#pragma once
// A capsule's catch: when the real paddle touches it, the paddle's controller applies the
// capsule's power-up kind and the capsule goes. The phantom paddle does not catch capsules.
#include "engine/Component.h"

namespace engine {
class Collider;
}

class ApplyPowerup final : public engine::Component {
 public:
  int powerupId = 0;  // the power-up kind, 0..7

  void OnTriggerEnter(engine::Collider& other) override;
};
