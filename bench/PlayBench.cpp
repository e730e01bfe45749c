// Play benchmarks on the "Playfield" scene, played by the built-in bot:
//   BM_LevelSimulated/<level>  a whole level from its intro to completion, headless with no
//                              pictures, as `--headless --level X --autoplay` plays it:
//                              counter simSecondsPerSecond is simulated play time per
//                              wall-clock second (goal: 2000 or more on every level),
//                              cpuMicrosPerFrame the process's CPU time per simulated frame;
//                              levels 1-1 and the endless one, and per body an ordinary level
//                              and its boss
//   BM_EveryLevelSimulated/<level> the same for every shipped level, the endless one included
//                              (--benchmark_filter=EveryLevel: min, median and max over them)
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
//                              (VB_WORST_PNG=FILE with either: the moment's picture, taken
//                              once the warm-up is over, saved to FILE)
//   BM_WorstDrawLists          of the game's work at that moment, only the 3D pass's
//                              draw lists (Renderer::Build), in the thread's CPU time
//   BM_BallsGameWork/<n>       the game's own work per frame with n balls on a full rack
//                              (HUD drawn, nothing else flying): the slope between sizes is
//                              the cost of one more ball (goal: at most 3 us per ball)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "OffscreenVideo.h"
#include "content/GameSkin.h"
#include "content/Scenes.h"
#include "content/scenes/PlayfieldScene.h"
#include "engine/Audio.h"
#include "engine/DataFolder.h"
#include "engine/FontLibrary.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Png.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Runner.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/platform/VideoBackend.h"
#include "levels/GameLevel.h"
#include "levels/LevelLibrary.h"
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

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One data folder for the whole run, removed again when the program ends.
struct Setup {
  std::string dir = "/tmp/vb-playbench-XXXXXX";
  Setup() {
    if (!mkdtemp(dir.data()) || !DataFolder::SetPath(dir)) std::abort();
    content::RegisterScenes();
    if (!FontLibrary::Init()) std::abort();
    Gui::defaultSkin = GameSkin::Get();
    Audio::StartupSilent();
  }
  ~Setup() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
void Prepare() { static Setup once; }

void BM_LevelSimulated(benchmark::State& state, const char* level) {
  Prepare();
  VideoOptions vo;
  auto video = CreateHeadlessVideoBackend(vo);
  Application::SetHeadless(true);  // as the program's --headless runs
  double simulated = 0, frameCount = 0;
  int completed = 0, runs = 0;
  const double cpuStart = ProcessCpuSeconds();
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
    frameCount += frames;
    completed += gm && gm->gameState == GameState::Completed ? 1 : 0;
    ++runs;
  }
  const double cpu = ProcessCpuSeconds() - cpuStart;
  Application::SetHeadless(false);
  state.counters["cpuMicrosPerFrame"] = frameCount > 0 ? cpu * 1e6 / frameCount : 0;
  state.counters["simSecondsPerSecond"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["completed"] = static_cast<double>(completed) / runs;
  state.counters["levelSeconds"] = simulated / runs;
}
BENCHMARK_CAPTURE(BM_LevelSimulated, 1_1, "1-1")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LevelSimulated, InfiniteRainbow, "InfiniteRainbowLevel")->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Per body of the solar system: an ordinary level and the boss that ends it.
#define VB_TIER_LEVELS(tier, boss)                                                                                 \
  BENCHMARK_CAPTURE(BM_LevelSimulated, tier##_3, #tier "-3")->Unit(benchmark::kMillisecond)->MinTime(1.0);          \
  BENCHMARK_CAPTURE(BM_LevelSimulated, tier##_##boss##_boss, #tier "-" #boss)->Unit(benchmark::kMillisecond)->MinTime(1.0)
VB_TIER_LEVELS(1, 5);
VB_TIER_LEVELS(2, 6);
VB_TIER_LEVELS(3, 7);
VB_TIER_LEVELS(4, 8);
VB_TIER_LEVELS(5, 9);
VB_TIER_LEVELS(6, 9);
VB_TIER_LEVELS(7, 9);
VB_TIER_LEVELS(8, 9);
VB_TIER_LEVELS(9, 9);
VB_TIER_LEVELS(10, 9);
VB_TIER_LEVELS(11, 9);
VB_TIER_LEVELS(12, 9);
VB_TIER_LEVELS(13, 10);
#undef VB_TIER_LEVELS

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

// What a run of the worst moment times.
enum class Timed { WholeStep, DrawListsOnly };

void RunWorst(benchmark::State& state, VideoBackend& video, bool alwaysRender, Timed timed = Timed::WholeStep) {
  const char* picture = video.drawsPictures() ? std::getenv("VB_WORST_PNG") : nullptr;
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
    if (i == 359 && picture) runner.CaptureNextFrame();
    runner.Step();
  }
  if (picture) {
    // VB_WORST_PNG=FILE: the moment's picture after the warm-up, to compare looks.
    std::vector<Rgba8> pixels;
    int w = 0, h = 0;
    if (!video.TakeCapture(pixels, w, h) || !WritePng(picture, pixels, w, h)) state.SkipWithError("no picture");
  }
  const double cpuBefore = ProcessCpuSeconds();
  Renderer drawLists;
  for (auto _ : state) {
    topUp();
    runner.Step();
    if (timed == Timed::DrawListsOnly) {
      // The thread's CPU time, so a busy machine's other work is not counted.
      const double start = ThreadCpuSeconds();
      drawLists.Build(scene);
      benchmark::DoNotOptimize(drawLists.dynamic().indices().data());
      state.SetIterationTime(ThreadCpuSeconds() - start);
    }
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

void BM_WorstDrawLists(benchmark::State& state) {
  Prepare();
  VideoOptions vo;
  auto video = CreateHeadlessVideoBackend(vo);
  RunWorst(state, *video, false, Timed::DrawListsOnly);
}
BENCHMARK(BM_WorstDrawLists)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseManualTime();

// n balls on the worst rack, the HUD drawn, nothing else added: the balls beyond the pool's
// twenty are parked in the pool the way the game parks its own.
void BM_BallsGameWork(benchmark::State& state) {
  Prepare();
  VideoOptions vo;
  auto video = CreateHeadlessVideoBackend(vo);
  const int balls = static_cast<int>(state.range(0));
  Random::InitState(1);
  Time::Reset();
  Profile::Current().SetCurrentLevelName("Worst");
  content::PlayfieldSettings() = {};
  content::PlayfieldSettings().autoplay = true;
  content::PlayfieldSettings().layoutText = WorstRack();
  Scene scene;
  SceneManager::LoadSceneNow(scene, "Playfield");
  RunOptions ro;
  ro.frameStep = kFrameStep;
  ro.alwaysRender = true;
  Runner runner(scene, *video, ro);
  GameManager& gm = *GameManager::Current();
  while (gm.gameState == GameState::Intro) runner.Step();
  for (int i = GameManager::kBallPoolSize; i < balls; ++i) {
    GameObject& o = scene.Instantiate(gm.ballPrefab, {0, -40, 0}, Quat::Identity());
    o.SetActive(false);
    if (auto* b = o.GetComponent<BallManager>()) gm.ballPool.push_back(Ref<BallManager>(b));
  }
  auto topUp = [&] {
    for (int i = gm.inPlayCount; i < balls; ++i)
      gm.LaunchBall({-6.0f + 12.0f * static_cast<float>(i % 20) / 20, 1.0f + 0.3f * static_cast<float>(i % 7), 0},
                    35.0f + 5.5f * static_cast<float>(i % 20), false);
  };
  for (int i = 0; i < 240; ++i) {  // trails at their full length
    topUp();
    runner.Step();
  }
  for (auto _ : state) {
    topUp();
    runner.Step();
  }
  state.counters["balls"] = gm.inPlayCount;
}
BENCHMARK(BM_BallsGameWork)->Arg(1)->Arg(10)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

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

int main(int argc, char** argv) {
  for (const Template& t : LevelLibrary::Templates())
    benchmark::RegisterBenchmark(("BM_EveryLevelSimulated/" + t.name).c_str(),
                                 [name = t.name](benchmark::State& state) { BM_LevelSimulated(state, name.c_str()); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.5);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
