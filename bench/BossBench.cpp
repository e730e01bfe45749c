// The worst moment of a boss fight on the "Playfield" scene: the Orcus boss with its armour,
// horns, moon and guns, 20 balls hammering it, fireballs, lightning balls and explosive
// charges in the air, and a big explosion every quarter second.
//   BM_BossGameWork    the game's own work per frame on one core, draw lists and the GUI
//                      pass included (goal: under 0.5 ms)
//   BM_BossWholeFrame  the same moment drawn and presented with SDL's default renderer
//                      through the offscreen video driver at 1280x720 (goal: under 4 ms);
//                      cpuMsPerFrame is the process's CPU time per frame over all threads
// The boss's armour is made to hold for the whole run, so the boss stays whole however
// long the benchmark lasts.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "OffscreenVideo.h"
#include "content/GameSkin.h"
#include "content/Scenes.h"
#include "content/bosses/BossKit.h"
#include "content/scenes/PlayfieldScene.h"
#include "engine/Audio.h"
#include "engine/DataFolder.h"
#include "engine/FontLibrary.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Random.h"
#include "engine/Runner.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/platform/VideoBackend.h"
#include "levels/GameLevel.h"
#include "persistence/Profile.h"
#include "pieces/BlockManager.h"
#include "play/GameManager.h"

using namespace engine;

namespace {

constexpr float kFrameStep = 1.0f / 120.0f;
constexpr int kEndlessHits = 1000000;

// One data folder for the whole run, removed again when the program ends.
struct Setup {
  std::string dir = "/tmp/vb-bossbench-XXXXXX";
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

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void RunBossFight(benchmark::State& state, VideoBackend& video, bool alwaysRender) {
  Random::InitState(1);
  Time::Reset();
  Profile::Current().SetCurrentLevelName("11-9");
  content::PlayfieldSettings() = {};
  content::PlayfieldSettings().autoplay = true;
  Scene scene;
  SceneManager::LoadSceneNow(scene, "Playfield");
  RunOptions ro;
  ro.frameStep = kFrameStep;
  ro.alwaysRender = alwaysRender;
  Runner runner(scene, video, ro);
  GameManager& gm = *GameManager::Current();
  while (gm.gameState == GameState::Intro) runner.Step();
  for (BlockManager* b : scene.FindObjectsOfType<BlockManager>())
    if (b->isBossTarget) b->numHits = kEndlessHits;
  int frame = 0;
  const char* throws[] = {"ChargingFireball", "LightningBall", "ExplosiveCharge", "ChargedFireball"};
  auto keepItBusy = [&] {
    if (GameLevel* lv = gm.currentLevel.Get()) lv->remainBossHitCount = lv->totalBossHitCount = kEndlessHits;
    for (int i = gm.inPlayCount; i < GameManager::kBallPoolSize; ++i)
      gm.LaunchBall({-6.0f + 0.6f * i, 1.0f + 0.3f * (i % 7), 0}, 35.0f + 5.5f * i, false);
    if (frame % 20 == 0) gm.CreateObject(throws[(frame / 20) % 4], {-5.0f + static_cast<float>((frame / 20) % 11), 11, 0});
    if (frame % 30 == 0)
      scene.Destroy(scene.Instantiate(content::bosses::Explosion(), {-5.0f + static_cast<float>((frame / 30) % 11), 6, 0},
                                      Quat::Identity()),
                    3.0f);
    ++frame;
  };
  for (int i = 0; i < 480; ++i) {  // projectiles, trails and explosions at their full number
    keepItBusy();
    runner.Step();
  }
  const double cpuBefore = ProcessCpuSeconds();
  int frames = 0;
  for (auto _ : state) {
    keepItBusy();
    runner.Step();
    ++frames;
  }
  const double cpu = ProcessCpuSeconds() - cpuBefore;
  state.counters["cpuMsPerFrame"] = frames > 0 ? cpu * 1000.0 / frames : 0;
  state.counters["balls"] = gm.inPlayCount;
  state.counters["objects"] = static_cast<double>(scene.objectCount());
  state.counters["completed"] = gm.gameState == GameState::Completed ? 1 : 0;
}

void BM_BossGameWork(benchmark::State& state) {
  Prepare();
  VideoOptions vo;
  auto video = CreateHeadlessVideoBackend(vo);
  RunBossFight(state, *video, true);
}
BENCHMARK(BM_BossGameWork)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BossWholeFrame(benchmark::State& state) {
  Prepare();
  auto video = OpenOffscreenVideo(state);
  if (!video) return;
  RunBossFight(state, *video, false);
}
BENCHMARK(BM_BossWholeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
