#pragma once
// A paddle stunner: the paddle touching it during play is frozen for a second. Before the
// first launch (the intro, the wait for a launch) it does nothing.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Collider;
}
class GameManager;
class PlayerBarManager;

class PaddleStunner final : public engine::Component {
 public:
  static constexpr float kStunSeconds = 1.0f;

  engine::Ref<GameManager> gameManager;  // the current one when not set

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Hit(PlayerBarManager& paddle);
};
