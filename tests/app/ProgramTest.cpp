// Runs the real program as a player or a script would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <set>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Png.h"
#include "support/TempDataFolder.h"

namespace {

struct Result {
  int status = -1;
  std::string out;
};

Result RunGame(const std::string& env, const std::string& args) {
  std::string cmd = env + " " + std::string(VB_TEST_BINARY_DIR) + "/vestral-block " + args + " 2>/dev/null";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

Result RunGame(const std::string& args) { return RunGame("", args); }

std::string LastLine(const std::string& s) {
  std::string t = s;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  auto nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

TEST(Program, HeadlessRunsAreDeterministic) {
  testing_support::TempDataFolder a, b;
  Result r1 = RunGame("--headless --scene Preview --frames 300 --seed 1 --data-dir " + a.path());
  Result r2 = RunGame("--headless --scene Preview --frames 300 --seed 1 --data-dir " + b.path());
  ASSERT_EQ(r1.status, 0);
  ASSERT_EQ(r2.status, 0);
  EXPECT_EQ(LastLine(r1.out).rfind("digest objects=", 0), 0u) << r1.out;
  EXPECT_EQ(LastLine(r1.out), LastLine(r2.out));
  // Another seed plays out differently.
  Result r3 = RunGame("--headless --scene Preview --frames 300 --seed 2 --data-dir " + b.path());
  EXPECT_NE(LastLine(r1.out), LastLine(r3.out));
  // The log went to the data folder.
  EXPECT_TRUE(std::filesystem::exists(a.File("log.txt")));
}

TEST(Program, ADamagedSavedGameIsKeptAsideAndReplacedAtStartUp) {
  testing_support::TempDataFolder d;
  const std::string damaged = "{\"version\":3,\"levelStatus\":[{\"na";
  FILE* f = fopen(d.File("saved.json").c_str(), "wb");
  ASSERT_TRUE(f);
  fwrite(damaged.data(), 1, damaged.size(), f);
  fclose(f);
  ASSERT_EQ(RunGame("--headless --frames 30 --data-dir " + d.path()).status, 0);
  std::string kept, log;
  for (auto& e : std::filesystem::directory_iterator(d.path())) {
    std::string name = e.path().filename().string();
    if (name.rfind("saved.json.unreadable-", 0) == 0) kept = e.path().string();
  }
  ASSERT_FALSE(kept.empty()) << "the damaged file was not kept";
  auto read = [](const std::string& path) {
    std::string text;
    if (FILE* in = fopen(path.c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, in)) > 0) text.append(buf, n);
      fclose(in);
    }
    return text;
  };
  EXPECT_EQ(read(kept), damaged);
  std::string fresh = read(d.File("saved.json"));
  EXPECT_EQ(fresh.front(), '{');
  EXPECT_EQ(fresh.back(), '}');
  EXPECT_NE(read(d.File("log.txt")).find("Error retrieving saved game data! Resetting..."), std::string::npos);
}

TEST(Program, BadCommandLinesExitWithStatusTwo) {
  testing_support::TempDataFolder d;
  for (const char* args : {"--frames", "--frames x", "--no-such-option", "--headless --scene NoSuchScene",
                           "--headless --input /nonexistent/script.txt"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(RunGame(std::string(args) + " --data-dir " + d.path()).status, 2);
  }
  EXPECT_EQ(RunGame("--help").status, 0);
  EXPECT_NE(RunGame("--version").out.find("vestral-block"), std::string::npos);
}

TEST(Program, OffscreenScreenshotShowsTheScene) {
  testing_support::TempDataFolder d;
  std::string shot = d.File("shot.png");
  // The GL and EGL drivers that SDL loads for the offscreen window keep a few allocations
  // to the end, outside our code: leak checks stay on for the headless runs only.
  Result r = RunGame("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", "--frames 60 --renderer software --screenshot " + shot +
                                                     " --data-dir " + d.path());
  ASSERT_EQ(r.status, 0);
  std::vector<engine::Rgba8> px;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::ReadPng(shot, px, w, h));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  // Not blank: the picture holds many different colours, and something bright (the rack).
  std::set<uint32_t> colours;
  int bright = 0;
  for (const auto& p : px) {
    colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
    if (p.r + p.g + p.b > 450) ++bright;
  }
  EXPECT_GT(colours.size(), 500u);
  EXPECT_GT(bright, 5000);
}

TEST(Program, AnUnknownRendererExitsWithStatusTwo) {
  testing_support::TempDataFolder d;
  EXPECT_EQ(RunGame("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", "--frames 5 --renderer no-such-renderer --data-dir " + d.path()).status, 2);
}

TEST(Program, AMalformedInputScriptIsRefusedWithStatusTwo) {
  testing_support::TempDataFolder d;
  std::string script = d.File("input.txt");
  FILE* f = fopen(script.c_str(), "w");
  ASSERT_TRUE(f);
  fputs("# a bad line follows\n10 key space sideways\n", f);
  fclose(f);
  EXPECT_EQ(RunGame("--headless --frames 20 --input " + script + " --data-dir " + d.path()).status, 2);
}

}  // namespace
