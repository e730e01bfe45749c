// vestral-block: parses the command line, opens the window (or runs headless), and runs
// the game's scenes until the player quits or the asked number of frames has run.
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "content/GameSkin.h"
#include "content/Scenes.h"
#include "engine/Audio.h"
#include "engine/DataFolder.h"
#include "engine/FontLibrary.h"
#include "engine/Gui.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/Random.h"
#include "engine/Runner.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/platform/VideoBackend.h"

using namespace engine;

namespace {
constexpr float kDeterministicFrameStep = 1.0f / 120.0f;

int Fail(const std::string& message, int status) {
  std::cerr << "vestral-block: " << message << '\n';
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = CommandLine::Parse(args, error);
  if (!parsed) return Fail(error, 2);
  CommandLine cl = *parsed;
  if (cl.help) {
    std::cout << CommandLine::HelpText();
    return 0;
  }
  if (cl.version) {
    std::cout << "vestral-block " << VB_VERSION << '\n';
    return 0;
  }

  // Data folder and log.
  if (!cl.dataDir.empty() && !DataFolder::SetPath(cl.dataDir))
    return Fail("cannot use the data folder \"" + cl.dataDir + "\"", 2);
  Log::SetFile(DataFolder::FilePath("log.txt"));
  Log::Info(std::string("Vestral Block ") + VB_VERSION + ", data folder " + DataFolder::Path());

  // Scripted input.
  std::optional<InputScript> script;
  if (!cl.inputScript.empty()) {
    FILE* f = std::fopen(cl.inputScript.c_str(), "rb");
    if (!f) return Fail("cannot read the input script \"" + cl.inputScript + "\"", 2);
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    script = InputScript::Parse(text, error);
    if (!script) return Fail(error, 2);
  }

  content::RegisterScenes();
  std::string sceneName = cl.scene.empty() ? content::FirstSceneName() : cl.scene;
  if (!SceneManager::Has(sceneName)) {
    std::string names;
    for (auto& n : SceneManager::Names()) names += " " + n;
    return Fail("no scene named \"" + sceneName + "\" (scenes:" + names + ")", 2);
  }

  // Video.
  VideoOptions vo;
  vo.width = cl.width;
  vo.height = cl.height;
  vo.fullscreen = cl.fullscreen.value_or(false);
  vo.renderDriver = cl.renderer;
  std::unique_ptr<VideoBackend> video;
  Application::SetHeadless(cl.headless);
  if (cl.headless) {
    video = CreateHeadlessVideoBackend(vo);
  } else {
    video = CreateSdlVideoBackend(vo, error);
    if (!video) return Fail(error, error.rfind("unknown renderer", 0) == 0 ? 2 : 1);
  }
  Log::Info("Video: " + video->Describe());

  if (!FontLibrary::Init()) return Fail(FontLibrary::lastError(), 1);
  Gui::defaultSkin = GameSkin::Get();
  Audio::Startup(!cl.headless);

  // Headless runs and runs of a fixed length are deterministic: a fixed frame step and a
  // fixed seed unless one is given.
  const bool fixedRun = cl.headless || cl.frames >= 0 || !cl.screenshot.empty();
  uint32_t seed = cl.seed.value_or(fixedRun ? 1u : static_cast<uint32_t>(std::time(nullptr)));
  Random::InitState(static_cast<int>(seed));
  int64_t frames = cl.frames;
  if (frames < 0 && !cl.screenshot.empty()) frames = 120;

  int status = 0;
  {
    Scene scene;
    SceneManager::LoadSceneNow(scene, sceneName);
    RunOptions ro;
    ro.frames = frames;
    ro.frameStep = fixedRun ? kDeterministicFrameStep : 0;
    ro.script = script ? &*script : nullptr;
    Runner runner(scene, *video, ro);
    while (true) {
      if (!cl.screenshot.empty() && frames > 0 && static_cast<int64_t>(runner.framesRun()) == frames - 1)
        runner.CaptureNextFrame();
      if (!runner.Step()) break;
    }
    if (!cl.screenshot.empty()) {
      std::vector<Rgba8> pixels;
      int w = 0, h = 0;
      if (!video->TakeCapture(pixels, w, h)) {
        status = Fail("no frame was captured for " + cl.screenshot, 1);
      } else if (!WritePng(cl.screenshot, pixels, w, h)) {
        status = Fail("cannot write " + cl.screenshot, 1);
      } else {
        Log::Info("Saved " + cl.screenshot);
      }
    }
    if (cl.headless) std::cout << Runner::Digest(scene) << std::endl;
  }
  Audio::Shutdown();
  video.reset();
  return status;
}
