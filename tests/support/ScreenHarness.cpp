/*
 * Loads a named scene on a headless backend after resetting the engine's shared state, then steps
 * it through a runner while taps and keys are fed in. Taps are given in canvas units and converted
 * to window pixels first. The destructor clears the same shared state, so one test's settings,
 * input or quit request do not reach the next.
 */
#include "support/ScreenHarness.h"

#include <cassert>

#include "content/Scenes.h"
#include "content/scenes/PlayfieldScene.h"
#include "engine/Audio.h"
#include "engine/FontLibrary.h"
#include "engine/Random.h"
#include "engine/Runner.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/platform/VideoBackend.h"
#include "persistence/Profile.h"

namespace testing_support {

ScreenHarness::ScreenHarness(const std::string& scene, const std::function<void(Profile&)>& setupProfile) {
  static const bool once = [] {
    (void)engine::FontLibrary::Init();
    engine::Audio::StartupSilent();
    content::RegisterScenes();
    return true;
  }();
  (void)once;
  Profile::DiscardCurrentForTests();
  engine::Time::Reset();
  engine::Input::Reset();
  engine::Time::SetTimeScale(1);
  engine::Application::SetHeadless(true);
  engine::Application::ResetQuit();
  engine::Random::InitState(1);
  content::PlayfieldSettings() = content::PlayfieldOptions{};
  // Unlike the playfield options reset above, changes made here last into the scene load, so the
  // callback may set those options too.
  if (setupProfile) setupProfile(Profile::Current());

  engine::VideoOptions vo;
  vo.width = kWidth;
  vo.height = kHeight;
  video_ = engine::CreateHeadlessVideoBackend(vo);
  scene_ = std::make_unique<engine::Scene>();
  const bool loaded = engine::SceneManager::LoadSceneNow(*scene_, scene);
  assert(loaded && "the scene is registered");
  (void)loaded;
  engine::RunOptions ro;
  ro.frameStep = kFrameStep;
  runner_ = std::make_unique<engine::Runner>(*scene_, *video_, ro);
}

ScreenHarness::~ScreenHarness() {
  // The runner refers to the scene and video, so it is released before them; folder_ goes last,
  // after the profile is discarded.
  runner_.reset();
  scene_.reset();
  content::PlayfieldSettings() = content::PlayfieldOptions{};
  engine::Time::SetTimeScale(1);
  engine::Input::Reset();
  engine::Application::ResetQuit();
  Profile::DiscardCurrentForTests();
}

void ScreenHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) runner_->Step();
}

bool ScreenHarness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    runner_->Step();
    if (condition()) return true;
  }
  return false;
}

engine::Vec2 ScreenHarness::CanvasToPixels(engine::Vec2 canvas) {
  // The canvas is 1000 units high, so a unit is 0.72 pixels. Canvas y grows downwards: (100, 200)
  // becomes (640 + 72, 360 - 144) = (712, 216).
  const float s = kHeight * 0.001f;
  // Touch positions have their origin at the bottom left.
  return {kWidth / 2.0f + canvas.x * s, kHeight / 2.0f - canvas.y * s};
}

void ScreenHarness::TapCanvas(engine::Vec2 canvas) {
  const engine::Vec2 p = CanvasToPixels(canvas);
  // The step between the two feeds gives the press a frame of its own before the release; a tap
  // takes two frames.
  engine::Input::FeedPointer(0, p, true);
  Step();
  engine::Input::FeedPointer(0, p, false);
  Step();
}

void ScreenHarness::PressKey(engine::Key key) {
  engine::Input::FeedKey(key, true);
  Step();
  engine::Input::FeedKey(key, false);
  Step();
}

const std::string& ScreenHarness::Active() { return engine::SceneManager::ActiveSceneName(); }

}  // namespace testing_support
