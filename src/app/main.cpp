// vestral-block: parses the command line, opens the window (or runs headless), and runs
// the game's scenes until the player quits or the asked number of frames has run.
#include <cstdio>
#include <ctime>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/CampaignBot.h"
#include "app/CommandLine.h"
#include "app/PlayResult.h"
#include "app/ReplayHeader.h"
#include "content/ContentCheck.h"
#include "content/GameSkin.h"
#include "content/art/AppIcon.h"
#include "content/Scenes.h"
#include "content/scenes/PlayfieldScene.h"
#include "engine/Audio.h"
#include "engine/DataFolder.h"
#include "engine/DataRoot.h"
#include "engine/FontLibrary.h"
#include "engine/Gui.h"
#include "engine/InputScript.h"
#include "engine/InputTape.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/Random.h"
#include "engine/Runner.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Platform.h"
#include "engine/platform/VideoBackend.h"
#include "engine/platform/web/Browser.h"
#include "levels/GameLevel.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/Profile.h"
#include "play/GameManager.h"
#include "screens/DisplaySettings.h"

using namespace engine;

namespace {
constexpr float kDeterministicFrameStep = 1.0f / 120.0f;
// A bot run that has not cleared the level after this much play gives up.
constexpr int64_t kAutoplayFrameLimit = 20 * 60 * 120;

int Fail(const std::string& message, int status) {
  std::cerr << "vestral-block: " << message << '\n';
  return status;
}

int Run(int argc, char** argv);

#ifdef __EMSCRIPTEN__
// In a browser, Run() hands the frames to the page and returns at once: the run lives on the
// heap for as long as the page is open, one Step per animation frame.
struct BrowserRun {
  std::unique_ptr<VideoBackend> video;
  Scene scene;
  std::optional<InputScript> script;
  std::unique_ptr<Runner> runner;
  bool botRun = false;
  bool reported = false;
};

// The bot's result line goes to the console and becomes the page's title.
void ReportBotResult(BrowserRun& run, const std::string& line) {
  run.reported = true;
  std::cout << line << std::endl;
  browser::SetTitle(line);
}

void BrowserFrame(void* arg) {
  auto& run = *static_cast<BrowserRun*>(arg);
  const double start = browser::Now();
  if (!run.runner->Step()) {
    browser::StopFrames();
    return;
  }
  browser::CountFrame(browser::Now() - start);
  if (!run.botRun || run.reported) return;
  GameManager* gm = GameManager::Current();
  if (!gm) {
    ReportBotResult(run, "the play scene has no play controller");
  } else if (gm->gameState == GameState::Completed) {
    ReportBotResult(run, PlayResult::From(*gm).Line());
  } else if (Time::realtimeSinceStartup() > kAutoplayFrameLimit / 120.0) {
    ReportBotResult(run, PlayResult::From(*gm).Line() + " (the bot gave up)");
  }
}

int RunInBrowser(std::unique_ptr<VideoBackend> video, const std::string& sceneName,
                 std::optional<InputScript> script, bool botRun) {
  auto* run = new BrowserRun;  // lives until the page closes
  run->video = std::move(video);
  run->script = std::move(script);
  run->botRun = botRun;
  SceneManager::LoadSceneNow(run->scene, sceneName);
  RunOptions ro;
  ro.script = run->script ? &*run->script : nullptr;
  run->runner = std::make_unique<Runner>(run->scene, *run->video, ro);
  browser::RunEveryAnimationFrame(&BrowserFrame, run);
  return 0;
}
#endif
}  // namespace

// Whatever goes wrong below ends with a message and a status, never an uncaught exception.
int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Big buffers (a song being made on the sound worker, large pictures) come straight from
  // the system and go back to it when freed. glibc's moving threshold would otherwise keep
  // them in the heaps once a few were freed: about 10 MB resident for the rest of a play.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Fail("out of memory", 1);
  } catch (const std::exception& e) {
    return Fail(std::string("stopped by an error: ") + e.what(), 1);
  }
}

namespace {
int Run(int argc, char** argv) {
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

  // A window's first step, the connection to the window system, runs on a helper thread
  // while the data, the catalogue and the fonts are read.
  if (!cl.headless && !cl.checkContent) BeginVideoStartup();

  // Data folder and log.
  if (!cl.dataDir.empty() && !DataFolder::SetPath(cl.dataDir))
    return Fail("cannot use the data folder \"" + cl.dataDir + "\"", 2);
  // The last run's log stays as log.txt.1: it may name a file the last start kept aside.
  std::string logProblem;
  const bool logOpen = Log::SetFile(DataFolder::FilePath("log.txt"), true, &logProblem);
  Log::Info(std::string("Vestral Block ") + VB_VERSION + ", data folder " + DataFolder::Path());
  if (!logOpen) Log::Error("No log file this run: " + logProblem);
  if (int cleared = DataFolder::ClearTemporaries(); cleared > 0)
    Log::Info("Cleared " + std::to_string(cleared) + " temporary file(s) left by an interrupted save");

  // The game's own data: where --data-root says, or beside the program.
  if (!cl.dataRoot.empty()) {
    if (!DataRoot::SetPath(cl.dataRoot, error)) return Fail(error, 1);
  } else {
    DataRoot::SetExecutableFolder(ProgramFolder());
    std::vector<std::string> looked;
    if (!DataRoot::Find(looked)) {
      std::string places;
      for (const auto& p : looked) places += "\n  " + p;
      return Fail(std::string("cannot find the game's data (") + DataRoot::kMarker + "); looked in:" + places +
                      "\n(--data-root DIR names another folder)",
                  1);
    }
  }
  Log::Info("Game data " + DataRoot::Path());
  {
    std::vector<std::string> problems;
    if (!LevelCatalogue::Load(LevelCatalogue::DefaultFile(), problems)) {
      std::string why;
      for (const auto& p : problems) why += "\n  " + p;
      return Fail("the game's data in " + DataRoot::Path() + " is damaged:" + why, 1);
    }
  }

  // The content check needs no window, no sound and no scene.
  if (!cl.catalogue.empty() && !cl.checkContent) return Fail("--catalogue goes with --check-content", 2);
  if (cl.checkContent) {
    Log::SetEcho(false);  // the faults are the output; the log file keeps the rest
    const std::string file = cl.catalogue.empty() ? LevelCatalogue::DefaultFile() : cl.catalogue;
    const std::vector<std::string> faults = content::CheckContent(file);
    for (const std::string& f : faults) std::cout << f << '\n';
    if (faults.empty()) {
      const LevelCatalogue* shipped = cl.catalogue.empty() ? LevelCatalogue::Shared() : nullptr;
      std::cout << "content check: no fault in " << file;
      if (shipped) std::cout << " (" << shipped->levels.size() << " levels)";
      std::cout << std::endl;
      return 0;
    }
    std::cout << "content check: " << faults.size() << (faults.size() == 1 ? " fault" : " faults") << " in " << file
              << std::endl;
    return 1;
  }

  // Scripted input.
  std::optional<InputScript> script;
  if (!cl.inputScript.empty()) {
    auto text = DataFolder::ReadFileAt(cl.inputScript);
    if (!text) return Fail("cannot read the input script \"" + cl.inputScript + "\"", 2);
    script = InputScript::Parse(*text, error);
    if (!script) return Fail(error, 2);
  }

  // A replay: its input, and the scene, level, seed and size it was played with.
  std::optional<ReplayHeader> replay;
  if (!cl.replay.empty()) {
    auto text = DataFolder::ReadFileAt(cl.replay);
    if (!text) return Fail("cannot read the replay \"" + cl.replay + "\"", 2);
    replay = ReplayHeader::Parse(*text, error);
    if (replay) script = InputScript::Parse(*text, error);
    if (!replay || !script) return Fail(cl.replay + ": " + error, 2);
    if (cl.scene.empty()) cl.scene = replay->scene;
    if (cl.level.empty() && cl.layout.empty()) cl.level = replay->level;
    if (!cl.seed) cl.seed = replay->seed;
    if (!cl.sizeGiven) {
      cl.width = replay->width;
      cl.height = replay->height;
    }
    content::PlayfieldSettings().recordPlays = false;  // watching a play again earns nothing
  }

  // A level to play: --level, --layout and --autoplay start in the play scene; a campaign
  // starts at the title.
  const bool playLevel = cl.campaign == 0 && (!cl.level.empty() || !cl.layout.empty() || cl.autoplay);
  if (!cl.layout.empty()) {
    auto text = DataFolder::ReadFileAt(cl.layout);
    if (!text) return Fail("cannot read the layout file \"" + cl.layout + "\"", 2);
    if (auto problem = GameLevel::CheckOutsideLayout(*text))
      return Fail("the layout file \"" + cl.layout + "\" cannot be played: " + *problem, 2);
    content::PlayfieldSettings().layoutText = *text;
    content::PlayfieldSettings().recordPlays = false;  // not one of the game's levels: nothing to save
  }
  if (!cl.level.empty() && cl.layout.empty()) {
    if (!content::PlayfieldHasLevel(cl.level))
      return Fail("no level named \"" + cl.level + "\" (neither in the level catalogue nor in the level folder)", 2);
  }
  if (!cl.level.empty()) Profile::Current().SetCurrentLevelName(cl.level);
  else if (!cl.layout.empty()) Profile::Current().SetCurrentLevelName("Layout");  // a rack of its own
  content::PlayfieldSettings().autoplay = cl.autoplay;

  content::RegisterScenes();
  std::string sceneName = cl.scene.empty() ? (playLevel ? "Playfield" : content::FirstSceneName()) : cl.scene;
  if (!SceneManager::Has(sceneName)) {
    std::string names;
    for (auto& n : SceneManager::Names()) names += " " + n;
    return Fail("no scene named \"" + sceneName + "\" (scenes:" + names + ")", 2);
  }

  // Video.
  VideoOptions vo;
  vo.width = cl.width;
  vo.height = cl.height;
  // The window mode the player chose in the options, unless the command line says; runs of
  // a fixed length (screenshots, tests) stay in a window.
  const bool fixedLength = cl.headless || cl.frames >= 0 || !cl.screenshot.empty();
  vo.fullscreen = cl.fullscreen.value_or(!fixedLength && DisplaySettings::StoredFullScreen(false));
  vo.renderDriver = cl.renderer;
  if (!cl.headless) {
    vo.iconSize = 64;
    vo.icon = content::AppIcon::Draw(vo.iconSize);
  }
  Application::SetHeadless(cl.headless);
  // Fonts and the skin need no window: read while the window system's connection is made.
  if (!FontLibrary::Init()) return Fail(FontLibrary::lastError(), 1);
  Gui::defaultSkin = GameSkin::Get();

  std::unique_ptr<VideoBackend> video;
  if (cl.headless) {
    video = CreateHeadlessVideoBackend(vo);
  } else {
    WaitForVideoStartup();
    video = CreateSdlVideoBackend(vo, error);
    EndVideoStartup();
    if (!video) return Fail(error, error.rfind("unknown renderer", 0) == 0 ? 2 : 1);
  }
  Log::Info("Video: " + video->Describe());
  // The sound card is the program's choice, as the window is: none for a headless run.
  if (cl.headless) Audio::StartupSilent();
  else Audio::StartupWith(CreateSdlAudioDevice());

  // Headless runs and runs of a fixed length are deterministic: a fixed frame step and a
  // fixed seed unless one is given.
  const bool fixedRun = cl.headless || cl.frames >= 0 || !cl.screenshot.empty();
  uint32_t seed = cl.seed.value_or(fixedRun ? 1u : static_cast<uint32_t>(std::time(nullptr)));
  Random::InitState(static_cast<int>(seed));
  int64_t frames = cl.frames;
  if (frames < 0 && !cl.screenshot.empty()) frames = 120;
  if (frames < 0 && replay && replay->frames >= 0) frames = replay->frames;  // the replay ends where the play did
  // Headless plays by the bot, and plays recorded or replayed, end with a result line once
  // the level is completed and the play saved (or when the bot gives up).
  const bool botRun = cl.headless && (cl.autoplay || replay || !cl.record.empty()) && sceneName == "Playfield";
  if (botRun && frames < 0) frames = kAutoplayFrameLimit;
  // A campaign: the bot goes through the screens from the title, level after level.
  std::optional<PlayResult> atCompletion;
  std::optional<CampaignBot> campaign;
  if (cl.campaign > 0) {
    campaign.emplace(cl.campaign, kAutoplayFrameLimit);
    campaign->onResult = [](const PlayResult& r) { std::cout << r.Line() << std::endl; };
  }

#ifdef __EMSCRIPTEN__
  // The page passes no replay or recording: it plays, or lets the bot play.
  if (!cl.headless) return RunInBrowser(std::move(video), sceneName, std::move(script), cl.autoplay && sceneName == "Playfield");
#endif
  if (replay) InputTape::StartPlayback(&*script);
  else if (!cl.record.empty()) InputTape::StartRecording();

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
      if (botRun) {
        // The line tells the play as it ended, before the tally moves its blocks away.
        GameManager* gm = GameManager::Current();
        if (gm && gm->gameState == GameState::Completed && !atCompletion) atCompletion = PlayResult::From(*gm);
        if (CampaignBot::TallyDoneAndSaved(scene)) break;
      }
      if (campaign) {
        campaign->Step(scene);
        if (campaign->done()) break;
      }
    }
    if (!cl.record.empty()) {
      ReplayHeader h;
      h.scene = sceneName;
      h.level = cl.layout.empty() ? cl.level : "";  // a layout file is named again on the command line
      h.seed = seed;
      h.width = cl.width;
      h.height = cl.height;
      h.byBot = cl.autoplay;
      h.frames = static_cast<int64_t>(runner.framesRun());
      std::string file;
      for (const auto& line : h.Lines()) file += "# " + line + "\n";
      if (!cl.layout.empty()) file += "# played with --layout " + cl.layout + "\n";
      file += InputTape::Text();
      if (!DataFolder::WriteFileAtomic(cl.record, file)) status = Fail("cannot write the replay " + cl.record, 1);
      else Log::Info("Recorded the play in " + cl.record);
    }
    InputTape::Stop();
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
    if (botRun) {
      GameManager* gm = GameManager::Current();
      if (!gm) {
        status = Fail("the play scene has no play controller", 1);
      } else {
        const PlayResult result = atCompletion.value_or(PlayResult::From(*gm));
        std::cout << result.Line() << std::endl;
        if (!result.completed) {
          // Say why, so a failed run in a script is not a bare status 1.
          std::string why = replay ? std::string("the replay ended before the level was cleared")
                            : static_cast<int64_t>(runner.framesRun()) >= frames
                                ? "the bot gave up: the level was not cleared within " + std::to_string(frames) +
                                      " frames (" + std::to_string(frames / 120) + " s of play)"
                                : "the run ended before the level was cleared";
          if (GameLevel* lv = gm->currentLevel.Get())
            why += lv->isBossLevel ? "; boss hits left: " + std::to_string(lv->remainBossHitCount)
                                   : "; blocks left: " + std::to_string(lv->remainBlocksCount);
          status = Fail(why, 1);
        }
      }
    } else if (campaign) {
      if (!campaign->succeeded()) {
        std::string why = campaign->problem();
        if (why.empty())
          why = "the run ended after " + std::to_string(campaign->levelsPlayed()) + " of " +
                std::to_string(cl.campaign) + " levels";
        status = Fail(why, 1);
      }
    } else if (cl.headless) {
      std::cout << Runner::Digest(scene) << std::endl;
    }
  }
  if (!cl.headless && !cl.fullscreen) DisplaySettings::RememberWindowMode();  // F11 may have changed it
  Audio::Shutdown();
  video.reset();
  return status;
}
}  // namespace
