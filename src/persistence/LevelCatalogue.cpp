/*
 * Reads the JSON level catalogue into LevelDescription records and checks it against the rules of
 * the game. Load fetches the text and Parse fills a catalogue through Reader, which collects
 * problems instead of stopping at the first; a single problem means no catalogue is returned.
 * Shared keeps one process-wide catalogue, loaded on first use unless an override was set. The
 * check methods work on a catalogue that is already filled and return one sentence per problem, so
 * an empty list means it passed. CheckFullGame also opens the layout files, which it finds through
 * the layoutFolder that Parse sets.
 */
#include "persistence/LevelCatalogue.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/DataFolder.h"
#include "engine/DataRoot.h"
#include "engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads optional members of one JSON object. An absent member leaves the target at its default
// without an error; a member of the wrong kind adds an error, and the caller carries on with the
// next one. The error list belongs to the caller and must outlive the reader.
struct Reader {
  std::vector<std::string>& errors;
  // Put before each message to say which level it concerns; empty for the top-level object.
  std::string where;

  void Error(const std::string& what) { errors.push_back(where + what); }

  void Int(const Json& o, const char* key, int& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_number_integer() || it->get<std::int64_t>() < std::numeric_limits<int>::min() ||
        it->get<std::int64_t>() > std::numeric_limits<int>::max())
      return Error(std::string("\"") + key + "\" is not an integer");
    out = it->get<int>();
  }
  void Bool(const Json& o, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_boolean()) return Error(std::string("\"") + key + "\" is not true or false");
    out = it->get<bool>();
  }
  // A number that fits a float (a cast of a larger one would be undefined).
  static bool AsFloat(const Json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // A double such as 1e39 is finite but beyond the largest float, about 3.4e38, so both tests
    // are needed.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  void Float(const Json& o, const char* key, float& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!AsFloat(*it, out)) return Error(std::string("\"") + key + "\" is not a number");
  }
  void Text(const Json& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_string()) return Error(std::string("\"") + key + "\" is not a text");
    out = it->get<std::string>();
  }
  void Texts(const Json& o, const char* key, std::vector<std::string>& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_array()) return Error(std::string("\"") + key + "\" is not an array of texts");
    for (const auto& e : *it) {
      if (!e.is_string()) return Error(std::string("\"") + key + "\" is not an array of texts");
      // Texts before a bad element stay in the list, which does no harm because the recorded error
      // makes Parse discard the catalogue.
      out.push_back(e.get<std::string>());
    }
  }
  void Position(const Json& o, const char* key, engine::Vec2& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    // Both coordinates go into a local first, so a bad y does not leave a new x beside the old y.
    engine::Vec2 p;
    if (!it->is_array() || it->size() != 2 || !AsFloat((*it)[0], p.x) || !AsFloat((*it)[1], p.y))
      return Error(std::string("\"") + key + "\" is not [x, y]");
    out = p;
  }
  void Unknown(const Json& o, const std::set<std::string>& known) {
    for (const auto& [k, v] : o.items())
      if (!known.count(k)) Error("unknown member \"" + k + "\"");
  }
};

// Must name every member that Parse reads from a level; one read there but left out here would be
// reported as unknown and reject the catalogue.
const std::set<std::string> kLevelKeys = {"name",          "displayName",  "difficultyTier", "isBossLevel",
                                          "unlockCostTier", "mapPosition", "bonusItemType",  "background",
                                          "layout",        "hardBronzeScore", "messages",   "introMessages"};
const std::set<std::string> kTopKeys = {"unlockRange", "layoutFolder", "levels"};

// Kept apart from the flag in Overridden, because an override holding no catalogue is a valid
// state: it makes Shared answer null.
std::optional<LevelCatalogue>& Override() {
  static std::optional<LevelCatalogue> value;
  return value;
}
bool& Overridden() {
  static bool value = false;
  return value;
}

}  // namespace

std::optional<LevelCatalogue> LevelCatalogue::Parse(const std::string& text, const std::string& layoutBase,
                                                    std::vector<std::string>& errors) {
  // The caller's list may already hold errors, so success is judged by whether it grew, not by
  // whether it is empty.
  size_t before = errors.size();
  Json j;
  try {
    j = Json::parse(text);
  } catch (const std::exception& e) {
    errors.push_back(std::string("not JSON: ") + e.what());
    return std::nullopt;
  }
  if (!j.is_object()) {
    errors.push_back("the catalogue is not a JSON object");
    return std::nullopt;
  }
  LevelCatalogue c;
  Reader top{errors, ""};
  top.Unknown(j, kTopKeys);
  top.Float(j, "unlockRange", c.unlockRange);
  std::string folder = "levels";
  top.Text(j, "layoutFolder", folder);
  // An absent layoutFolder gives layoutBase/levels; normalizing removes "." and ".." steps, so
  // "../levels" under a/data becomes a/levels.
  c.layoutFolder = (std::filesystem::path(layoutBase) / folder).lexically_normal().string();
  auto list = j.find("levels");
  if (list == j.end() || !list->is_array()) {
    errors.push_back("\"levels\" is missing or not an array");
    return std::nullopt;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& e = (*list)[i];
    Reader r{errors, "level " + std::to_string(i) + ": "};
    if (!e.is_object()) {
      r.Error("not an object");
      // A bad entry is skipped, but the loop goes on so that one run reports the problems of all
      // levels.
      continue;
    }
    LevelDescription d;
    if (!e.contains("name")) r.Error("\"name\" is missing");
    r.Text(e, "name", d.name);
    // Once the name is known, later messages carry it too, as in: level 3 ("1-4"): "layout" is not
    // a text.
    if (!d.name.empty()) r.where = "level " + std::to_string(i) + " (\"" + d.name + "\"): ";
    r.Unknown(e, kLevelKeys);
    r.Text(e, "displayName", d.displayName);
    r.Int(e, "difficultyTier", d.difficultyTier);
    r.Bool(e, "isBossLevel", d.isBossLevel);
    r.Int(e, "unlockCostTier", d.unlockCostTier);
    r.Position(e, "mapPosition", d.mapPosition);
    r.Int(e, "bonusItemType", d.bonusItemType);
    r.Text(e, "background", d.background);
    r.Text(e, "layout", d.layout);
    r.Int(e, "hardBronzeScore", d.hardBronzeScore);
    r.Texts(e, "messages", d.messages);
    r.Texts(e, "introMessages", d.introMessages);
    c.levels.push_back(std::move(d));
  }
  if (errors.size() != before) return std::nullopt;
  return c;
}

std::optional<LevelCatalogue> LevelCatalogue::Load(const std::string& path, std::vector<std::string>& errors) {
  auto text = engine::DataFolder::ReadFileAt(path);
  if (!text) {
    errors.push_back("cannot open " + path);
    return std::nullopt;
  }
  // Layout folders are named relative to data/, the parent of the catalogue's folder.
  std::filesystem::path base = std::filesystem::path(path).parent_path().parent_path();
  return Parse(*text, base.string(), errors);
}

std::string LevelCatalogue::DefaultFile() { return engine::DataRoot::File(engine::DataRoot::kMarker); }

// The pointer refers to storage kept here, so callers must not delete it. After an override, a
// pointer obtained earlier may no longer show the current catalogue.
const LevelCatalogue* LevelCatalogue::Shared() {
  if (Overridden()) return Override() ? &*Override() : nullptr;
  // Initialized once, even with several threads calling. A failed load is remembered as well, so
  // the file is not tried again and its errors are logged only once.
  static const std::optional<LevelCatalogue> shared = [] {
    std::vector<std::string> errors;
    auto c = Load(DefaultFile(), errors);
    for (const auto& e : errors) engine::Log::Error("Level catalogue " + DefaultFile() + ": " + e);
    return c;
  }();
  return shared ? &*shared : nullptr;
}

void LevelCatalogue::OverrideSharedForTests(std::optional<LevelCatalogue> catalogue) {
  // Nothing here clears the flag again, so from this call on Shared answers from the override for
  // the rest of the run.
  Overridden() = true;
  Override() = std::move(catalogue);
}

std::vector<std::string> LevelCatalogue::CheckRules() const {
  std::vector<std::string> problems;
  std::set<std::string> names;
  // The finite test is needed besides the comparison, because NaN <= 0 is false.
  if (!std::isfinite(unlockRange) || unlockRange <= 0) problems.push_back("the unlock range is not a positive number");
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelDescription& l = levels[i];
    std::string at = "level " + std::to_string(i) + " (\"" + l.name + "\"): ";
    if (l.name.empty()) problems.push_back(at + "no name");
    else if (!names.insert(l.name).second) problems.push_back(at + "the name is used twice");
    if (l.difficultyTier < 0 || l.difficultyTier >= TierCount) problems.push_back(at + "tier outside 0 to 12");
    if (l.unlockCostTier < 0) problems.push_back(at + "negative unlock cost tier");
    if (l.bonusItemType < 0) problems.push_back(at + "negative bonus item type");
    if (!std::isfinite(l.mapPosition.x) || !std::isfinite(l.mapPosition.y))
      problems.push_back(at + "the map position is not finite");
  }
  return problems;
}

// A breadth-first search over map positions: each reached level brings in the levels within
// unlockRange of it. The result is in order of discovery, starting with the first level.
std::vector<std::string> LevelCatalogue::ReachableFromFirst() const {
  std::vector<std::string> reached;
  if (levels.empty()) return reached;
  std::vector<bool> in(levels.size(), false);
  std::vector<size_t> queue = {0};
  // Levels are marked when queued, not when visited, so one that lies near several others enters
  // the queue once.
  in[0] = true;
  // Squared distances avoid a square root. With a range of 370 the limit is 136900: an offset of
  // (300, 216) gives 136656 and is in range, (300, 220) gives 138400 and is not.
  float r2 = unlockRange * unlockRange;
  // The queue grows inside the loop, so it is walked by index; push_back could invalidate an
  // iterator.
  for (size_t q = 0; q < queue.size(); ++q) {
    const LevelDescription& from = levels[queue[q]];
    reached.push_back(from.name);
    for (size_t i = 0; i < levels.size(); ++i) {
      if (in[i]) continue;
      float dx = levels[i].mapPosition.x - from.mapPosition.x;
      float dy = levels[i].mapPosition.y - from.mapPosition.y;
      if (dx * dx + dy * dy <= r2) {
        in[i] = true;
        queue.push_back(i);
      }
    }
  }
  return reached;
}

std::vector<std::string> LevelCatalogue::CheckFullGame() const {
  std::vector<std::string> problems = CheckRules();
  // This number must equal the sum of FullGameTierCounts: 5 + 6 + 7 + 8 + 8 * 9 + 10 = 108.
  if (levels.size() != 108) problems.push_back("the game has " + std::to_string(levels.size()) + " levels, not 108");
  if (levels.empty() || levels.front().name != "1-1") problems.push_back("the first level is not \"1-1\"");
  int counts[TierCount] = {};
  int bosses[TierCount] = {};
  for (const LevelDescription& l : levels) {
    // Guards the array indexing below; CheckRules has already reported such a tier.
    if (l.difficultyTier < 0 || l.difficultyTier >= TierCount) continue;
    ++counts[l.difficultyTier];
    if (l.isBossLevel) ++bosses[l.difficultyTier];
  }
  for (int t = 0; t < TierCount; ++t) {
    if (counts[t] != FullGameTierCounts[t])
      problems.push_back("tier " + std::to_string(t) + " has " + std::to_string(counts[t]) + " levels, not " +
                         std::to_string(FullGameTierCounts[t]));
    if (bosses[t] != 1)
      problems.push_back("tier " + std::to_string(t) + " has " + std::to_string(bosses[t]) + " boss levels, not 1");
  }
  auto reached = ReachableFromFirst();
  std::set<std::string> reachedNames(reached.begin(), reached.end());
  for (const LevelDescription& l : levels)
    if (!reachedNames.count(l.name)) problems.push_back("\"" + l.name + "\" cannot be reached on the map from the first level");
  for (const LevelDescription& l : levels) {
    if (l.layout.empty()) {
      // Only boss levels may go without a layout; a boss level that names one has it checked like
      // the others.
      if (!l.isBossLevel) problems.push_back("\"" + l.name + "\" has no layout");
      continue;
    }
    std::string path = (std::filesystem::path(layoutFolder) / l.layout).string();
    const auto read = engine::DataFolder::ReadFileAt(path);
    if (!read) {
      problems.push_back("\"" + l.name + "\": cannot open the layout " + path);
      continue;
    }
    const std::string& text = *read;
    for (size_t i = 0; i < text.size(); ++i) {
      // A line feed passes only right after a carriage return, so one at the very start is
      // reported too. The first hit ends the scan, giving at most one such problem per level. A
      // last line without a line end is accepted.
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
        problems.push_back("\"" + l.name + "\": the layout " + path + " has a line end without CR");
        break;
      }
    }
  }
  return problems;
}
