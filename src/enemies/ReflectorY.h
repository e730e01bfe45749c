#pragma once
// The ceiling: turns every ball that touches it vertically, with a note and a small flash.
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
class Collider;
}
class BallManager;
class GameManager;
class PlayerBarManager;

class ReflectorY final : public engine::Component {
 public:
  engine::AudioClipPtr hitSound;
  int freqStep = 0;
  engine::Ref<PlayerBarManager> playerBar;
  engine::Ref<GameManager> gameManager;  // the template's, else the current one
  engine::Template collisionEffect;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Reflect(BallManager& ball);
};
