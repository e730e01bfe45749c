#pragma once
// Decorations made of the effect components: the shooting star that crosses the title
// screen once the whole system is complete, and the paper doll's ball models.
#include <vector>

#include "engine/Scene.h"

namespace content {

class Decorations final {
 public:
  Decorations() = delete;
  // A shooting star: a spinning four-pointed sparkle with a trail of embers.
  static engine::Template ShootingStar();
};

}  // namespace content
