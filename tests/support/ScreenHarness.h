#pragma once
// A headless run of the game's screens for tests: a fresh data folder and profile, the
// scene loaded by name, frames stepped at a fixed 1/120 s through the real runner (so the
// GUI pass and its buttons run), taps and keys injected between frames.
#include <functional>
#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/Math.h"
#include "support/TempDataFolder.h"

namespace engine {
class Scene;
class Runner;
class VideoBackend;
}  // namespace engine
class Profile;

namespace testing_support {

class ScreenHarness {
 public:
  static constexpr float kFrameStep = 1.0f / 120.0f;
  static constexpr int kWidth = 1280, kHeight = 720;

  // Runs `setupProfile` on the fresh profile, then loads the scene (nothing steps yet).
  explicit ScreenHarness(const std::string& scene, const std::function<void(Profile&)>& setupProfile = nullptr);
  ~ScreenHarness();
  ScreenHarness(const ScreenHarness&) = delete;
  ScreenHarness& operator=(const ScreenHarness&) = delete;

  void Step(int frames = 1);
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrameStep + 0.5f)); }
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);
  // A tap at a canvas point (the centred 1000-unit-high canvas every screen draws on).
  void TapCanvas(engine::Vec2 canvas);
  void PressKey(engine::Key key);
  static engine::Vec2 CanvasToPixels(engine::Vec2 canvas);
  // The name of the scene now running.
  static const std::string& Active();

  engine::Scene& scene() const { return *scene_; }
  const TempDataFolder& dataFolder() const { return folder_; }

 private:
  TempDataFolder folder_;
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::VideoBackend> video_;
  std::unique_ptr<engine::Runner> runner_;
};

}  // namespace testing_support
