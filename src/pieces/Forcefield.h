#pragma once
// The forcefield: a shield line below the paddle that throws a falling ball back up while
// it holds charges (up to three, one per forcefield power-up). Each throw spends a charge
// and makes the line blink; its colour tells the charges left (red, yellow, green) and it
// is invisible, and lets balls through, once they are gone. Its pattern drifts slowly.
#include <array>
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine
class BallManager;

class Forcefield final : public engine::Component {
 public:
  static constexpr int kMaxCharges = 3;
  // The line's colour by charges left: none is invisible.
  static constexpr std::array<engine::Color, 4> chargeColor = {
      engine::Color{0, 0, 0, 0}, engine::Color{1, 0, 0, 0.7f}, engine::Color{1, 1, 0, 0.8f},
      engine::Color{0, 1, 0, 0.9f}};

  int charges = 0;           // throws left, 0..3
  engine::Color color = chargeColor[0];  // shown tint, easing toward the charge colour
  float flashTimer = 0;      // seconds of blinking left
  engine::Template collisionEffect;  // shown where a ball was thrown back, for 1 s
  engine::AudioClipPtr hitSound;
  engine::Ref<engine::Collider> trigger;
  engine::Ref<engine::MeshRenderer> fieldRenderer;
  engine::Ref<engine::MeshRenderer> glowRenderer;  // optional soft glow that follows the tint
  // A tiling pattern sampled along the line's mesh (by its uvs) and drifted every frame;
  // none: the line is one flat tint.
  std::shared_ptr<engine::Texture> pattern;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void GainCharge();
  void LoseCharge();
  // A ball entered the line (OnTriggerEnter calls it).
  void BallContact(BallManager& ball);
  // The pattern offset at `t` scaled seconds since the scene loaded.
  static engine::Vec2 PatternOffset(float t);

 private:
  void ShowPattern(engine::Vec2 offset);
  std::shared_ptr<engine::Mesh> ownMesh_;
  std::vector<engine::Color> base_;
};
