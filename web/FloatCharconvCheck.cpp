// Checks the browser build's floating-point std::to_chars / std::from_chars (node runs it:
// scripts/web-check.sh). Prints each failure and exits 1 if there is any.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {
int failures = 0;

void Expect(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  std::printf("FAIL: %s\n", what.c_str());
}

std::string Text(float v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "<error>";
}
}  // namespace

int main() {
  // Shortest text: the same digits the standard's shortest round trip gives.
  const struct { float value; const char* text; } shortest[] = {
      {0.0f, "0"}, {-0.0f, "-0"}, {1.0f, "1"}, {0.1f, "0.1"}, {-2.5f, "-2.5"}, {1.0f / 3.0f, "0.33333334"},
      {100.0f, "100"}, {123456.0f, "123456"}, {1e-5f, "1e-05"}, {0.0001f, "1e-04"}, {0.001f, "0.001"},
      {1e20f, "1e+20"}, {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"}, {-1.25e-3f, "-0.00125"},
  };
  for (const auto& c : shortest) Expect(Text(c.value) == c.text, "to_chars(" + std::string(c.text) + ") gave " + Text(c.value));

  // Every text reads back as the float it came from.
  for (float v : {0.2f, 123.456f, 16777217.0f, 7.038531e-26f, std::numeric_limits<float>::min(),
                  std::numeric_limits<float>::denorm_min(), 98765.4321f, -0.001f}) {
    const std::string t = Text(v);
    float back = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), back);
    Expect(r.ec == std::errc() && r.ptr == t.data() + t.size() && back == v, "round trip of " + t);
  }

  // A buffer too small is refused, and nothing is claimed written.
  char tiny[3];
  auto small = std::to_chars(tiny, tiny + sizeof tiny, 0.33333334f);
  Expect(small.ec == std::errc::value_too_large && small.ptr == tiny + sizeof tiny, "too small a buffer");

  // Reading: what the standard's from_chars accepts and refuses.
  const struct { const char* text; std::errc ec; size_t used; double value; } reads[] = {
      {"1.5", std::errc(), 3, 1.5}, {"-2e3", std::errc(), 4, -2000}, {"7abc", std::errc(), 1, 7},
      {"0x10", std::errc(), 1, 0}, {" 1", std::errc::invalid_argument, 0, 0}, {"+1", std::errc::invalid_argument, 0, 0},
      {"", std::errc::invalid_argument, 0, 0}, {"-", std::errc::invalid_argument, 0, 0}, {"abc", std::errc::invalid_argument, 0, 0},
      {"1e999", std::errc::result_out_of_range, 5, 0}, {"1e-999", std::errc::result_out_of_range, 6, 0},
  };
  for (const auto& c : reads) {
    double v = -99;
    auto r = std::from_chars(c.text, c.text + std::strlen(c.text), v);
    const bool ok = r.ec == c.ec && static_cast<size_t>(r.ptr - c.text) == c.used &&
                    (c.ec == std::errc() ? v == c.value : v == -99);  // a refused text leaves the value alone
    Expect(ok, std::string("from_chars(\"") + c.text + "\")");
  }

  if (failures == 0) std::printf("charconv check: OK\n");
  return failures == 0 ? 0 : 1;
}
