/*
 * Turns script text into events and replays them frame by frame. Parse reads one event a line and
 * hands it to Add, which files it in one of three lists, each kept sorted by frame. Apply feeds
 * one frame's key, touch and tilt events to Input, while StepAt and LastGameEvent look back for
 * the latest line that still holds. These lookups are binary searches, so they rely on the order
 * Add keeps.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <sstream>

namespace engine {

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
  InputScript s;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // The cut comes before any word is read, so a line with only a comment counts as blank, and a
    // # inside a game line ends that line too.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    std::string frameText, kind;
    if (!(ls >> frameText)) continue;
    auto bad = [&](const std::string& why) {
      error = "input script line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };
    Event e;
    try {
      size_t used = 0;
      long long f = std::stoll(frameText, &used);
      // stoll reads "12x" as 12 and sets `used` to 2 of 3 characters, so the length check is what
      // refuses it. Text without digits or out of range throws instead.
      if (used != frameText.size() || f < 0) return bad("frame must be a whole number >= 0");
      e.frame = static_cast<uint64_t>(f);
    } catch (...) {
      return bad("frame must be a whole number >= 0");
    }
    if (!(ls >> kind)) return bad("missing event kind");
    std::string state;
    if (kind == "key") {
      std::string name;
      if (!(ls >> name >> state)) return bad("expected: key <name> down|up");
      e.kind = Event::Kind::Key;
      e.key = Input::KeyFromName(name);
      if (e.key == Key::None) return bad("unknown key \"" + name + "\"");
      if (state != "down" && state != "up") return bad("key state must be down or up");
      e.down = state == "down";
    } else if (kind == "touch") {
      e.kind = Event::Kind::Touch;
      if (!(ls >> e.finger >> e.value.x >> e.value.y >> state)) return bad("expected: touch <finger> <x> <y> down|move|up");
      if (state != "down" && state != "move" && state != "up") return bad("touch state must be down, move or up");
      // A move is fed as down: FeedPointer notes a press only when the state changes, so for a
      // finger already held this just updates its position.
      e.down = state != "up";
    } else if (kind == "tilt") {
      e.kind = Event::Kind::Tilt;
      if (!(ls >> e.value.x >> e.value.y)) return bad("expected: tilt <x> <y>");
    } else if (kind == "step") {
      e.kind = Event::Kind::Step;
      if (!(ls >> e.value.x) || !(e.value.x >= 0 && e.value.x <= 1)) return bad("expected: step <seconds> (0 to 1)");
    } else if (kind == "game") {
      e.kind = Event::Kind::Game;
      for (std::string w; ls >> w;) e.words.push_back(w);
      if (e.words.empty()) return bad("expected: game <kind> <values...>");
    } else {
      return bad("unknown event kind \"" + kind + "\"");
    }
    if (std::string extra; ls >> extra) return bad("unexpected \"" + extra + "\" after the event");
    s.Add(e);
  }
  return s;
}

void InputScript::Add(const Event& e) {
  auto& list = e.kind == Event::Kind::Step ? steps_ : e.kind == Event::Kind::Game ? game_ : events_;
  // upper_bound places an event after those already held for its frame, so a down and an up on one
  // frame are fed in the order they were added.
  auto it = std::upper_bound(list.begin(), list.end(), e.frame, [](uint64_t f, const Event& x) { return f < x.frame; });
  list.insert(it, e);
}

// With steps at frames 0 and 10, frame 9 gets the first and frame 10 the second. Of two steps on
// one frame, the one added last wins.
float InputScript::StepAt(uint64_t frame, float otherwise) const {
  auto it = std::upper_bound(steps_.begin(), steps_.end(), frame, [](uint64_t f, const Event& x) { return f < x.frame; });
  return it == steps_.begin() ? otherwise : std::prev(it)->value.x;
}

// Walks back from the last line at or before `frame`. Every game event needs at least one word,
// which Parse ensures and direct callers of Add must too. The result points into game_, so a later
// Add can invalidate it.
const InputScript::Event* InputScript::LastGameEvent(const std::string& kind, uint64_t frame) const {
  auto it = std::upper_bound(game_.begin(), game_.end(), frame, [](uint64_t f, const Event& x) { return f < x.frame; });
  while (it != game_.begin()) {
    --it;
    if (it->words.front() == kind) return &*it;
  }
  return nullptr;
}

void InputScript::Apply(uint64_t frame) const {
  auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                             [](const Event& x, uint64_t f) { return x.frame < f; });
  for (; it != events_.end() && it->frame == frame; ++it) {
    switch (it->kind) {
      case Event::Kind::Key: Input::FeedKey(it->key, it->down); break;
      case Event::Kind::Touch: Input::FeedPointer(it->finger, it->value, it->down); break;
      case Event::Kind::Tilt: Input::FeedTilt(it->value); break;
      case Event::Kind::Step:
      case Event::Kind::Game: break;  // read by the Runner and the game
    }
  }
}

}  // namespace engine
