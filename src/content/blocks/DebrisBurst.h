#pragma once
// The debris of a broken block: a burst of sparks in the block's colour, thrown along the
// object's +x axis (away from what hit the block), emitted once when it first runs.
#include "engine/Component.h"
#include "engine/Math.h"

namespace content {

class DebrisBurst final : public engine::Component {
 public:
  engine::Color color = engine::Color::White();
  int count = 22;
  float speed = 3.5f;  // world units per second, the fastest sparks

  void Start() override;
};

}  // namespace content
