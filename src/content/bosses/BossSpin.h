#pragma once
// Turns a boss part steadily about its own axes (looks only).
#include "engine/Component.h"
#include "engine/Math.h"

namespace content::bosses {

class BossSpin final : public engine::Component {
 public:
  engine::Vec3 degreesPerSecond;
  engine::Vec3 angles;
  void Update() override;
};

}  // namespace content::bosses
