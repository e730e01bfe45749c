/*
 * Builds a headless game around one scene and moves it on frame by frame with injected input. The
 * constructor resets the global state, prepares the profile, loads the scene and then creates the
 * runner over scene and video; Tap and Press feed input and let Step carry it through the real
 * loop. Profile, clock, input and canvas size are shared by the whole process, so two harnesses
 * alive at once would disturb each other.
 */
#include "ScreenHarness.h"

#include <cassert>

#include "content/Scenes.h"
#include "engine/Audio.h"
#include "engine/FontLibrary.h"
#include "engine/Gui.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace screens_test {

namespace {
// Kept outside the class instance because ToPixels is static; holds the size given to the latest
// harness.
int gWidth = 1280, gHeight = 720;
}

std::unique_ptr<testing_support::TempDataFolder>& ScreenHarness::PendingData() {
  static std::unique_ptr<testing_support::TempDataFolder> pending;
  return pending;
}

ScreenHarness::ScreenHarness(const std::string& sceneName, const std::function<void(Profile&)>& setup,
                             std::function<void(engine::Scene&)> build, int width, int height) {
  static const bool once = [] {
    (void)engine::FontLibrary::Init();
    engine::Audio::StartupSilent();
    content::RegisterScenes();
    for (const char* name : {"Title", "Progression", "UpgradeStore", "Equip", "Options", "Achievements", "Playfield",
                             "Ending", "Credits"})
      if (!engine::SceneManager::Has(name)) engine::SceneManager::Register(name, [](engine::Scene&) {});
    return true;
  }();
  (void)once;
  // Moving out leaves the pending pointer null, so the next harness gets a fresh folder unless a
  // test prepares another.
  data_ = PendingData() ? std::move(PendingData()) : std::make_unique<testing_support::TempDataFolder>();
  Profile::DiscardCurrentForTests();
  engine::Time::Reset();
  engine::Input::Reset();
  engine::Time::SetTimeScale(1);
  engine::Application::SetHeadless(true);
  // A fixed seed gives each harness the same random sequence.
  engine::Random::InitState(5);
  gWidth = width;
  gHeight = height;
  // The profile is set up before the scene loads, so the scene's objects start from the prepared
  // values.
  Profile& p = Profile::Current();
  if (setup) setup(p);

  engine::VideoOptions vo;
  vo.width = width;
  vo.height = height;
  video_ = engine::CreateHeadlessVideoBackend(vo);
  engine::Screen::SetSize(width, height);
  scene_ = std::make_unique<engine::Scene>();
  if (build) {
    engine::SceneManager::Register("__TestScreen", std::move(build));
    [[maybe_unused]] bool ok = engine::SceneManager::LoadSceneNow(*scene_, "__TestScreen");
    assert(ok);
  } else {
    [[maybe_unused]] bool ok = engine::SceneManager::LoadSceneNow(*scene_, sceneName);
    assert(ok && "the scene is registered");
  }
  engine::RunOptions ro;
  ro.frameStep = kFrameStep;
  runner_ = std::make_unique<engine::Runner>(*scene_, *video_, ro);
}

ScreenHarness::~ScreenHarness() {
  // The runner was built on references to the scene and the video backend, so it goes before them.
  runner_.reset();
  scene_.reset();
  engine::Time::SetTimeScale(1);
  engine::Input::Reset();
  engine::Gui::ResetState();
  Profile::DiscardCurrentForTests();
}

void ScreenHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) runner_->Step();
}

// Adding 0.5 rounds to the nearest frame, so a quotient just below 72 for 1.2 s is not cut to 71.
void ScreenHarness::StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrameStep + 0.5f)); }

// Canvas y grows downwards from the centre, pixel y upwards from the bottom. At 1280x720 the scale
// is 0.72, so (500, 250) becomes (640 + 360, 720 - (360 + 180)) = (1000, 180).
engine::Vec2 ScreenHarness::ToPixels(engine::Vec2 canvas) {
  float s = static_cast<float>(gHeight) * 0.001f;
  return {static_cast<float>(gWidth) / 2 + canvas.x * s, static_cast<float>(gHeight) - (static_cast<float>(gHeight) / 2 + canvas.y * s)};
}

void ScreenHarness::Tap(engine::Vec2 canvas) {
  engine::Input::FeedPointer(0, ToPixels(canvas), true);
  Step();
  engine::Input::FeedPointer(0, ToPixels(canvas), false);
  Step();
}

void ScreenHarness::Press(engine::Key key) {
  engine::Input::FeedKey(key, true);
  Step();
  engine::Input::FeedKey(key, false);
  Step();
}

}  // namespace screens_test
