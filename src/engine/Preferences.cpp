#include "engine/Preferences.h"

#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {
namespace {
using Value = std::variant<int, float, std::string>;

struct Store {
  bool loaded = false;
  bool autoSave = true;
  std::string loadedFrom;
  std::string readProblem;  // the file is there but cannot be read: it is never written over
  std::map<std::string, Value, std::less<>> values;
};

Store& S() {
  static Store s;
  return s;
}

std::string Stamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

void Load() {
  Store& s = S();
  if (s.loaded && s.loadedFrom == DataFolder::Path()) return;
  s.values.clear();
  s.loaded = true;
  s.loadedFrom = DataFolder::Path();
  s.readProblem.clear();
  std::string problem;
  auto text = DataFolder::ReadExisting(Preferences::kFileName, problem);
  if (!problem.empty()) {
    // Not damage: the file may be fine and only closed to us (permissions, a link to a
    // drive that is not there). Nothing is moved or written; the store runs from memory.
    s.readProblem = problem;
    Log::Error("The preference file cannot be read (" + problem + "); the settings are not saved this run");
    return;
  }
  if (!text) return;
  try {
    auto j = nlohmann::json::parse(*text);
    if (!j.is_object()) throw std::runtime_error("not an object");
    for (auto& [k, v] : j.items()) {
      // Each entry is {"i": int} / {"f": float} / {"s": text}, so the type survives.
      if (!v.is_object() || v.size() != 1) continue;
      if (v.contains("i") && v["i"].is_number_integer()) s.values[k] = v["i"].get<int>();
      else if (v.contains("f") && v["f"].is_number()) s.values[k] = v["f"].get<float>();
      else if (v.contains("s") && v["s"].is_string()) s.values[k] = v["s"].get<std::string>();
    }
  } catch (const std::exception& e) {
    // Keep the unreadable file so nothing the player had is destroyed by the next write.
    std::string keep = std::string(Preferences::kFileName) + ".unreadable-" + Stamp();
    // A second unreadable file within the same second must not replace the first one kept.
    const std::string base = keep;
    for (int n = 2; DataFolder::Exists(keep); ++n) keep = base + "-" + std::to_string(n);
    DataFolder::Rename(Preferences::kFileName, keep);
    Log::Error(std::string("The preference file cannot be read (") + e.what() + "); it was kept as " + keep);
    s.values.clear();
  }
}

void Changed() {
  if (S().autoSave) (void)Preferences::Save();
}
}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
  Load();
  auto it = S().values.find(key);
  if (it == S().values.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
  Load();
  auto it = S().values.find(key);
  if (it == S().values.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  Load();
  auto it = S().values.find(key);
  if (it == S().values.end()) return std::string(fallback);
  if (auto* t = std::get_if<std::string>(&it->second)) return *t;
  return std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) {
  Load();
  return S().values.find(key) != S().values.end();
}

void Preferences::SetInt(std::string_view key, int value) {
  Load();
  S().values.insert_or_assign(std::string(key), value);
  Changed();
}
void Preferences::SetFloat(std::string_view key, float value) {
  Load();
  S().values.insert_or_assign(std::string(key), value);
  Changed();
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  Load();
  S().values.insert_or_assign(std::string(key), std::string(value));
  Changed();
}
void Preferences::DeleteKey(std::string_view key) {
  Load();
  auto it = S().values.find(key);
  if (it == S().values.end()) return;
  S().values.erase(it);
  Changed();
}
void Preferences::DeleteAll() {
  Load();
  S().values.clear();
  Changed();
}

bool Preferences::Save() {
  Load();
  if (!S().readProblem.empty()) return false;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : S().values) {
    if (auto* i = std::get_if<int>(&v)) j[k] = {{"i", *i}};
    else if (auto* f = std::get_if<float>(&v)) j[k] = {{"f", *f}};
    else j[k] = {{"s", std::get<std::string>(v)}};
  }
  // Texts may hold any bytes: replace invalid UTF-8 instead of throwing.
  return DataFolder::WriteText(kFileName, j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Preferences::Reload() {
  S().loaded = false;
  Load();
}

std::optional<std::string> Preferences::ReadProblem() {
  Load();
  if (S().readProblem.empty()) return std::nullopt;
  return S().readProblem;
}

void Preferences::SetAutoSave(bool on) { S().autoSave = on; }

}  // namespace engine
