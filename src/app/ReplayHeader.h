#pragma once
// What a replay file says about the play besides its input: the first scene, the level,
// the seed and the screen size, as comment lines at its top ("# level 1-1"), which the
// input script itself reads past.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ReplayHeader {
  static constexpr const char* kTitle = "Vestral Block replay";
  std::string scene;
  std::string level;
  uint32_t seed = 1;
  int width = 1280, height = 720;
  bool byBot = false;
  int64_t frames = -1;  // how long the play ran; -1: not said

  std::vector<std::string> Lines() const;
  // Reads the header of a replay; none (and why in `error`) if the text is not a replay or
  // a header line is damaged.
  static std::optional<ReplayHeader> Parse(const std::string& text, std::string& error);
};
