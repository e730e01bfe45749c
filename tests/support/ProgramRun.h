#pragma once
// The built game program run from a test as a player would start it, and whole files read
// and written as bytes. Each test program defines VB_TEST_BINARY_DIR (its build folder).
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when it could not start or did not exit
  std::string out;  // what it printed on standard output (and errors, when asked)
};

// `env` goes before the program ("SDL_VIDEODRIVER=x"); `withErrors` keeps the error stream
// in `out` (what a player at a terminal sees), otherwise it is dropped.
inline ProgramRun RunProgram(const std::string& args, const std::string& env = "", bool withErrors = false) {
  const std::string cmd = env + " " + std::string(VB_TEST_BINARY_DIR) + "/vestral-block " + args +
                          (withErrors ? " 2>&1" : " 2>/dev/null");
  ProgramRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteAll(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace testing_support
