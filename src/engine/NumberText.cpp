/*
 * Converts floats to text and text to doubles, reporting results as std::to_chars and
 * std::from_chars do. Elsewhere than under Emscripten the calls go straight to those; there,
 * snprintf, strtof and strtod do the work. No terminating zero is promised, so use the returned
 * pointer as the end.
 */
#include "engine/NumberText.h"

#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace engine {

#ifndef __EMSCRIPTEN__

std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

std::to_chars_result FloatToChars(char* first, char* last, float value) {
  // The fewest significant digits that read back as the same float (9 always do).
  char buf[64];
  int n = 0;
  // 0.1f stops at one digit. NaN equals nothing, itself included, and runs through all nine.
  for (int digits = 1; digits <= 9; ++digits) {
    n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, std::errc()};
}

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
  // from_chars takes no leading spaces, sign '+', "0x" or "inf"; strtod would.
  if (first == last || !(*first == '-' || *first == '.' || (*first >= '0' && *first <= '9')))
    return {first, std::errc::invalid_argument};
  // strtod needs a terminated string, which the range need not be.
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  const size_t used = static_cast<size_t>(end - text.c_str());
  if (used == 0) return {first, std::errc::invalid_argument};
  // Catches what the first character let through, such as "-inf" or "0x10".
  for (size_t i = 0; i < used; ++i)
    if (text[i] == 'x' || text[i] == 'X' || text[i] == 'n' || text[i] == 'N' || text[i] == 'i' || text[i] == 'I')
      return {first, std::errc::invalid_argument};
  // ERANGE may also accompany tiny nonzero results, which are accepted. On failure `value` stays
  // untouched.
  if (errno == ERANGE && (v == HUGE_VAL || v == -HUGE_VAL || v == 0)) return {first + used, std::errc::result_out_of_range};
  value = v;
  return {first + used, std::errc()};
}

#endif

}  // namespace engine
