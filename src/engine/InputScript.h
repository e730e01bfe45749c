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
    // Step: this frame and the ones after it last value.x seconds (a recorded play's frame
    // lengths). Game: a line of the game's own ("game <kind> <values...>"), kept as words.
    enum class Kind { Key, Touch, Tilt, Step, Game } kind = Kind::Key;
    Key key = Key::None;
    bool down = false;
    int finger = 0;
    Vec2 value;
    std::vector<std::string> words;  // Game: the kind, then its values
  };
  // Parses a script; on a bad line returns none and says which line in `error`.
  static std::optional<InputScript> Parse(const std::string& text, std::string& error);
  void Add(const Event& e);
  // Feeds every event of this frame to Input.
  void Apply(uint64_t frame) const;
  const std::vector<Event>& events() const { return events_; }
  // The frame length the script sets for `frame` (its last step line at or before it), or
  // `otherwise` when it has none.
  float StepAt(uint64_t frame, float otherwise) const;
  bool hasSteps() const { return !steps_.empty(); }
  // The last game line of `kind` at or before `frame`, if any.
  const Event* LastGameEvent(const std::string& kind, uint64_t frame) const;

 private:
  std::vector<Event> events_;  // input events, sorted by frame
  std::vector<Event> steps_;   // step lines, sorted by frame
  std::vector<Event> game_;    // game lines, sorted by frame
};

}  // namespace engine
