/*
 * Turns saved games, level records and settings into compact JSON text and back. Writing goes from
 * record to JSON tree through a ToJson overload, then from tree to text through Emit, which
 * formats the floats itself. Reading parses the text, creates a default record and lets the
 * matching Apply overload overwrite it member by member. Errors travel as exceptions, so a caller
 * never receives a half-filled record. Member names are spelled in both ToJson and Apply, and the
 * two must change together, or a stored value is silently ignored when read.
 */
#include "persistence/JsonRecords.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "persistence/SavedGameData.h"
#include "persistence/UISettings.h"

namespace Quillfen::Lib::Serialization::Json {
namespace {

// Keys keep their insertion order and floats stay 32-bit, so the text follows the records.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// [SECTION] Writing

void Emit(const Json& j, std::string& out) {
  // Walks the tree recursively instead of dumping it whole, because the library's dump would
  // choose the float text; the other scalars still go through dump.
  switch (j.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, value] : j.items()) {
        if (!first) out += ',';
        first = false;
        // The key goes through dump as a JSON string of its own, which adds the quotes and
        // escapes.
        out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ':';
        Emit(value, out);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& value : j) {
        if (!first) out += ',';
        first = false;
        Emit(value, out);
      }
      out += ']';
      break;
    }
    case Json::value_t::number_float:
      out += JsonRecords::FormatFloat(j.get<float>());
      break;
    default:
      // Texts may come from anywhere in the game: bad UTF-8 is replaced, never thrown.
      out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
      break;
  }
}

std::string Text(const Json& j) {
  std::string out;
  Emit(j, out);
  return out;
}

// An absent text becomes null rather than "", so ReadText can tell the two apart later.
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json ToJson(const LevelStatus& s) {
  Json j = Json::object();
  j["levelName"] = TextOrNull(s.levelName);
  j["isUnlocked"] = s.isUnlocked;
  j["isInRange"] = s.isInRange;
  j["highScore"] = s.highScore;
  j["bestTime"] = s.bestTime;
  j["silverCoins"] = s.silverCoins;
  return j;
}

Json ToJson(const SavedGameData& d) {
  Json j = Json::object();
  j["difficultyLevel"] = d.difficultyLevel;
  j["currentLevelName"] = TextOrNull(d.currentLevelName);
  j["maxBarWidth"] = d.maxBarWidth;
  j["maxBallsInPlay"] = d.maxBallsInPlay;
  j["maxLaserDestruction"] = d.maxLaserDestruction;
  j["maxBlockCombo"] = d.maxBlockCombo;
  j["maxBlockCount"] = d.maxBlockCount;
  j["lifetimeBlocks"] = d.lifetimeBlocks;
  j["equippedPowerup"] = Json::array();
  for (auto v : d.equippedPowerup) j["equippedPowerup"].push_back(v);
  j["levelStatusList"] = Json::array();
  // A null pointer is written as a default record, so later entries keep their positions and
  // Apply, which accepts only objects, can read the list back.
  for (const auto& s : d.levelStatusList) j["levelStatusList"].push_back(s ? ToJson(*s) : ToJson(LevelStatus()));
  j["achievementsEarned"] = Json::array();
  // Iterating a vector<bool> yields proxy objects; the declared bool turns each into a plain value
  // that is stored as a JSON boolean.
  for (bool v : d.achievementsEarned) j["achievementsEarned"].push_back(v);
  j["inventory"] = Json::array();
  for (auto v : d.inventory) j["inventory"].push_back(v);
  j["messages"] = Json::array();
  for (const auto& m : d.messages()) j["messages"].push_back(m);
  return j;
}

Json ToJson(const UISettings& s) {
  Json j = Json::object();
  j["isMuted"] = s.isMuted;
  j["tiltSensitivity"] = s.tiltSensitivity;
  // The enum is stored as its number, so renumbering ControlMode changes the meaning of settings
  // already saved.
  j["controlMode"] = static_cast<std::int32_t>(s.controlMode);
  return j;
}

// [SECTION] Reading

[[noreturn]] void Fail(std::string_view member, std::string_view expected) {
  throw JsonRecordError("\"" + std::string(member) + "\" is not " + std::string(expected));
}

// The member's value, or null when the object lacks it.
const Json* Member(const Json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// The parser keeps non-negative integers as unsigned and negative ones as signed, so each kind
// gets its own range check before narrowing. 2147483647 passes, 2147483648 fails, and 3.0 fails
// because it is parsed as a float.
std::int32_t AsInt(const Json& v, std::string_view name) {
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      Fail(name, "a 32-bit integer");
    return static_cast<std::int32_t>(v.get<std::uint64_t>());
  }
  // This test is also true for unsigned numbers, so it must stay after the unsigned branch.
  if (v.is_number_integer()) {
    std::int64_t i = v.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
      Fail(name, "a 32-bit integer");
    return static_cast<std::int32_t>(i);
  }
  Fail(name, "an integer");
}

void ReadInt(const Json& object, const char* name, std::int32_t& out) {
  const Json* v = Member(object, name);
  if (v && !v->is_null()) out = AsInt(*v, name);
}

// FormatFloat writes NaN and infinities as null, and the null test here turns them into the
// default on the way back. Integers are accepted too: 1 reads as 1.0.
void ReadFloat(const Json& object, const char* name, float& out) {
  const Json* v = Member(object, name);
  if (!v || v->is_null()) return;
  if (!v->is_number()) Fail(name, "a number");
  out = v->get<float>();
}

void ReadBool(const Json& object, const char* name, bool& out) {
  const Json* v = Member(object, name);
  if (!v || v->is_null()) return;
  if (!v->is_boolean()) Fail(name, "true or false");
  out = v->get<bool>();
}

void ReadText(const Json& object, const char* name, std::optional<std::string>& out) {
  const Json* v = Member(object, name);
  if (!v) return;
  // Unlike in the number and boolean readers, null is a value here: it clears the text.
  if (v->is_null()) {
    out.reset();
  } else if (v->is_string()) {
    out = v->get<std::string>();
  } else {
    Fail(name, "a text or null");
  }
}

// An array member: null reads as an empty array, anything else but an array is an error.
// Returns null when the member is absent (the fresh value stays).
const Json* ArrayMember(const Json& object, const char* name) {
  const Json* v = Member(object, name);
  if (!v) return nullptr;
  if (!v->is_null() && !v->is_array()) Fail(name, "an array");
  return v;
}

void ReadIntArray(const Json& object, const char* name, std::vector<std::int32_t>& out) {
  const Json* v = ArrayMember(object, name);
  if (!v) return;
  // Elements are gathered aside and moved in at the end, so a bad element leaves the target
  // untouched. A null member gives an empty vector, but a null inside the array fails in AsInt.
  std::vector<std::int32_t> values;
  if (v->is_array()) {
    values.reserve(v->size());
    for (const auto& e : *v) values.push_back(AsInt(e, name));
  }
  out = std::move(values);
}

void ReadBoolArray(const Json& object, const char* name, std::vector<bool>& out) {
  const Json* v = ArrayMember(object, name);
  if (!v) return;
  std::vector<bool> values;
  if (v->is_array()) {
    values.reserve(v->size());
    for (const auto& e : *v) {
      if (!e.is_boolean()) Fail(name, "an array of true and false");
      values.push_back(e.get<bool>());
    }
  }
  out = std::move(values);
}

void Apply(const Json& j, LevelStatus& s) {
  if (!j.is_object()) throw JsonRecordError("a level record is not an object");
  ReadText(j, "levelName", s.levelName);
  ReadBool(j, "isUnlocked", s.isUnlocked);
  ReadBool(j, "isInRange", s.isInRange);
  ReadInt(j, "highScore", s.highScore);
  ReadFloat(j, "bestTime", s.bestTime);
  ReadInt(j, "silverCoins", s.silverCoins);
}

void Apply(const Json& j, SavedGameData& d) {
  if (!j.is_object()) throw JsonRecordError("the saved game is not a JSON object");
  ReadInt(j, "difficultyLevel", d.difficultyLevel);
  ReadText(j, "currentLevelName", d.currentLevelName);
  ReadFloat(j, "maxBarWidth", d.maxBarWidth);
  ReadInt(j, "maxBallsInPlay", d.maxBallsInPlay);
  ReadInt(j, "maxLaserDestruction", d.maxLaserDestruction);
  ReadInt(j, "maxBlockCombo", d.maxBlockCombo);
  ReadInt(j, "maxBlockCount", d.maxBlockCount);
  ReadInt(j, "lifetimeBlocks", d.lifetimeBlocks);
  ReadIntArray(j, "equippedPowerup", d.equippedPowerup);
  // Entries are appended, so the length matches the text only while a fresh SavedGameData starts
  // with an empty list.
  if (const Json* list = ArrayMember(j, "levelStatusList"); list && list->is_array()) {
    for (const auto& e : *list) {
      auto status = std::make_shared<LevelStatus>();
      Apply(e, *status);
      d.levelStatusList.push_back(std::move(status));
    }
  }
  ReadBoolArray(j, "achievementsEarned", d.achievementsEarned);
  ReadIntArray(j, "inventory", d.inventory);
  if (const Json* m = ArrayMember(j, "messages")) {
    std::vector<std::string> texts;
    if (m->is_array()) {
      for (const auto& e : *m) {
        if (!e.is_string()) Fail("messages", "an array of texts");
        texts.push_back(e.get<std::string>());
      }
    }
    // Also reached for a null member, with no texts; an absent member skips the call.
    d.SetMessages(texts);
  }
}

void Apply(const Json& j, UISettings& s) {
  if (!j.is_object()) throw JsonRecordError("the settings are not a JSON object");
  ReadBool(j, "isMuted", s.isMuted);
  ReadFloat(j, "tiltSensitivity", s.tiltSensitivity);
  // Starting from the record's own mode lets ReadInt leave it unchanged when the member is absent
  // or null.
  std::int32_t mode = static_cast<std::int32_t>(s.controlMode);
  ReadInt(j, "controlMode", mode);
  s.controlMode = static_cast<ControlMode>(mode);
}

bool HoldsNothing(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The overload of Apply is picked by T. The record types live in the global namespace, so an Apply
// for a new type must be declared above this template to be found.
template <class T>
std::optional<T> ReadRecord(std::string_view from) {
  if (HoldsNothing(from)) return std::nullopt;
  Json j = Json::parse(from.begin(), from.end());
  if (j.is_null()) return std::nullopt;
  T item;
  Apply(j, item);
  return item;
}

}  // namespace

std::string JsonRecords::FormatFloat(float value) {
  if (!std::isfinite(value)) return "null";
  char buf[64];
  // Without a precision argument to_chars gives the shortest text that reads back exactly, and it
  // ignores the locale, so the decimal sign is always a point.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, ec == std::errc() ? end : buf);
  // Whole numbers come out bare: 1 becomes "1" and gets ".0", while 0.35 and 1e+20 already show
  // they are floats and stay as they are.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string JsonRecords::Write(const SavedGameData& item) { return Text(ToJson(item)); }
std::string JsonRecords::Write(const LevelStatus& item) { return Text(ToJson(item)); }
std::string JsonRecords::Write(const UISettings& item) { return Text(ToJson(item)); }

// ReadRecord is visible only in this source file, so each readable record type needs a
// specialization here and its declaration in the header.
template <>
std::optional<SavedGameData> JsonRecords::Read<SavedGameData>(std::string_view from) {
  return ReadRecord<SavedGameData>(from);
}
template <>
std::optional<LevelStatus> JsonRecords::Read<LevelStatus>(std::string_view from) {
  return ReadRecord<LevelStatus>(from);
}
template <>
std::optional<UISettings> JsonRecords::Read<UISettings>(std::string_view from) {
  return ReadRecord<UISettings>(from);
}

}  // namespace Quillfen::Lib::Serialization::Json
