#pragma once
// A bonus item's catch: counted as released when it first becomes active; when the paddle
// (or the phantom paddle, for the real one) touches it, the controller pays the next bonus
// of the level, the paddle flashes and the item goes.
#include "engine/Component.h"

namespace engine {
class Collider;
}

class ApplyBonus final : public engine::Component {
 public:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
