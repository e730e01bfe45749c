#pragma once
// The ball killer below the field: a ball that falls into it is out of play (once, even if
// it touches two killers), with an optional explosion and the ball-lost sound.
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
class Collider;
}
class BallManager;
class GameManager;

class BallKiller final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;  // the template's, else the current one
  engine::Template explosionPrefab;      // optional
  engine::AudioClipPtr ballLostSound;    // optional

  void OnTriggerEnter(engine::Collider& other) override;
  void Kill(BallManager& ball);
};
