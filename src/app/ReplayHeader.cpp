/*
 * Writes and reads the description at the top of a replay. Lines gives the text without the
 * leading "# ", which Parse requires, so it has to be added before the lines can be read back.
 * Parse fills a header line by line and judges at the end whether enough was found.
 */
#include "app/ReplayHeader.h"

#include <charconv>
#include <sstream>

namespace {
// The whole string must be the number, so an empty value or trailing text such as "42 " fails.
template <class T>
bool Number(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::vector<std::string> ReplayHeader::Lines() const {
  std::vector<std::string> out{kTitle, "scene " + scene};
  if (!level.empty()) out.push_back("level " + level);
  out.push_back("seed " + std::to_string(seed));
  out.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
  // A negative count means unknown and is left out, since Parse would refuse it.
  if (frames >= 0) out.push_back("frames " + std::to_string(frames));
  if (byBot) out.push_back("played by the bot");
  return out;
}

std::optional<ReplayHeader> ReplayHeader::Parse(const std::string& text, std::string& error) {
  ReplayHeader h;
  std::istringstream in(text);
  std::string line;
  bool titled = false, seeded = false;
  for (int n = 1; std::getline(in, line); ++n) {
    // Files with CRLF line ends leave a carriage return here, which would otherwise become part of
    // a name or spoil a number.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("# ", 0) != 0) break;  // the header ends where the input begins
    const std::string body = line.substr(2);
    const auto space = body.find(' ');
    // "# seed 42" gives key "seed" and value "42"; without a space the whole body is the key and
    // the value is empty.
    const std::string key = body.substr(0, space), value = space == std::string::npos ? "" : body.substr(space + 1);
    auto bad = [&](const std::string& why) {
      error = "replay line " + std::to_string(n) + ": " + why;
      return std::nullopt;
    };
    // Compared as a whole body, because the title has spaces and its key would be just the first
    // word.
    if (body == kTitle) {
      titled = true;
    } else if (key == "scene") {
      if (value.empty()) return bad("the scene needs a name");
      h.scene = value;
    } else if (key == "level") {
      if (value.empty()) return bad("the level needs a name");
      h.level = value;
    } else if (key == "seed") {
      if (!Number(value, h.seed)) return bad("the seed must be a whole number from 0 to 4294967295");
      seeded = true;
    } else if (key == "size") {
      const auto x = value.find('x');
      if (x == std::string::npos || !Number(value.substr(0, x), h.width) || !Number(value.substr(x + 1), h.height) ||
          h.width < 64 || h.height < 64 || h.width > 7680 || h.height > 4320)
        return bad("the size must be WIDTHxHEIGHT from 64x64 to 7680x4320");
    } else if (key == "frames") {
      if (!Number(value, h.frames) || h.frames < 0) return bad("the frame count must be a whole number >= 0");
    } else if (body == "played by the bot") {
      h.byBot = true;
    }  // other comments are notes for people
  }
  // Level, size and frame count may be absent and keep their defaults; without the seed the play
  // could not be repeated.
  if (!titled || !seeded || h.scene.empty()) {
    error = std::string("not a replay: it must begin with \"# ") + kTitle + "\" and name its scene and seed";
    return std::nullopt;
  }
  return h;
}
