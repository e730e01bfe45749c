/*
 * Turns arrows, wheel and a single finger into one scroll position, once per frame. A drag moves
 * the position and records a velocity, which later frames without exactly one touch play out as a
 * fling. Whatever moved the list, Clamp runs last.
 */
#include "screens/ListTouchScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"

void ListTouchScroller::Update() {
  using engine::Input;
  using engine::Key;
  float dt = engine::Time::deltaTime();
  if (arrowKeysScroll) {
    if (Input::GetKey(Key::Up)) scrollPos.y += 500 * dt;
    if (Input::GetKey(Key::Down)) scrollPos.y -= 500 * dt;
  }
  // The wheel turned away from the user shows the rows above, as desktop lists do; it
  // ends a fling.
  if (const float wheel = Input::mouseWheel(); wheel != 0) {
    scrollPos.y -= wheel * wheelStep;
    scrollVelocity = 0;
  }
  if (Input::touchCount() == 1) {
    for (const engine::Touch& t : Input::touches()) {
      switch (t.phase) {
        case engine::TouchPhase::Began:
          currentTouchPos = beginTouchPos = t.position.y;
          break;
        case engine::TouchPhase::Moved:
          // A zero deltaTime would divide by zero below. The skipped distance is not lost, because
          // currentTouchPos stays put and the next move covers it.
          if (t.deltaTime > 0) {
            float h = static_cast<float>(std::max(1, engine::Screen::height()));
            // Converts pixels to canvas units: 54 pixels on a screen 1080 high scroll 50 units at
            // touchSpeed 1.
            scrollPos.y += (t.position.y - currentTouchPos) * touchSpeed / h * 1000;
            currentTouchPos = t.position.y;
            scrollVelocity = t.deltaPosition.y * touchSpeed / t.deltaTime;
          }
          break;
        case engine::TouchPhase::Ended:
          timeTouchPhaseEnded = engine::Time::time();
          break;
        default: break;
      }
    }
  } else if (scrollVelocity != 0) {
    float t = inertiaDuration > 0 ? (engine::Time::time() - timeTouchPhaseEnded) / inertiaDuration : 1.0f;
    scrollPos.y += engine::Lerp(scrollVelocity, 0.0f, engine::Clamp01(t)) * dt;
    if (t >= inertiaDuration) scrollVelocity = 0;
  }
  Clamp();
}

void ListTouchScroller::Clamp() {
  if (scrollPos.y < minY) {
    scrollPos.y = minY;
    scrollVelocity = 0;
  }
  if (scrollPos.y > maxY) {
    scrollPos.y = maxY;
    scrollVelocity = 0;
  }
}

// The drag distance is kept after release until the next touch begins, so a finished drag does not
// turn into a press.
bool ListTouchScroller::IsStopped() const {
  return std::fabs(scrollVelocity) < velocityThreshold &&
         std::fabs(currentTouchPos - beginTouchPos) < touchScrollActivateThreshold;
}

void ListTouchScroller::FollowFocus(float top, float height, float viewHeight) {
  // A row at 700 of height 140 in a view of 700 ends at 840, so a list at 0 scrolls to 140. A row
  // already in view moves nothing.
  if (top < scrollPos.y) scrollPos.y = top;
  else if (top + height > scrollPos.y + viewHeight) scrollPos.y = top + height - viewHeight;
  scrollVelocity = 0;
  Clamp();
}

float ListTouchScroller::MaxYFor(int rows, float rowHeight, float viewHeight) {
  return std::max(0.0f, static_cast<float>(rows) * rowHeight - viewHeight);
}
