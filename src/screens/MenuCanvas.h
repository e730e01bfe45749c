#pragma once
// The canvas every screen draws on: the GUI transform is a translation to the screen
// centre with a scale of screen height / 1000, so the canvas is 1000 units high (y from
// -500 at the top to +500 at the bottom) and centred on x = 0.
#include <memory>

#include "engine/GuiSkin.h"
#include "engine/Math.h"

class MenuCanvas {
 public:
  // The canvas transform for the current screen size.
  static engine::Mat4 Matrix();
  // Sets the canvas transform, applies the skin when there is one, and sets the depth.
  static void Begin(const std::shared_ptr<engine::GuiSkin>& skin, int depth);
  // x of the visible canvas' left edge: -500 x width / height.
  static float LeftEdge();
};
