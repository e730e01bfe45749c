#pragma once
// Runs a menu scene headless in a temporary data folder, with the real frame loop, and
// drives it as a player would: taps at canvas points, key presses. Scenes the menus lead
// to that are not registered get an empty stand-in, so a change of screen can be seen in
// ActiveSceneName.
#include <functional>
#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Runner.h"
#include "engine/Scene.h"
#include "engine/platform/VideoBackend.h"
#include "persistence/Profile.h"
#include "support/TempDataFolder.h"

namespace screens_test {

class ScreenHarness {
 public:
  static constexpr float kFrameStep = 1.0f / 60.0f;

  // Loads the named scene, or the scene `build` makes when given; `setup` prepares the
  // profile first (it is loaded fresh from the empty data folder, or from files the test
  // wrote there before).
  explicit ScreenHarness(const std::string& sceneName, const std::function<void(Profile&)>& setup = {},
                         std::function<void(engine::Scene&)> build = {}, int width = 1280, int height = 720);
  ~ScreenHarness();

  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // A tap (press one frame, release the next) at a point of the 1000-unit canvas.
  void Tap(engine::Vec2 canvas);
  // A key pressed for one frame and released the next.
  void Press(engine::Key key);
  static engine::Vec2 ToPixels(engine::Vec2 canvas);

  engine::Scene& scene() { return *scene_; }
  Profile& profile() { return Profile::Current(); }
  const std::string& sceneName() const { return engine::SceneManager::ActiveSceneName(); }
  const testing_support::TempDataFolder& data() const { return *data_; }
  engine::Runner& runner() { return *runner_; }

  // Prepares a data folder before the harness opens it (damaged saves and the like).
  static std::unique_ptr<testing_support::TempDataFolder>& PendingData();

 private:
  std::unique_ptr<testing_support::TempDataFolder> data_;
  std::unique_ptr<engine::VideoBackend> video_;
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::Runner> runner_;
};

}  // namespace screens_test
