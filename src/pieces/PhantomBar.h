#pragma once
// The phantom paddle: a short-lived, ghostly copy of the paddle that the phantom power
// places where the player tapped. It throws balls back up (no angle, no hit count, no
// combo), fades out over its three seconds of life and blinks when a ball meets it, and it
// lets the real paddle catch falling stars and bonus items through it.
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine
class BallManager;
class PlayerBarManager;

class PhantomBar final : public engine::Component {
 public:
  static constexpr float kLifetime = 3;  // seconds
  static constexpr engine::Color fullColor{1, 1, 0.7f, 0.5f};
  static constexpr engine::Color emptyColor{1, 1, 0.7f, 0.1f};

  float flashTimer = 0;   // seconds of blinking left
  float activeTimer = 0;  // seconds of life left
  engine::AudioClipPtr hitSound;
  engine::Ref<PlayerBarManager> playerBar;  // the real paddle behind it
  engine::Color normalColor = fullColor;
  engine::Ref<engine::MeshRenderer> phantomRenderer;

  void Activate();
  void Deactivate();
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // A ball met the phantom (OnTriggerEnter calls it).
  void BallContact(BallManager& ball);

 private:
  void ShowColor();
};
