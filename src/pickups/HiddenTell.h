#pragma once
// The hidden-coin marker: shimmers and wobbles on the block that hides the current silver
// coin. The play controller places it in front of the block, parents it to the block and
// removes it when the block no longer holds the coin.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class MeshRenderer;
}

class HiddenTell final : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> tellRenderer;

  void Start() override;
  void Update() override;
};
