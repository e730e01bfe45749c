#pragma once
// Scale and safe area of the GUI canvas, for screens that must fit a 1770 x 1000 design
// area on any screen shape.
#include "engine/Math.h"

class GUIHelp {
 public:
  // Canvas scale that keeps the whole design area visible: min(width / 1770, height / 1000).
  static float GetUIScaleFactor();
  // The design area in canvas units: (-885, -500, 1770, 1000).
  static engine::Rect GetSafeRect();
};
