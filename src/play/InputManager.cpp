#include "play/InputManager.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "persistence/Profile.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "play/InputState.h"

using engine::Input;
using engine::Screen;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

int InputManager::trackFinger = -1;
std::vector<engine::Rect> InputManager::buttonAreas;

namespace {
engine::Camera* CameraOf(GameManager& controller) {
  if (engine::Camera* c = controller.mainCamera.Get()) return c;
  return engine::Camera::main();
}
}  // namespace

bool InputManager::InPauseCorner(Vec2 p) {
  const float h = static_cast<float>(Screen::height());
  return p.y > 0.9f * h && p.x <= 0.1f * h;
}

bool InputManager::InButtonArea(Vec2 p) {
  for (const engine::Rect& r : buttonAreas)
    if (r.Contains(p)) return true;
  return false;
}

bool InputManager::SteersByMouse() {
  if (!Input::mousePresent() || Profile::Current().controlMode() != ControlMode::Touch) return false;
  // A finger on a touch screen beside the mouse keeps the touch rules.
  for (const engine::Touch& t : Input::touches())
    if (t.fingerId != 0) return false;
  return true;
}

float InputManager::GetMouseMovementX(GameManager& controller) {
  PlayerBarManager* bar = controller.playerBarManager.Get();
  engine::Camera* cam = CameraOf(controller);
  if (!bar || !cam) return 0;
  const float handling = bar->handling > 0 ? bar->handling : 1.0f;
  const Vec3 paddle = bar->transform().position();
  if (Screen::pointerConfined()) {
    // The pointer is held by the window: the mouse's own motion moves the paddle, a
    // pixel of motion as far as a pixel of the field at sensitivity 1.
    const float pixelsPerUnit = cam->WorldToScreenPoint(paddle + Vec3{1, 0, 0}).x - cam->WorldToScreenPoint(paddle).x;
    if (pixelsPerUnit <= 0) return 0;
    return Input::mouseDelta().x / pixelsPerUnit * Profile::Current().tiltSensitivity() / handling;
  }
  // The paddle goes under the pointer this frame; it stops at the field's limits itself.
  Vec3 hit;
  if (!cam->ScreenPointToRay(Input::mousePosition()).IntersectPlaneZ(paddle.z, hit)) return 0;
  return (hit.x - paddle.x) / handling;
}

void InputManager::GatherInput(InputState& state, GameManager& controller) {
  state.movement = Vec2{GetAccelMovementX(controller), 0};
  // Relative motion is wanted only while play runs; a paused or finished play frees the pointer.
  if (SteersByMouse() && engine::Time::timeScale() > 0 && controller.gameState != GameState::Completed)
    Input::SetRelativeMouseWanted(true);
  if (controller.wasPaused) return;
  if (Input::GetKeyDown(engine::Key::Space)) state.launch = true;
  for (const engine::Touch& t : Input::touches()) {
    if (t.phase != TouchPhase::Began || InPauseCorner(t.position) || InButtonArea(t.position)) continue;
    state.launch = true;
    state.launchPosition = GetLaunchPosition(controller, t.position);
    break;
  }
}

float InputManager::GetAccelMovementX(GameManager& controller) {
  const Profile& profile = Profile::Current();
  float a = 0;
  if (profile.controlMode() == ControlMode::Touch) {
    if (SteersByMouse()) return GetMouseMovementX(controller);
    a = GetTouchAcceleration(controller);
  } else {
    a = Input::acceleration().x;
    // A desktop has no accelerometer: with no tilt read at all (no arrow key, no stick),
    // the mouse held down steers as in touch mode. A real device is never exactly level.
    if (a == 0 && !Input::touches().empty()) a = GetTouchAcceleration(controller);
  }
  return std::clamp(a * profile.tiltSensitivity() * engine::Time::deltaTime() * 30.0f, -1.0f, 1.0f);
}

float InputManager::GetTouchAcceleration(GameManager& controller) {
  const auto& touches = Input::touches();
  if (touches.empty()) {
    trackFinger = -1;
    return 0;
  }
  bool seen = false;
  float fingerX = 0;
  for (const engine::Touch& t : touches) {
    if (t.phase == TouchPhase::Began && trackFinger == -1 && !InButtonArea(t.position)) trackFinger = t.fingerId;
    if (t.fingerId == trackFinger) {
      seen = true;
      fingerX = t.position.x;
    }
  }
  if (!seen) {
    trackFinger = -1;
    return 0;
  }
  float paddleX = static_cast<float>(Screen::width()) * 0.5f;
  PlayerBarManager* bar = controller.playerBarManager.Get();
  engine::Camera* cam = CameraOf(controller);
  if (bar && cam) paddleX = cam->WorldToScreenPoint(bar->transform().position()).x;
  const float w = std::max(1.0f, static_cast<float>(Screen::width()));
  return std::clamp(2.0f * (fingerX - paddleX) / w, -1.0f, 1.0f);
}

Vec3 InputManager::GetLaunchPosition(GameManager& controller, Vec2 screenPosition) {
  engine::Camera* cam = CameraOf(controller);
  if (!cam) return Vec3{};
  const engine::Ray ray = cam->ScreenPointToRay(screenPosition);
  Vec3 hit;
  if (ray.IntersectPlaneZ(0, hit)) return hit;
  return ray.origin;
}
