#include "FloatCharconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The fewest significant digits (up to `maxDigits`, which always suffice) that read back
// as the same value.
template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, int maxDigits, T (*read)(const char*, char**)) {
  char buf[64];
  int n = 0;
  if (std::isnan(value)) {
    n = std::snprintf(buf, sizeof buf, "%s", std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    n = std::snprintf(buf, sizeof buf, "%s", value < 0 ? "-inf" : "inf");
  } else {
    for (int digits = 1; digits <= maxDigits; ++digits) {
      n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
      if (read(buf, nullptr) == value) break;
    }
  }
  if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, std::errc()};
}

float ReadFloat(const char* s, char** end) { return std::strtof(s, end); }
double ReadDouble(const char* s, char** end) { return std::strtod(s, end); }

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value, T (*read)(const char*, char**)) {
  std::string text(first, last);
  // No leading spaces or '+'; "0x..." reads as the "0" before the x, as in the standard.
  size_t at = text.empty() || text[0] != '-' ? 0 : 1;
  if (at >= text.size() || std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '+' || text[at] == '-')
    return {first, std::errc::invalid_argument};
  if (text.size() > at + 1 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) text.resize(at + 1);
  char* end = nullptr;
  errno = 0;
  const T v = read(text.c_str(), &end);
  const size_t used = static_cast<size_t>(end - text.c_str());
  if (used == 0) return {first, std::errc::invalid_argument};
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
