#pragma once
// A ball charger: a pulsing glow that gives every ball passing through it the charge that
// armoured (charged) blocks need. It reaches exactly as far as its glow is drawn: the
// pulse stretches the glow, and the trigger volume follows the glow's mean radius.
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class CircleCollider;
class Collider;
}  // namespace engine

class BallCharger final : public engine::Component {
 public:
  engine::AudioClipPtr chargeSound;
  float glowRadius = 0.5f;  // radius of the drawn glow at scale 1, local units
  engine::Ref<engine::CircleCollider> reach;  // the object's own circle when not set

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // The pulse's scale at `t` scaled seconds since the scene loaded.
  static engine::Vec2 PulseScale(float t);
  // The world distance from the centre within which a ball is charged now.
  float Reach() const;
};
