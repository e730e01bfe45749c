#pragma once
// The log: every line goes to stderr and, once a data folder is known, to "log.txt" in it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Starts copying every line to this file (truncated first); an empty path stops it. With
  // keepPrevious the file from before is first renamed to path + ".1" (replacing an older
  // one), so what the last run logged survives this one. False, with the system's reason in
  // `problem` when given, if the file cannot be opened.
  static bool SetFile(const std::string& path, bool keepPrevious = false, std::string* problem = nullptr);
  // When false, lines are not printed to stderr (quiet test runs); the file still gets them.
  static void SetEcho(bool echo);
  // Keeps the last lines in memory so tests can look at what was logged.
  static void SetCapture(bool capture);
  static bool IsCapturing();
  static const std::vector<std::string>& Captured();
  static void ClearCaptured();
};

}  // namespace engine
