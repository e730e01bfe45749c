#pragma once
// A ghost block: a hit it cannot take makes it vanish for 10 seconds; it fades back in
// during the last second and is solid again when the time is up.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

class BlockRegenerator final : public engine::Component {
 public:
  static constexpr float kDownTime = 10.0f;  // seconds

  float regenerateTimer = 0;  // seconds left while taken down
  engine::Ref<engine::Collider> trigger;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  void Start() override;
  void Update() override;
  void TakeDown();
  bool IsDown() const;
};
