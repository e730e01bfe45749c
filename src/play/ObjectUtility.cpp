/*
 * Parses text into booleans, whole numbers and floats, does angle arithmetic in degrees, and
 * offers a sine pulse and a lookup by name. The two integer parsers share their steps: one helper
 * splits off the sign and checks the digits, another adds the digits up against a limit. Each
 * parser writes its result only when it returns true, so a caller's default survives bad text.
 */
#include "play/ObjectUtility.h"

#include <cmath>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Splits "[+-]digits" into its sign and digits; false when it is anything else.
bool SplitSignedDigits(std::string_view text, bool& negative, std::string_view& digits) {
  text = Trim(text);
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A lone sign or blank text ends here; a second sign, or a space after the sign, fails the digit
  // test below.
  if (text.empty()) return false;
  for (char c : text)
    if (!IsDigit(c)) return false;
  digits = text;
  return true;
}

// Magnitude of a run of digits; false when it passes `limit`.
bool Accumulate(std::string_view digits, uint64_t limit, uint64_t& out) {
  uint64_t v = 0;
  for (char c : digits) {
    const uint64_t d = static_cast<uint64_t>(c - '0');
    // Tests before multiplying, so v never wraps: with limit 255 and v = 25, digit 5 passes (250 /
    // 10 = 25) but digit 6 fails (249 / 10 = 24). The limit must be at least 9, or limit - d
    // itself wraps.
    if (v > (limit - d) / 10) return false;
    v = v * 10 + d;
  }
  out = v;
  return true;
}

}  // namespace

bool ObjectUtility::ParseBoolean(std::string_view text, bool& out) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) { out = true; return true; }
  if (EqualsIgnoreCase(text, "false")) { out = false; return true; }
  return false;
}

bool ObjectUtility::ParseInteger(std::string_view text, int64_t& out, int64_t min, int64_t max) {
  bool negative = false;
  std::string_view digits;
  if (!SplitSignedDigits(text, negative, digits)) return false;
  // The magnitude of min, computed without overflowing int64.
  const uint64_t limit = negative ? static_cast<uint64_t>(-(min + 1)) + 1 : static_cast<uint64_t>(max);
  uint64_t magnitude = 0;
  if (!Accumulate(digits, limit, magnitude)) return false;
  // Negating magnitude - 1 and then subtracting 1 reaches the lowest int64, whose magnitude does
  // not fit a positive int64. Zero is split off because magnitude - 1 would wrap.
  out = negative ? (magnitude == 0 ? 0 : -static_cast<int64_t>(magnitude - 1) - 1) : static_cast<int64_t>(magnitude);
  return true;
}

bool ObjectUtility::ParseUnsigned(std::string_view text, uint64_t& out, uint64_t max) {
  bool negative = false;
  std::string_view digits;
  if (!SplitSignedDigits(text, negative, digits)) return false;
  uint64_t magnitude = 0;
  if (!Accumulate(digits, max, magnitude)) return false;
  if (negative && magnitude != 0) return false;
  out = magnitude;
  return true;
}

bool ObjectUtility::ParseFloat(std::string_view text, float& out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // digits [. digits] [e [+-] digits], with at least one digit before the exponent.
  size_t i = 0, mantissaDigits = 0;
  while (i < text.size() && IsDigit(text[i])) { ++i; ++mantissaDigits; }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) { ++i; ++mantissaDigits; }
  }
  // 5. and .5 both pass, a lone point does not. Checking the form by hand also keeps out the inf
  // and nan that from_chars would take.
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < text.size() && IsDigit(text[j])) { ++j; ++expDigits; }
    if (expDigits == 0) return false;
    i = j;
  }
  if (i != text.size()) return false;
  // Read as a double so that every float text reads the way it would round; what lies
  // beyond the float range reads as infinity (too large) or 0 (too small).
  double d = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
  if (r.ptr != text.data() + text.size()) return false;
  float v = 0;
  if (r.ec == std::errc::result_out_of_range) {
    // The exponent's sign picks the result: 1e999 becomes infinity, 1e-999 becomes 0. Reading
    // text[e + 1] is in bounds because the scan above demanded a digit after the e.
    const size_t e = text.find_first_of("eE");
    v = (e != std::string_view::npos && text[e + 1] == '-') ? 0.0f : INFINITY;
  } else if (r.ec != std::errc()) {
    return false;
  } else {
    v = std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()) ? INFINITY : static_cast<float>(d);
  }
  out = negative ? -v : v;
  return true;
}

bool ObjectUtility::Approximately(float a, float b) { return std::fabs(a - b) < 0.00001f; }

float ObjectUtility::ToAngle(engine::Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / engine::kPi; }

float ObjectUtility::NormalizeAngle(float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  return std::atan2(std::sin(r), std::cos(r)) * engine::kRad2Deg;
}

float ObjectUtility::GetAngleDifference(float a, float b) {
  const float d = NormalizeAngle(NormalizeAngle(a) - NormalizeAngle(b));
  // Shifts by 180 to take the remainder over one turn: for 170 and -170, d is about -20, m about
  // 160 and the result about -20. A d of exactly 180 wraps to -180.
  float m = std::fmod(d + 180.0f, 360.0f);
  if (m < 0) m += 360.0f;
  return m - 180.0f;
}

float ObjectUtility::Pulse(float frequency, float min, float max, float t) {
  // At t = 0 the sine is 0, so the pulse starts midway: 5 between 0 and 10.
  return min + (max - min) * (std::sin(2.0f * engine::kPi * frequency * t) + 1.0f) * 0.5f;
}

std::shared_ptr<engine::Texture> ObjectUtility::GetByName(
    const std::vector<std::shared_ptr<engine::Texture>>& pictures, std::string_view name) {
  for (const auto& p : pictures)
    if (p && p->name == name) return p;
  return nullptr;
}
