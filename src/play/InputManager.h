#pragma once
// Gathers one frame of play input into the controller's InputState: the paddle's movement
// (from the device's tilt, or from a finger on the screen in touch steering), a launch
// request (a tap anywhere but the pause corner, or the space key) and where the launching
// tap was on the play plane. On desktop the mouse is finger 0 (a click launches), in touch
// steering the paddle follows the hovering pointer, and the arrow keys and a gamepad
// stick make the tilt.
#include <vector>

#include "engine/Math.h"

class GameManager;
class InputState;

class InputManager final {
 public:
  InputManager() = delete;

  // The finger followed by touch steering; -1 when none.
  static int trackFinger;
  // Screen areas (pixels, origin bottom-left) whose taps belong to on-screen buttons, as
  // the HUD's worn power-ups: a tap there neither launches nor steers.
  static std::vector<engine::Rect> buttonAreas;

  static void GatherInput(InputState& state, GameManager& controller);
  // This frame's paddle movement in world units, in [-1, 1]. In tilt mode a held finger
  // (the mouse) steers while no tilt at all is read, so a desktop plays with either.
  static float GetAccelMovementX(GameManager& controller);
  // True when a real mouse steers in touch mode: on a desktop the paddle follows the
  // pointer without a held button (phones and scripted input keep the finger rules).
  static bool SteersByMouse();
  // This frame's paddle movement by the mouse: straight under the pointer, or by the
  // mouse's own motion times the sensitivity while the window holds the pointer.
  static float GetMouseMovementX(GameManager& controller);
  // The touch-steering signal in [-1, 1]: toward the followed finger, 0 on the paddle.
  static float GetTouchAcceleration(GameManager& controller);
  // The point on the play plane z = 0 under a screen position (pixels, origin bottom-left).
  static engine::Vec3 GetLaunchPosition(GameManager& controller, engine::Vec2 screenPosition);
  // The pause corner: above 90 % of the height, within 10 % of the height from the left.
  static bool InPauseCorner(engine::Vec2 screenPosition);
  // On one of the button areas.
  static bool InButtonArea(engine::Vec2 screenPosition);
};
