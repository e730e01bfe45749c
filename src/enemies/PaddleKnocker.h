#pragma once
// A paddle knocker: shoves the paddle sideways away from its own centre at 20 units per
// second, from the step the paddle touches it and every physics step while they overlap
// (to the right when the paddle is exactly level with it).
#include "engine/Component.h"

namespace engine {
class Collider;
}
class PlayerBarManager;

class PaddleKnocker final : public engine::Component {
 public:
  static constexpr float kPushSpeed = 20.0f;  // world units per second

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  // One push lasting dt seconds.
  void Push(PlayerBarManager& paddle, float dt);

 private:
  void Touch(engine::Collider& other);
};
