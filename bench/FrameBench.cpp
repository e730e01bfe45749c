// Frame cost on the stress rack (500 still blocks, 20 moving balls with trails, GUI text)
// at 1280x720:
//   BM_GameWork            the game's own work per frame on one core: fixed steps, updates,
//                          trigger contacts, building and sorting the draw lists, the GUI pass
//   BM_WholeFrame/default  the whole frame drawn and presented through SDL's offscreen video
//                          driver with the renderer the game picks (without a GPU: SDL's
//                          software renderer)
//   BM_WholeFrame/software the same with SDL's software renderer
//   BM_WholeFrame/opengl   the same with SDL's OpenGL renderer (here Mesa's rasteriser on
//                          the CPU, over several threads)
// Whole frames report wall time per frame as "Time" and the CPU time of the whole process,
// all threads together (the GL driver's too), per frame as "CPU".
//   BM_RackRebuild         a frame in which a block changes (the cached still layer is redrawn)
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "OffscreenVideo.h"
#include "content/GameSkin.h"
#include "content/Scenes.h"
#include "engine/Audio.h"
#include "engine/FontLibrary.h"
#include "engine/Gui.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Runner.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/platform/VideoBackend.h"

using namespace engine;

namespace {

struct Setup {
  Setup() {
    content::RegisterScenes();
    if (!FontLibrary::Init()) std::abort();
    Gui::defaultSkin = GameSkin::Get();
    Audio::StartupSilent();
  }
};

void Prepare() { static Setup once; }

void RunStress(benchmark::State& state, VideoBackend& video, bool alwaysRender, bool changeRack) {
  Random::InitState(1);
  Time::Reset();
  Scene scene;
  SceneManager::LoadSceneNow(scene, "StressRack");
  RunOptions ro;
  ro.frameStep = 1.0f / 120.0f;
  ro.alwaysRender = alwaysRender;
  Runner runner(scene, video, ro);
  for (int i = 0; i < 240; ++i) runner.Step();  // past start-up, trails at full length
  std::vector<MeshRenderer*> still;
  for (auto* r : scene.FindObjectsOfType<MeshRenderer>())
    if (r->still) still.push_back(r);
  size_t k = 0;
  for (auto _ : state) {
    if (changeRack && !still.empty()) {
      // One block changes colour: the cached layer must be rebuilt this frame.
      float t = static_cast<float>(k % 2);
      still[(k * 37) % still.size()]->SetColorOverride(Color(1, 1 - 0.3f * t, 1 - 0.3f * t));
      ++k;
    }
    runner.Step();
  }
  state.counters["objects"] = static_cast<double>(scene.objectCount());
  state.counters["stillRebuilds"] = static_cast<double>(runner.renderer().stillRebuilds());
}

void BM_GameWork(benchmark::State& state) {
  Prepare();
  VideoOptions vo;
  auto video = CreateHeadlessVideoBackend(vo);
  RunStress(state, *video, true, false);
}
BENCHMARK(BM_GameWork)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GameWorkRackChanging(benchmark::State& state) {
  Prepare();
  VideoOptions vo;
  auto video = CreateHeadlessVideoBackend(vo);
  RunStress(state, *video, true, true);
}
BENCHMARK(BM_GameWorkRackChanging)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void WholeFrame(benchmark::State& state, const char* driver, bool changeRack) {
  Prepare();
  auto video = OpenOffscreenVideo(state, driver);
  if (!video) return;
  RunStress(state, *video, false, changeRack);
}

void BM_WholeFrame_Default(benchmark::State& s) { WholeFrame(s, "", false); }
void BM_WholeFrame_Software(benchmark::State& s) { WholeFrame(s, "software", false); }
void BM_WholeFrame_OpenGl(benchmark::State& s) { WholeFrame(s, "opengl", false); }
void BM_WholeFrameRackChanging_Default(benchmark::State& s) { WholeFrame(s, "", true); }
void BM_WholeFrameRackChanging_Software(benchmark::State& s) { WholeFrame(s, "software", true); }
void BM_WholeFrameRackChanging_OpenGl(benchmark::State& s) { WholeFrame(s, "opengl", true); }
BENCHMARK(BM_WholeFrame_Default)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WholeFrame_Software)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WholeFrame_OpenGl)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WholeFrameRackChanging_Default)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WholeFrameRackChanging_Software)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WholeFrameRackChanging_OpenGl)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
