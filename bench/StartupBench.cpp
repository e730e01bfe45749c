// Start-up to the first presented frame, the game launched as a process of its own on SDL's
// offscreen video driver (--level 1-1 --frames 1, a fresh data folder each run):
//   BM_StartUpToFirstFrame/cold  with an empty art cache (the first start of this build)
//   BM_StartUpToFirstFrame/warm  with the art cache the runs before it filled
// Counter firstFrameSeconds: from just before the launch to the moment the game presented
// its first frame (it logs the moment); "Time" is the whole run, exit included. Goal: 0.15 s.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

double WallClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string TempDir(const char* what) {
  std::string t = std::string("/tmp/vb-startbench-") + what + "-XXXXXX";
  if (!mkdtemp(t.data())) std::abort();
  return t;
}

// Runs the game once; the seconds from launch to its first presented frame, or < 0.
double RunOnce(const std::string& cacheDir) {
  const std::string data = TempDir("data");
  std::vector<std::string> args = {VB_GAME_BINARY, "--level", "1-1", "--frames", "1", "--data-dir", data};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "XDG_CACHE_HOME=" + cacheDir};
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    if (s.rfind("SDL_VIDEODRIVER=", 0) != 0 && s.rfind("SDL_AUDIODRIVER=", 0) != 0 && s.rfind("XDG_CACHE_HOME=", 0) != 0)
      env.push_back(s);
  }
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  const double launched = WallClock();
  pid_t pid = 0;
  double result = -1;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream log(data + "/log.txt");
    std::string line;
    while (std::getline(log, line)) {
      auto at = line.find("First frame presented at ");
      if (at == std::string::npos) continue;
      std::istringstream in(line.substr(at + 25));
      double t = 0;
      if (in >> t) result = t - launched;
    }
  }
  posix_spawn_file_actions_destroy(&fa);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return result;
}

void BM_StartUpToFirstFrame(benchmark::State& state, bool warm) {
  const std::string cache = TempDir("cache");
  if (warm) RunOnce(cache);  // fills the art cache
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    if (!warm) {
      std::error_code ec;
      std::filesystem::remove_all(cache + "/Quillfen", ec);
    }
    const double s = RunOnce(cache);
    if (s < 0) {
      state.SkipWithError("the game presented no frame (see its log)");
      break;
    }
    total += s;
    ++runs;
  }
  std::error_code ec;
  std::filesystem::remove_all(cache, ec);
  if (runs > 0) state.counters["firstFrameSeconds"] = total / runs;
}
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, cold, false)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, warm, true)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
