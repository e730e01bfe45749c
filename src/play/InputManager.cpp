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

void InputManager::GatherInput(InputState& state, GameManager& controller) {
  state.movement = Vec2{GetAccelMovementX(controller), 0};
  if (controller.wasPaused) return;
  if (Input::GetKeyDown(engine::Key::Space)) state.launch = true;
  for (const engine::Touch& t : Input::touches()) {
    if (t.phase != TouchPhase::Began || InPauseCorner(t.position)) continue;
    state.launch = true;
    state.launchPosition = GetLaunchPosition(controller, t.position);
    break;
  }
}

float InputManager::GetAccelMovementX(GameManager& controller) {
  const Profile& profile = Profile::Current();
  float a = 0;
  if (profile.controlMode() == ControlMode::Touch) {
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
    if (t.phase == TouchPhase::Began && trackFinger == -1) trackFinger = t.fingerId;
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
