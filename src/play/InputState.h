#pragma once
// One frame's input for the paddle: how far it moves, whether a launch was asked for and
// where on the play plane the launching touch was.
#include "engine/Math.h"

class InputState {
 public:
  engine::Vec2 movement;        // x: world units this frame, in [-1, 1]; y: always 0
  bool launch = false;          // cleared only by the paddle when it acts on it or drops it
  engine::Vec3 launchPosition;  // the point on z = 0 under the last launching touch
};
