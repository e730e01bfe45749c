#pragma once
// Scripted input for headless runs and tests: what the player does at which frame.
//
// One event a line, '#' starts a comment:
//   <frame> key <name> down|up          e.g. "30 key space down"
//   <frame> touch <finger> <x> <y> down|move|up   pixels, origin bottom-left
//   <frame> tilt <x> <y>                stick-style tilt, -1..1
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace engine {

class InputScript {
 public:
  struct Event {
    uint64_t frame = 0;
    enum class Kind { Key, Touch, Tilt } kind = Kind::Key;
    Key key = Key::None;
    bool down = false;
    int finger = 0;
    Vec2 value;
  };
  // Parses a script; on a bad line returns none and says which line in `error`.
  static std::optional<InputScript> Parse(const std::string& text, std::string& error);
  void Add(const Event& e);
  // Feeds every event of this frame to Input.
  void Apply(uint64_t frame) const;
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;  // sorted by frame
};

}  // namespace engine
