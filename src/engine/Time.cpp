/*
 * Keeps the game's clocks in one shared state. BeginFrame advances the frame clocks;
 * BeginFixedStep and EndFixedStep bracket a fixed step, and between them deltaTime and time answer
 * from the fixed clock instead. The other readers are not switched by the bracket.
 */
#include "engine/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct TimeState {
  float delta = 0, unscaledDelta = 0;
  // Summed as doubles so small steps are not rounded away in a long run; readers get floats.
  double time = 0, unscaledTime = 0, fixedTime = 0;
  float fixedDelta = 1.0f / 240.0f;
  float scale = 1;
  double sceneLoadTime = 0;
  double real = 0;
  uint64_t frames = 0;
  int targetFps = -1;
  bool inFixed = false;
};
TimeState& T() {
  static TimeState t;
  return t;
}
}  // namespace

float Time::deltaTime() { return T().inFixed ? T().fixedDelta : T().delta; }
float Time::unscaledDeltaTime() { return T().unscaledDelta; }
float Time::time() { return static_cast<float>(T().inFixed ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedDeltaTime() { return T().fixedDelta; }
// Kept above zero so a fixed step moves fixedTime forward.
void Time::SetFixedDeltaTime(float s) { T().fixedDelta = std::max(s, 1e-5f); }
float Time::timeScale() { return T().scale; }
void Time::SetTimeScale(float s) { T().scale = std::max(s, 0.0f); }
float Time::timeSinceLevelLoad() { return static_cast<float>(T().time - T().sceneLoadTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().real); }
uint64_t Time::frameCount() { return T().frames; }
int Time::targetFrameRate() { return T().targetFps; }
void Time::SetTargetFrameRate(int fps) { T().targetFps = fps; }
bool Time::inFixedStep() { return T().inFixed; }

void Time::BeginFrame(float unscaledDelta, double realNow) {
  TimeState& t = T();
  t.unscaledDelta = unscaledDelta;
  // At scale 0.5 a 0.02 s frame adds 0.01 s to time and 0.02 s to unscaledTime.
  t.delta = unscaledDelta * t.scale;
  t.time += t.delta;
  t.unscaledTime += unscaledDelta;
  t.real = realNow;
  ++t.frames;
}
void Time::BeginFixedStep() {
  T().inFixed = true;
  T().fixedTime += T().fixedDelta;
}
void Time::EndFixedStep() { T().inFixed = false; }
void Time::MarkSceneLoaded() { T().sceneLoadTime = T().time; }
// Also puts the scale, fixed step and target rate back to their defaults.
void Time::Reset() { T() = TimeState{}; }

}  // namespace engine
