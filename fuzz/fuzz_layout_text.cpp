// The text layer of level layouts alone, with no scene: lines, command arguments, block
// tokens, numbers and the checks a layout from outside goes through. Whatever the bytes,
// splitting must give back the text it split, tokens must be known or empty, the optimum
// score must not go negative, and the outside check must answer without throwing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "levels/GameLevel.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// True when the parts with `glue` between them spell `whole` (checked in place: building
// the joined text for every input would cost more than the splitting it checks).
template <class Parts>
bool JoinsTo(const Parts& parts, std::string_view glue, std::string_view whole) {
  size_t at = 0;
  auto take = [&](std::string_view piece) {
    if (whole.size() - at < piece.size() || whole.substr(at, piece.size()) != piece) return false;
    at += piece.size();
    return true;
  };
  for (size_t i = 0; i < parts.size(); ++i)
    if ((i > 0 && !take(glue)) || !take(parts[i])) return false;
  return at == whole.size();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string layout(reinterpret_cast<const char*>(data), size);
  const auto lines = GameLevel::SplitLines(layout);
  if (lines.empty() || !JoinsTo(lines, "\r\n", layout)) Fail("lines do not give back the layout");
  for (const std::string& line : lines) {
    if (line.find("\r\n") != std::string::npos) Fail("a line holds a line end");
    const auto args = GameLevel::SplitArguments(line);
    if (args.empty() || !JoinsTo(args, " ", line)) Fail("arguments do not give back the line");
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
