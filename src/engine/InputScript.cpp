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
      e.down = state != "up";
    } else if (kind == "tilt") {
      e.kind = Event::Kind::Tilt;
      if (!(ls >> e.value.x >> e.value.y)) return bad("expected: tilt <x> <y>");
    } else {
      return bad("unknown event kind \"" + kind + "\"");
    }
    if (std::string extra; ls >> extra) return bad("unexpected \"" + extra + "\" after the event");
    s.Add(e);
  }
  return s;
}

void InputScript::Add(const Event& e) {
  auto it = std::upper_bound(events_.begin(), events_.end(), e.frame,
                             [](uint64_t f, const Event& x) { return f < x.frame; });
  events_.insert(it, e);
}

void InputScript::Apply(uint64_t frame) const {
  auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                             [](const Event& x, uint64_t f) { return x.frame < f; });
  for (; it != events_.end() && it->frame == frame; ++it) {
    switch (it->kind) {
      case Event::Kind::Key: Input::FeedKey(it->key, it->down); break;
      case Event::Kind::Touch: Input::FeedPointer(it->finger, it->value, it->down); break;
      case Event::Kind::Tilt: Input::FeedTilt(it->value); break;
    }
  }
}

}  // namespace engine
