#pragma once
// Touch-drag scrolling for the menu lists: a finger moving up raises scrollPos.y (the
// screens draw rows at their position minus scrollPos.y, so the content follows the
// finger); a released finger leaves a fling that fades over inertiaDuration; the up and
// down arrows and the mouse wheel scroll too. Rows act on a press only while IsStopped, so a
// drag or a fling is never taken for a press.
#include "engine/Math.h"

class ListTouchScroller {
 public:
  static constexpr float touchScrollActivateThreshold = 10;  // screen pixels
  static constexpr float velocityThreshold = 20;             // screen pixels per second
  static constexpr float wheelStep = 120;                    // canvas units per wheel notch

  float inertiaDuration = 1;  // seconds
  float touchSpeed = 1;
  float maxY = 0;  // scroll limits, canvas units
  float minY = 0;
  engine::Vec2 scrollPos;       // canvas units; only y moves
  float currentTouchPos = 0;    // screen pixels from the bottom
  float beginTouchPos = 0;
  float scrollVelocity = 0;     // screen pixels per second
  float timeTouchPhaseEnded = 0;  // game time, seconds
  // The held arrow keys scroll the list. Screens driven by the keyboard focus turn this
  // off: there the arrows move the focus and the list follows it (FollowFocus).
  bool arrowKeysScroll = true;

  // Once per frame, by the screen.
  void Update();
  [[nodiscard]] bool IsStopped() const;
  void Stop() { scrollVelocity = 0; }
  // Scrolls so that the band [top, top + height] (canvas units, list coordinates) lies
  // within a view of viewHeight units, then clamps to the limits.
  void FollowFocus(float top, float height, float viewHeight);
  // maxY for a list of `rows` rows of `rowHeight` in a view of `viewHeight`: never below 0.
  static float MaxYFor(int rows, float rowHeight, float viewHeight);

 private:
  void Clamp();
};
