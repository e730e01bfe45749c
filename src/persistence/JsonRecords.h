#pragma once
// The JSON text of the saved records: one compact object, members in field order, floats
// in their shortest form that reads back to the same 32-bit value ("1.0", "0.35"), a
// missing text as null. Reading starts from a fresh record and applies the members found;
// unknown members are ignored, arrays keep the length found in the text, and a JSON null
// where an array or a value is expected keeps the fresh record's value (arrays: empty).
// A text that is not such a record throws JsonRecordError (or the parser's error).
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class SavedGameData;
class LevelStatus;
class UISettings;

namespace Quillfen::Lib::Serialization::Json {

class JsonRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonRecords {
 public:
  static std::string Write(const SavedGameData& item);
  static std::string Write(const LevelStatus& item);
  static std::string Write(const UISettings& item);

  // None for an empty text, white space only, or the JSON value null.
  template <class T>
  static std::optional<T> Read(std::string_view from);

  // The shortest text that reads back to the same float, always with a fraction part or
  // an exponent; "null" for infinities and NaN, which JSON cannot hold.
  static std::string FormatFloat(float value);
};

template <>
std::optional<SavedGameData> JsonRecords::Read<SavedGameData>(std::string_view from);
template <>
std::optional<LevelStatus> JsonRecords::Read<LevelStatus>(std::string_view from);
template <>
std::optional<UISettings> JsonRecords::Read<UISettings>(std::string_view from);

}  // namespace Quillfen::Lib::Serialization::Json
