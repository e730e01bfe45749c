/*
 * Records the paddle's input as text lines and, during playback, writes them back into the
 * controller's shared input state. Line and Read are the two directions of one six-word format, so
 * they must change together: the word paddle, the movement, the launch flag and the three launch
 * coordinates.
 */
#include "play/PaddleTape.h"

#include <charconv>

#include "engine/InputTape.h"
#include "play/GameManager.h"

using engine::InputTape;

std::string PaddleTape::Line(const InputState& s) {
  return "paddle " + InputTape::Exact(s.movement.x) + (s.launch ? " 1 " : " 0 ") + InputTape::Exact(s.launchPosition.x) +
         ' ' + InputTape::Exact(s.launchPosition.y) + ' ' + InputTape::Exact(s.launchPosition.z);
}

bool PaddleTape::Read(const std::vector<std::string>& words, InputState& out) {
  if (words.size() != 6 || words[0] != "paddle" || (words[2] != "0" && words[2] != "1")) return false;
  float v[4];
  const size_t at[4] = {1, 3, 4, 5};
  for (int i = 0; i < 4; ++i) {
    const std::string& w = words[at[i]];
    auto r = std::from_chars(w.data(), w.data() + w.size(), v[i]);
    if (r.ec != std::errc() || r.ptr != w.data() + w.size()) return false;
  }
  out.movement = {v[0], 0};
  out.launch = words[2] == "1";
  out.launchPosition = {v[1], v[2], v[3]};
  return true;
}

void PaddleTape::Update() {
  GameManager* gm = gameManager.Get();
  if (!gm) return;
  if (InputTape::playingBack()) {
    InputState s;
    const auto* words = InputTape::LineAt("paddle");
    // A line that fails to parse leaves the current input in place; with no line at all the input
    // is cleared.
    if (words && Read(*words, s)) gm->inputState = s;
    else if (!words) gm->inputState = InputState();
  } else if (InputTape::recording()) {
    std::string line = Line(gm->inputState);
    if (line != last_) InputTape::RecordLine(line);
    last_ = std::move(line);
  }
}
