/*
 * Runs one full-screen fade as a progress value from 0 to 1. Once triggered, Update advances the
 * position and marks completion, Opacity turns the position into an alpha by direction, and OnGUI
 * draws the picture with it. Clear must come before a second run, because a completed fade no
 * longer advances.
 */
#include "screens/SceneTransition.h"

#include "engine/Gui.h"
#include "engine/Screen.h"
#include "engine/Time.h"

using namespace engine;

void SceneTransition::Clear() {
  triggered = false;
  completed = false;
  position = 0;
  triggerTime = 0;
}

float SceneTransition::Opacity() const {
  if (!triggered) return 0;
  if (transitionType == TransitionType::FadeOut) return position;  // stays covered after completion
  // At position 0.25 a fade-out is 0.25 opaque and a fade-in 0.75.
  return completed ? 0 : 1 - position;
}

void SceneTransition::Update() {
  if (!triggered || completed) return;
  // The start time is taken on the first step, not when triggered is set, so time spent before
  // that step does not count.
  if (triggerTime == 0) triggerTime = Time::realtimeSinceStartup();
  if (Time::timeScale() > 0) {
    position += speed * Time::deltaTime();
  } else if (runWhenPaused && triggerTime > 0) {
    // A function of real time, not a sum: a long stall jumps ahead instead of lagging.
    position = speed * (Time::realtimeSinceStartup() - triggerTime);
  }
  if (position >= 1) {
    // Holding the position at 1 keeps the opacity in range after a long frame overshoots.
    position = 1;
    completed = true;
  }
}

void SceneTransition::OnGUI() {
  const float opacity = Opacity();
  if (!triggered || (transitionType == TransitionType::FadeIn && completed)) return;
  // Above every other layer of the game.
  Gui::depth = -2;
  // With the identity matrix the rectangle below is in screen pixels, whatever canvas transform
  // was set before.
  Gui::matrix = Mat4::Identity();
  Gui::color = Color(1, 1, 1, opacity);
  const auto& tex = transitionTexture ? transitionTexture : BlackTexture();
  Gui::DrawTexture(Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), tex);
  Gui::color = Color::White();
}

const std::shared_ptr<Texture>& SceneTransition::BlackTexture() {
  static const std::shared_ptr<Texture> black = [] {
    auto t = Texture::Create(1, 1, "SceneFade");
    t->SetPixel(0, 0, Rgba8{0, 0, 0, 255});
    return t;
  }();
  return black;
}
