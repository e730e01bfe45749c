#pragma once
// The program's icon for desktops and menus: a rounded tile of deep space with a small rack
// of neon blocks, the ball with its trail and the paddle, drawn from exact shapes at any size.
#include <vector>

#include "engine/Math.h"

namespace content {

class AppIcon final {
 public:
  AppIcon() = delete;
  // The icon as RGBA rows (top to bottom), `pixels` wide and high.
  static std::vector<engine::Rgba8> Draw(int pixels);
};

}  // namespace content
