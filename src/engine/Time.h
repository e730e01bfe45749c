#pragma once
// Game time. Scaled time stops when timeScale is 0 (pause); unscaled and real time go on.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();          // scaled seconds of this frame
  static float unscaledDeltaTime();  // seconds of this frame, ignoring the time scale
  static float time();               // scaled seconds since start-up
  static float unscaledTime();
  static float fixedDeltaTime();     // length of one fixed step (scaled time)
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  static float timeSinceLevelLoad();  // scaled seconds since the scene loaded
  static float realtimeSinceStartup();  // wall-clock seconds (headless: follows the frame step)
  static uint64_t frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);  // <= 0: as fast as vsync allows
  // Inside FixedUpdate, deltaTime() answers the fixed step (as game code expects).
  static bool inFixedStep();

  // Driven by the Runner.
  static void BeginFrame(float unscaledDelta, double realNow);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void MarkSceneLoaded();
  static void Reset();
};

}  // namespace engine
