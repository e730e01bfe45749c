// Runs the real program as a player or a script would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDataFolder.h"

namespace {

struct Result {
  int status = -1;
  std::string out;
};

Result RunGame(const std::string& args) {
  std::string cmd = std::string(VB_TEST_BINARY_DIR) + "/vestral-block " + args + " 2>/dev/null";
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

std::string LastLine(const std::string& s) {
  std::string t = s;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  auto nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

TEST(Program, HeadlessRunsAreDeterministic) {
  testing_support::TempDataFolder a, b;
  Result r1 = RunGame("--headless --frames 300 --seed 1 --data-dir " + a.path());
  Result r2 = RunGame("--headless --frames 300 --seed 1 --data-dir " + b.path());
  ASSERT_EQ(r1.status, 0);
  ASSERT_EQ(r2.status, 0);
  EXPECT_EQ(LastLine(r1.out).rfind("digest objects=", 0), 0u) << r1.out;
  EXPECT_EQ(LastLine(r1.out), LastLine(r2.out));
  // Another seed plays out differently.
  Result r3 = RunGame("--headless --frames 300 --seed 2 --data-dir " + b.path());
  EXPECT_NE(LastLine(r1.out), LastLine(r3.out));
  // The log went to the data folder.
  EXPECT_TRUE(std::filesystem::exists(a.File("log.txt")));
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
