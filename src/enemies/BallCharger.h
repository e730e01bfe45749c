#pragma once
// A ball charger: a pulsing glow that gives every ball passing through it the charge that
// armoured (charged) blocks need.
#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {
class Collider;
}

class BallCharger final : public engine::Component {
 public:
  engine::AudioClipPtr chargeSound;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
