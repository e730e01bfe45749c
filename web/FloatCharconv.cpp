/*
 * Converts floating-point values to and from text by leaning on the C library's snprintf, strtof
 * and strtod. Writing goes through one template, which tries growing digit counts until the text
 * reads back equal, then weighs that text against its plain form. Reading goes through another,
 * which screens out what strtof and strtod would accept but from_chars must not. The overloads at
 * the end only pick the type's reader and digit limit.
 */
#include "FloatCharconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

// Plain notation of the digits of a "%.*e" text ("-1.25e+02" -> "-125").
std::string Fixed(const std::string& sci) {
  const size_t e = sci.find('e');
  const bool negative = sci[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (sci[i] != '.') digits += sci[i];
  const int exponent = std::atoi(sci.c_str() + e + 1);
  const int count = static_cast<int>(digits.size());
  std::string out = negative ? "-" : "";
  // The digits carry an implied point after the first, so 1.5e+03 has digits "15" and exponent 3,
  // and gets 3 - 1 = 2 zeros: "1500".
  if (exponent >= count - 1) {
    out += digits + std::string(static_cast<size_t>(exponent - (count - 1)), '0');
  } else if (exponent >= 0) {
    out += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
  } else {
    // For 1.25e-03 this puts 3 - 1 = 2 zeros after the point: "0.00125".
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

// The fewest significant digits (up to `maxDigits`, which always suffice) that read back
// as the same value, in plain or scientific notation, whichever is shorter (plain on a tie).
template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, int maxDigits, T (*read)(const char*, char**)) {
  std::string text;
  // NaN and infinity must leave before the search: NaN never equals itself, and their text has no
  // exponent for Fixed to find.
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    char buf[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
      std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
      // Reading back in T's own precision lets 0.1f stop at one digit; as a double, 0.1 would
      // differ from the widened float.
      if (read(buf, nullptr) == value) break;
    }
    text = buf;
    std::string plain = Fixed(text);
    if (plain.size() <= text.size()) text = plain;
  }
  const size_t n = text.size();
  if (static_cast<std::ptrdiff_t>(n) > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), n);
  return {first + n, std::errc()};
}

float ReadFloat(const char* s, char** end) { return std::strtof(s, end); }
double ReadDouble(const char* s, char** end) { return std::strtod(s, end); }

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value, T (*read)(const char*, char**)) {
  // The range need not end in a null, which strtof and strtod require, so they get a copy.
  std::string text(first, last);
  // No leading spaces or '+'; "0x..." reads as the "0" before the x, as in the standard.
  size_t at = text.empty() || text[0] != '-' ? 0 : 1;
  if (at >= text.size() || std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '+' || text[at] == '-')
    return {first, std::errc::invalid_argument};
  if (text.size() > at + 1 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) text.resize(at + 1);
  char* end = nullptr;
  // strtof and strtod set errno on failure but never clear it, so an old ERANGE would look like a
  // new one.
  errno = 0;
  const T v = read(text.c_str(), &end);
  const size_t used = static_cast<size_t>(end - text.c_str());
  if (used == 0) return {first, std::errc::invalid_argument};
  // ERANGE can also come with a subnormal result, which is a usable value, so only infinity or
  // zero counts as out of range; value then stays untouched.
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {first + used, std::errc::result_out_of_range};
  value = v;
  return {first + used, std::errc()};
}

}  // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, float value) { return Shortest(first, last, value, 9, ReadFloat); }
to_chars_result to_chars(char* first, char* last, double value) { return Shortest(first, last, value, 17, ReadDouble); }
to_chars_result to_chars(char* first, char* last, long double value) {
  return to_chars(first, last, static_cast<double>(value));
}
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
  return Parse(first, last, value, ReadFloat);
}
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
  return Parse(first, last, value, ReadDouble);
}

}  // namespace std
