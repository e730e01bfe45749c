#pragma once
// The phantom paddle: a second, ghostly paddle the phantom power places where the player
// taps. It sends balls upward and lets the real paddle catch falling stars through it.
// It stays idle (inactive) until the phantom power exists in play.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Collider;
}
class PlayerBarManager;

class PhantomBar final : public engine::Component {
 public:
  engine::Ref<PlayerBarManager> playerBar;  // the real paddle behind it

  void Activate();
  void Deactivate();
  void OnTriggerEnter(engine::Collider& other) override;
};
