// The text layer of level layouts alone, with no scene: lines, command arguments, block
// tokens, numbers and the checks a layout from outside goes through. Whatever the bytes,
// splitting must give back the text it split, tokens must be known or empty, the optimum
// score must not go negative, and the outside check must answer without throwing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "levels/GameLevel.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

template <class Parts>
std::string Join(const Parts& parts, const std::string& glue) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? glue : "") + parts[i];
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string layout(reinterpret_cast<const char*>(data), size);
  const auto lines = GameLevel::SplitLines(layout);
  if (lines.empty() || Join(lines, "\r\n") != layout) Fail("lines do not give back the layout");
  for (const std::string& line : lines) {
    if (line.find("\r\n") != std::string::npos) Fail("a line holds a line end");
    const auto args = GameLevel::SplitArguments(line);
    if (args.empty() || Join(args, " ") != line) Fail("arguments do not give back the line");
    for (char c : line) {
      const int t = GameLevel::TokenIndex(c);
      if (t < -1 || t >= GameLevel::kTokenCount) Fail("token index out of range");
      if (t >= 0 && GameLevel::blockTokens[static_cast<size_t>(t)] != c) Fail("token index names another token");
    }
    if (!line.empty()) (void)GameLevel::SeedHash(line);
  }
  if (GameLevel::CalculateOptimumScore(layout) < 0) Fail("negative optimum score");
  (void)GameLevel::CheckOutsideLayout(layout);
  if (GameLevel::HasOnlyBareLineFeeds(layout) && lines.size() != 1) Fail("bare line feeds but several lines");
  return 0;
}
