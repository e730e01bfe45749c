#pragma once
// Decorations made of the effect components: the shooting star that crosses the title
// screen once the whole system is complete, and the level preview cubes.
#include <memory>
#include <vector>

#include "engine/Scene.h"
#include "engine/Texture.h"

namespace content {

class Decorations final {
 public:
  Decorations() = delete;
  // A shooting star: a spinning four-pointed sparkle with a trail of embers.
  static engine::Template ShootingStar();
  // A level preview cube: a glassy cube in one of a few neon colours with the picture of a
  // random level (one of `pictures`) on its face.
  static engine::Template PreviewCube(std::vector<std::shared_ptr<engine::Texture>> pictures);
};

}  // namespace content
