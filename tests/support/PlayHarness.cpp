/*
 * Puts the shared engine state back to a known start, loads the Playfield scene on a headless
 * video backend and drives it one runner step at a time. The constructor's order matters: profile
 * and playfield settings come first, then the scene, then the runner that refers to it. The input
 * helpers feed a state and step, so they advance the play themselves.
 */
#include "support/PlayHarness.h"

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
#include "play/GameManager.h"
#include "play/InputManager.h"
#include "pieces/PlayerBarManager.h"

namespace testing_support {

PlayHarness::PlayHarness(Options options) {
  // A static initialiser runs once per process, so later harnesses reuse the fonts, silent audio
  // and scene registrations.
  static const bool once = [] {
    (void)engine::FontLibrary::Init();  // text measures without a font too; a font makes it real
    engine::Audio::StartupSilent();
    content::RegisterScenes();
    return true;
  }();
  (void)once;
  // The member folder_ has already switched the data folder, so a profile left by an earlier test
  // must go before Current is called.
  Profile::DiscardCurrentForTests();
  engine::Time::Reset();
  engine::Input::Reset();
  engine::Time::SetTimeScale(1);
  engine::Application::SetHeadless(true);
  engine::Random::InitState(options.seed);
  InputManager::trackFinger = -1;

  Profile& profile = Profile::Current();
  profile.SetCurrentLevelName(options.levelName);
  if (options.setupProfile) options.setupProfile(profile);
  // This reset follows setupProfile, so playfield options changed by that callback do not last
  // into the scene load.
  content::PlayfieldSettings() = content::PlayfieldOptions{};
  content::PlayfieldSettings().autoplay = options.autoplay;
  if (!options.layout.empty()) content::PlayfieldSettings().layoutText = options.layout;

  engine::VideoOptions vo;
  vo.width = 1280;
  vo.height = 720;
  video_ = engine::CreateHeadlessVideoBackend(vo);
  scene_ = std::make_unique<engine::Scene>();
  const bool loaded = engine::SceneManager::LoadSceneNow(*scene_, "Playfield");
  assert(loaded && "the Playfield scene is registered");
  (void)loaded;
  engine::RunOptions ro;
  ro.frameStep = kFrameStep;
  runner_ = std::make_unique<engine::Runner>(*scene_, *video_, ro);
}

PlayHarness::~PlayHarness() {
  // The runner was given references to the scene and the video, so it goes first.
  runner_.reset();
  scene_.reset();
  content::PlayfieldSettings() = content::PlayfieldOptions{};
  engine::Time::SetTimeScale(1);
  engine::Input::Reset();
  Profile::DiscardCurrentForTests();
}

void PlayHarness::Step(int frames) {
  for (int i = 0; i < frames; ++i) runner_->Step();
}

// Adding a half rounds to the nearest frame: 0.1 s gives about 12.5, cut to 12 frames.
void PlayHarness::StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrameStep + 0.5f)); }

bool PlayHarness::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  // The condition is first tested after a step, so one that already holds still costs a frame.
  for (int i = 0; i < maxFrames; ++i) {
    runner_->Step();
    if (condition()) return true;
  }
  return false;
}

void PlayHarness::SkipIntro() {
  RunUntil([&] { return controller().gameState != GameState::Intro; }, 10 * 120);
}

void PlayHarness::Tap(engine::Vec2 pixels, int finger) {
  engine::Input::FeedPointer(finger, pixels, true);
  Step();
  engine::Input::FeedPointer(finger, pixels, false);
  Step();
}

void PlayHarness::PressKey(engine::Key key) {
  engine::Input::FeedKey(key, true);
  Step();
  engine::Input::FeedKey(key, false);
  Step();
}

GameManager& PlayHarness::controller() const {
  GameManager* gm = GameManager::Current();
  assert(gm && "the play scene has a controller");
  return *gm;
}

PlayerBarManager& PlayHarness::paddle() const {
  PlayerBarManager* bar = controller().playerBarManager.Get();
  assert(bar && "the play scene has a paddle");
  return *bar;
}

std::string Layout(std::initializer_list<const char*> lines) {
  std::string out;
  bool first = true;
  for (const char* l : lines) {
    // The break goes before each line but the first: "ab" and "cd" give "ab\r\ncd", with none at
    // the end.
    if (!first) out += "\r\n";
    out += l;
    first = false;
  }
  return out;
}

}  // namespace testing_support
