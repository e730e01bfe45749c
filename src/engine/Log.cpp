/*
 * Sends each message, with a prefix for its level, to up to three outputs: stderr, a file and a
 * list in memory. All settings live in one shared state, and the level functions all go through
 * Write. Echo starts on, the other two off.
 */
#include "engine/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace engine {
namespace {
struct LogState {
  std::ofstream file;
  bool echo = true;
  bool capture = false;
  std::vector<std::string> captured;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::string line = std::string(Prefix(level)) + std::string(message);
  if (s.echo) std::cerr << line << '\n';
  if (s.file.is_open()) {
    s.file << line << '\n';
    // Flushed after each line so that the file is up to date even if the program then dies.
    s.file.flush();
  }
  if (s.capture) s.captured.push_back(line);
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

bool Log::SetFile(const std::string& path, bool keepPrevious, std::string* problem) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  // An empty path just stops logging to a file, the old one being closed above.
  if (path.empty()) return true;
  // Where the rename fails (a folder we may not write) the open below fails too and says why.
  if (keepPrevious) (void)std::rename(path.c_str(), (path + ".1").c_str());
  // Cleared so that a failed rename does not leave its error to be reported for the open. If the
  // open fails without setting errno, EIO stands in.
  errno = 0;
  s.file.open(path, std::ios::out | std::ios::trunc);
  if (s.file.is_open()) return true;
  if (problem) *problem = path + ": " + std::strerror(errno ? errno : EIO);
  return false;
}
void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetCapture(bool capture) { State().capture = capture; }
bool Log::IsCapturing() { return State().capture; }
const std::vector<std::string>& Log::Captured() { return State().captured; }
void Log::ClearCaptured() { State().captured.clear(); }

}  // namespace engine
