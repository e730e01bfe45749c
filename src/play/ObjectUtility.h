#pragma once
// Small shared helpers: lenient conversion of loosely typed values (the layout parser reads
// its numbers this way: text that is not a number reads as 0), angle arithmetic in degrees,
// a sine pulse for animations and a lookup of a picture by name. No state.
//
// The conversions take a value of any type: one that already has the result's type is
// returned as it is; anything else is turned into its text form and parsed, giving 0
// (false) when that text is not a number of the result's type.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

class ObjectUtility final {
 public:
  ObjectUtility() = delete;

  // The text form of a value: texts as they are, booleans "True"/"False", numbers in the
  // shortest decimal that reads back the same.
  static std::string ToText(std::string_view s) { return std::string(s); }
  static std::string ToText(const std::string& s) { return s; }
  static std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
  static std::string ToText(bool b) { return b ? "True" : "False"; }
  static std::string ToText(char c) { return std::string(1, c); }
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
  static std::string ToText(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
  }

  // Parsers of a text form; false when the text is not a number of that type (or is out
  // of its range). Leading and trailing spaces and one leading sign are allowed.
  static bool ParseBoolean(std::string_view text, bool& out);
  static bool ParseInteger(std::string_view text, int64_t& out, int64_t min, int64_t max);
  static bool ParseUnsigned(std::string_view text, uint64_t& out, uint64_t max);
  static bool ParseFloat(std::string_view text, float& out);

  template <class T>
  static bool ToBoolean(const T& v) {
    if constexpr (std::same_as<T, bool>) return v;
    else {
      bool b = false;
      return ParseBoolean(ToText(v), b) ? b : false;
    }
  }
  template <class T> static uint8_t ToByte(const T& v) { return ToUnsigned<uint8_t>(v); }
  template <class T> static int16_t ToShort(const T& v) { return ToSigned<int16_t>(v); }
  template <class T> static uint16_t ToUShort(const T& v) { return ToUnsigned<uint16_t>(v); }
  template <class T> static int32_t ToInt(const T& v) { return ToSigned<int32_t>(v); }
  template <class T> static uint32_t ToUInt(const T& v) { return ToUnsigned<uint32_t>(v); }
  template <class T>
  static int64_t ToLong(const T& v) {
    if constexpr (std::same_as<T, int32_t> || std::same_as<T, uint32_t>) return static_cast<int64_t>(v);
    else return ToSigned<int64_t>(v);
  }
  template <class T>
  static uint64_t ToULong(const T& v) {
    // A negative 32-bit value widens the way a two's-complement machine widens it.
    if constexpr (std::same_as<T, int32_t>) return static_cast<uint64_t>(static_cast<int64_t>(v));
    else if constexpr (std::same_as<T, uint32_t>) return static_cast<uint64_t>(v);
    else return ToUnsigned<uint64_t>(v);
  }
  template <class T>
  static float ToFloat(const T& v) {
    if constexpr (std::same_as<T, float>) return v;
    else {
      float f = 0;
      return ParseFloat(ToText(v), f) ? f : 0.0f;
    }
  }

  // |a - b| < 0.00001.
  static bool Approximately(float a, float b);
  // Degrees of a direction, in (-180, 180]; 0 is +x, 90 is +y.
  static float ToAngle(engine::Vec2 v);
  // The same direction in (-180, 180].
  static float NormalizeAngle(float degrees);
  // a - b as a turn in [-180, 180).
  static float GetAngleDifference(float a, float b);
  // Swings from min to max and back `frequency` times per second of t.
  static float Pulse(float frequency, float min, float max, float t);
  // The first picture of that exact name, or null.
  static std::shared_ptr<engine::Texture> GetByName(const std::vector<std::shared_ptr<engine::Texture>>& pictures,
                                                    std::string_view name);

 private:
  template <class R, class T>
  static R ToSigned(const T& v) {
    if constexpr (std::same_as<T, R>) return v;
    else {
      int64_t out = 0;
      return ParseInteger(ToText(v), out, std::numeric_limits<R>::min(), std::numeric_limits<R>::max())
                 ? static_cast<R>(out)
                 : R{0};
    }
  }
  template <class R, class T>
  static R ToUnsigned(const T& v) {
    if constexpr (std::same_as<T, R>) return v;
    else {
      uint64_t out = 0;
      return ParseUnsigned(ToText(v), out, std::numeric_limits<R>::max()) ? static_cast<R>(out) : R{0};
    }
  }
};
