// Start-up to the first presented frame, the game launched as a process of its own on SDL's
// offscreen video driver with the dummy sound card (--level 1-1 --frames 1, a fresh data
// folder each run):
//   BM_StartUpToFirstFrame/cold    with an empty art cache (the first start of this build)
//   BM_StartUpToFirstFrame/warm    with the art cache the runs before it filled
//   BM_StartUpToFirstFrame/window  warm, in a real window on the display (only when DISPLAY
//                                  is set: run under xvfb-run for an X server without a GPU)
// Counters: firstFrameSeconds, from just before the launch to the moment the game presented
// its first frame (it logs the moment); cpuSeconds, the CPU the whole run cost over all its
// threads (user + system, exit included). "Time" is the whole run's wall time. Goal: 0.15 s.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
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

struct Run {
  double firstFrame = -1;  // seconds from launch to the first presented frame; < 0: none
  double cpu = 0;          // seconds of CPU over all the run's threads
};

// Runs the game once.
Run RunOnce(const std::string& cacheDir, bool window) {
  const std::string data = TempDir("data");
  std::vector<std::string> args = {VB_GAME_BINARY, "--level", "1-1", "--frames", "1", "--data-dir", data};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "XDG_CACHE_HOME=" + cacheDir};
  if (!window) env.push_back("SDL_VIDEODRIVER=offscreen");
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
  Run result;
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    struct rusage use {};
    wait4(pid, &status, 0, &use);
    result.cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                 static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
    std::ifstream log(data + "/log.txt");
    std::string line;
    while (std::getline(log, line)) {
      auto at = line.find("First frame presented at ");
      if (at == std::string::npos) continue;
      std::istringstream in(line.substr(at + 25));
      double t = 0;
      if (in >> t) result.firstFrame = t - launched;
    }
  }
  posix_spawn_file_actions_destroy(&fa);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return result;
}

void BM_StartUpToFirstFrame(benchmark::State& state, bool warm, bool window) {
  if (window && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const std::string cache = TempDir("cache");
  if (warm) RunOnce(cache, window);  // fills the art cache
  double total = 0, cpu = 0;
  int runs = 0;
  for (auto _ : state) {
    if (!warm) {
      std::error_code ec;
      std::filesystem::remove_all(cache + "/Quillfen", ec);
    }
    const Run r = RunOnce(cache, window);
    if (r.firstFrame < 0) {
      state.SkipWithError("the game presented no frame (see its log)");
      break;
    }
    total += r.firstFrame;
    cpu += r.cpu;
    ++runs;
  }
  std::error_code ec;
  std::filesystem::remove_all(cache, ec);
  if (runs > 0) {
    state.counters["firstFrameSeconds"] = total / runs;
    state.counters["cpuSeconds"] = cpu / runs;
  }
}
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, cold, false, false)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, warm, true, false)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK_CAPTURE(BM_StartUpToFirstFrame, window, true, true)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
