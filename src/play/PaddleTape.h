#pragma once
// The paddle's input on the replay tape. Recording, it writes the controller's input state
// each frame it changes, as it stands after the player's input and the bot have had their
// say; playing back, it puts the recorded state in that place, so a play the bot made
// replays without the bot. It sits where the bot would sit in the frame, just after it.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "play/InputState.h"

class GameManager;

class PaddleTape final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;

  void Update() override;

  // The state as one tape line ("paddle <movement> <launch> <x> <y> <z>") and back.
  static std::string Line(const InputState& s);
  static bool Read(const std::vector<std::string>& words, InputState& out);

 private:
  std::string last_;
};
