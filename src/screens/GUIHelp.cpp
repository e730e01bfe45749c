#include "screens/GUIHelp.h"

#include <algorithm>

#include "engine/Screen.h"

float GUIHelp::GetUIScaleFactor() {
  int w = engine::Screen::width(), h = engine::Screen::height();
  // A screen at least twice as wide as high is always height-bound.
  if (w / h > 1) return static_cast<float>(h) * 0.001f;
  return std::min(static_cast<float>(w) * 0.001f / 1.77f, static_cast<float>(h) * 0.001f);
}

engine::Rect GUIHelp::GetSafeRect() { return {-885, -500, 1770, 1000}; }
