#pragma once
// The blast of a bomb block's explosion: a trigger volume that breaks the blocks it
// touches. It shakes the camera when it appears; a blast whose volume starts switched off
// breaks blocks only from 0.25 s after it is made.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Collider;
}

class BombExplosion final : public engine::Component {
 public:
  float timer = 0.25f;  // seconds
  engine::Ref<engine::Collider> volume;

  void Start() override;
  void Update() override;
};
