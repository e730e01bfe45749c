// Play benchmarks on the "Playfield" scene, played by the built-in bot:
//   BM_LevelSimulated/<level>  a whole level from its intro to completion, headless with no
//                              pictures: counter simSecondsPerSecond is simulated play time
//                              per wall-clock second (goal: 500 or more)
//   BM_WorstGameWork           the worst moment: 20 balls, a full rack, debris and trails,
//                              status messages, capsules falling, the forcefield and laser,
//                              the HUD with five worn power-up buttons; the game's own work
//                              per frame on one core,
//                              draw lists and the GUI pass included (goal: under 0.5 ms)
//   BM_WorstWholeFrame         the same moment drawn and presented through the offscreen
//                              video driver at 1280x720 with the renderer the game picks
//                              (goal: under 4 ms); "Time" is wall time, "CPU" the whole
//                              process's CPU time over all threads
//   BM_WorstWholeFrameOpenGl   the same with SDL's OpenGL renderer
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "OffscreenVideo.h"
#include "content/GameSkin.h"
#include "content/Scenes.h"
#include "content/scenes/PlayfieldScene.h"
#include "engine/Audio.h"
#include "engine/DataFolder.h"
#include "engine/FontLibrary.h"
#include "engine/Gui.h"
#include "engine/Random.h"
#include "engine/Runner.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/platform/VideoBackend.h"
#include "levels/GameLevel.h"
#include "persistence/Profile.h"
#include "pickups/FallingPickup.h"
#include "pieces/BallManager.h"
#include "pieces/Forcefield.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

using namespace engine;

namespace {

constexpr float kFrameStep = 1.0f / 120.0f;

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

struct Setup {
  Setup() {
    std::string dir = "/tmp/vb-playbench-XXXXXX";
    if (!mkdtemp(dir.data()) || !DataFolder::SetPath(dir)) std::abort();
    content::RegisterScenes();
    if (!FontLibrary::Init()) std::abort();
    Gui::defaultSkin = GameSkin::Get();
    Audio::StartupSilent();
  }
};
void Prepare() { static Setup once; }

void BM_LevelSimulated(benchmark::State& state, const char* level) {
  Prepare();
  VideoOptions vo;
  auto video = CreateHeadlessVideoBackend(vo);
  Application::SetHeadless(true);  // as the program's --headless runs
  double simulated = 0;
  int completed = 0, runs = 0;
  for (auto _ : state) {
    Random::InitState(1);
    Time::Reset();
    Profile::Current().SetCurrentLevelName(level);
    content::PlayfieldSettings() = {};
    content::PlayfieldSettings().autoplay = true;
    Scene scene;
    SceneManager::LoadSceneNow(scene, "Playfield");
    RunOptions ro;
    ro.frameStep = kFrameStep;
    Runner runner(scene, *video, ro);
    GameManager* gm = GameManager::Current();
    int frames = 0;
    while (gm && gm->gameState != GameState::Completed && frames < 20 * 60 * 120) {
      runner.Step();
      ++frames;
    }
    simulated += frames * static_cast<double>(kFrameStep);
    completed += gm && gm->gameState == GameState::Completed ? 1 : 0;
    ++runs;
  }
  Application::SetHeadless(false);
  state.counters["simSecondsPerSecond"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["completed"] = static_cast<double>(completed) / runs;
  state.counters["levelSeconds"] = simulated / runs;
}
BENCHMARK_CAPTURE(BM_LevelSimulated, 1_1, "1-1")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LevelSimulated, InfiniteRainbow, "InfiniteRainbowLevel")->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A full field: silver and gold blocks that stand up to the balls for the whole run, and
// one countable block out of reach below the field so the level never completes.
std::string WorstRack() {
  std::string layout = "\r\n";
  for (int row = 0; row < 20; ++row) {
    std::string line;
    for (int c = 0; c < 28; ++c) line += (row + c) % 3 == 0 ? '0' : '6';
    layout += line + "\r\n";
  }
  for (int row = 0; row < 25; ++row) layout += "\r\n";
  layout += "V";
  return layout;
}

void RunWorst(benchmark::State& state, VideoBackend& video, bool alwaysRender) {
  Random::InitState(1);
  Time::Reset();
  Profile& profile = Profile::Current();
  profile.SetCurrentLevelName("Worst");
  // Five worn power-ups: the HUD draws its whole button column.
  for (int slot = 0; slot < 5; ++slot) {
    profile.AddItems(9 + slot, 1);
    profile.EquipItem(slot, 9 + slot);
  }
  content::PlayfieldSettings() = {};
  content::PlayfieldSettings().autoplay = true;
  content::PlayfieldSettings().layoutText = WorstRack();
  Scene scene;
  SceneManager::LoadSceneNow(scene, "Playfield");
  RunOptions ro;
  ro.frameStep = kFrameStep;
  ro.alwaysRender = alwaysRender;
  Runner runner(scene, video, ro);
  GameManager& gm = *GameManager::Current();
  while (gm.gameState == GameState::Intro) runner.Step();
  int frame = 0;
  auto topUp = [&] {
    for (int i = gm.inPlayCount; i < GameManager::kBallPoolSize; ++i)
      gm.LaunchBall({-6.0f + 0.6f * i, 1.0f + 0.3f * (i % 7), 0}, 35.0f + 5.5f * i, false);
    if (frame % 40 == 0) gm.SetStatusMessage(frame % 80 == 0 ? "Incoming Boss Alert!!!" : "12 Block Combo: 1,234 Points!");
    // Capsules raining down (about twenty in flight), the forcefield up and the laser
    // firing. No mega ball capsules: a mega ball would clear the rack that makes this
    // moment the worst.
    if (frame % 30 == 0 && !gm.powerupPrefabs.empty()) {
      size_t kind = static_cast<size_t>(frame / 30) % gm.powerupPrefabs.size();
      if (kind == 5) kind = 2;
      const float x = -6.5f + static_cast<float>((frame * 37) % 130) * 0.1f;
      scene.Instantiate(gm.powerupPrefabs[kind], {x, 11.0f, 0}, Quat::Identity());
    }
    if (Forcefield* f = gm.forceField.Get()) f->charges = Forcefield::kMaxCharges;
    if (PlayerBarManager* bar = gm.playerBarManager.Get(); bar && !bar->hasLaser) bar->GiveLaser();
    ++frame;
  };
  for (int i = 0; i < 360; ++i) {  // trails, debris and messages at their full number
    topUp();
    runner.Step();
  }
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    topUp();
    runner.Step();
  }
  // The renderer may draw on threads of its own: the whole process's CPU per frame.
  state.counters["cpuMsAllThreads"] =
      benchmark::Counter((ProcessCpuSeconds() - cpuBefore) * 1000 / static_cast<double>(state.iterations()));
  state.counters["capsules"] = static_cast<double>(scene.FindObjectsOfType<FallingPickup>().size());
  state.counters["balls"] = gm.inPlayCount;
  state.counters["blocks"] = gm.currentLevel ? gm.currentLevel->remainBlocksCount : 0;
  state.counters["objects"] = static_cast<double>(scene.objectCount());
}

void BM_WorstGameWork(benchmark::State& state) {
  Prepare();
  VideoOptions vo;
  auto video = CreateHeadlessVideoBackend(vo);
  RunWorst(state, *video, true);
}
BENCHMARK(BM_WorstGameWork)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WorstWholeFrame(benchmark::State& state) {
  Prepare();
  auto video = OpenOffscreenVideo(state);
  if (!video) return;
  RunWorst(state, *video, false);
}
BENCHMARK(BM_WorstWholeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

void BM_WorstWholeFrameOpenGl(benchmark::State& state) {
  Prepare();
  auto video = OpenOffscreenVideo(state, "opengl");
  if (!video) return;
  RunWorst(state, *video, false);
}
BENCHMARK(BM_WorstWholeFrameOpenGl)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
