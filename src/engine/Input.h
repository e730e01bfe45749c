#pragma once
// Player input for one frame: touches (the mouse is finger 0), keys, and the device
// acceleration that tilt steering reads (on desktop the arrow keys and a gamepad stick
// make it). Backends and scripted runs feed it through the Feed* calls between frames.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // pixels, origin bottom-left
  Vec2 deltaPosition;  // pixels moved since the last frame
  float deltaTime = 0;  // seconds since the touch last changed
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game uses; backends map their own codes to these.
enum class Key : uint16_t {
  None, Space, Escape, Enter, Left, Right, Up, Down, Backspace, Tab, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  F11, F12, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, LeftShift, RightShift, LeftAlt, RightAlt,
  LeftControl, RightControl, Count
};

class Input {
 public:
  static const std::vector<Touch>& touches();
  static int touchCount();
  static bool GetKey(Key k);      // held this frame
  static bool GetKeyDown(Key k);  // went down this frame
  static bool GetKeyUp(Key k);
  static bool anyKeyDown();
  // Device acceleration in g: x right, y up the screen, z out of it. A phone lying flat
  // reads (0, 0, -1); tilting it to the right makes x positive.
  static Vec3 acceleration();
  // [mouse] — a real mouse pointer (fingers and scripted touches never set it): where it
  // hovers, button held or not, and how far the device moved this frame.
  static bool mousePresent();
  static Vec2 mousePosition();  // pixels, origin bottom-left
  static Vec2 mouseDelta();     // pixels this frame, x right, y up; keeps coming at the window's edge in relative mode
  // Wheel notches turned this frame: positive away from the user (scrolling up).
  static float mouseWheel();
  // While the game steers by the mouse it asks for relative motion each frame (the
  // backend hides and holds the pointer when the window confines it); unasked, it ends.
  static void SetRelativeMouseWanted(bool wanted);
  static bool relativeMouseWanted();

  // [feeding] — backends and scripts.
  static void FeedPointer(int fingerId, Vec2 positionPixels, bool down);
  // The mouse pointer is at a position and the device moved by `motionPixels` (y up).
  static void FeedMouse(Vec2 positionPixels, Vec2 motionPixels);
  // The mouse pointer left the window.
  static void FeedMouseLeft();
  // The wheel turned by `notches` (positive away from the user).
  static void FeedMouseWheel(float notches);
  static void FeedKey(Key k, bool down);
  // Tilt from a source other than the arrow keys (a gamepad stick), -1..1 on each axis.
  static void FeedTilt(Vec2 tilt);
  static void FeedAcceleration(Vec3 a);  // a real accelerometer (overrides keys and stick)
  // Turns what was fed since the last frame into this frame's state.
  static void BeginFrame(float unscaledDelta);
  static void Reset();
  static Key KeyFromName(const std::string& name);
  // The name KeyFromName reads back; empty for a key with no name.
  static std::string KeyName(Key k);
};

}  // namespace engine
