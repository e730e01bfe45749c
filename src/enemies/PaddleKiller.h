#pragma once
// A paddle killer: the paddle touching it during play loses every ball in play at once.
// Before the first launch (the intro, the wait for a launch) it does nothing.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Collider;
}
class GameManager;
class PlayerBarManager;

class PaddleKiller final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;  // the current one when not set

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Hit(PlayerBarManager& paddle);
};
