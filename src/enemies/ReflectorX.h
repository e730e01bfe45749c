#pragma once
// A side wall: turns back a ball that is moving away from the centre line x = 0, with a
// note and a small flash. Every touch counts toward the ball's anti-loop nudge.
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Scene.h"

namespace engine {
class Collider;
}
class BallManager;

class ReflectorX final : public engine::Component {
 public:
  engine::AudioClipPtr hitSound;
  engine::Template collisionEffect;
  int freqStep = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  void Reflect(BallManager& ball);
};
