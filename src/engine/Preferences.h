#pragma once
// The persistent key-value preference store: int, float and text values under text keys,
// kept in "prefs.json" in the data folder and written atomically on Save() (and by
// every Set when autoSave is on, the default).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Why the store's file is there but cannot be read ("prefs.json: Permission denied"), or
  // none. While it cannot be read the store lives in memory only: Save writes nothing and
  // returns false, so the file is never replaced by what this run knows.
  static std::optional<std::string> ReadProblem();
  // Writes the store to its file now; false if that failed (the log says why).
  [[nodiscard]] static bool Save();
  // Forgets what is in memory and reads the file again (after the data folder changed).
  static void Reload();
  static void SetAutoSave(bool on);
  // The store's file name inside the data folder.
  static constexpr const char* kFileName = "prefs.json";
};

}  // namespace engine
