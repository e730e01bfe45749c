/*
 * Offsets the object's local position with two sine waves while a timer runs, then puts it back
 * exactly. Shake stores the rest position and starts the timer; Update applies the offset, counts
 * down and tells a camera on the same object where its rest lies. The newest shaker built
 * registers itself as the current one.
 */
#include "effects/Shaker.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "screens/DisplaySettings.h"

namespace {
engine::Ref<Shaker>& CurrentRef() {
  static engine::Ref<Shaker> current;
  return current;
}
}  // namespace

Shaker::Shaker() { CurrentRef() = engine::Ref<Shaker>(this); }

Shaker::~Shaker() {
  // A newer shaker may already have taken the place; only the holder clears it.
  if (CurrentRef().id() == id()) CurrentRef().Reset();
}

Shaker* Shaker::Current() { return CurrentRef().Get(); }

void Shaker::Awake() { invTime = time > 0 ? 1 / time : 1; }

void Shaker::Shake() { Shake(time); }

void Shaker::Shake(float seconds) {
  if (!DisplaySettings::ScreenShake()) return;  // the player turned shaking off in the options
  timer = seconds;
  if (!isShaking) {
    initialPosition = transform().localPosition();
    isShaking = true;
  }
}

float Shaker::CurrentAmplitude() const {
  // With time 1 and amplitude 0.25, 3 seconds left clamp to 0.25, and 0.4 seconds left give 0.1.
  return engine::LerpClamped(initialAmplitude, 0, (time - timer) * invTime);
}

void Shaker::Update() {
  if (timer > 0) {
    const float a = CurrentAmplitude();
    const float t = engine::Time::time();
    transform().SetLocalPosition(
        {initialPosition.x + a * std::sin(21.37f * t), initialPosition.y + a * std::sin(40.0f * t), initialPosition.z});
    timer -= engine::Time::deltaTime();
  }
  if (timer <= 0 && isShaking) {
    transform().SetLocalPosition(initialPosition);
    isShaking = false;
  }
  // The camera knows where it rests, so still things can be drawn from the rest and their
  // picture shifted.
  if (auto* camera = gameObject().GetComponent<engine::Camera>()) {
    const engine::Transform* parent = transform().parent();
    camera->shaking = isShaking;
    camera->restPosition = parent ? parent->TransformPoint(initialPosition) : initialPosition;
  }
}
