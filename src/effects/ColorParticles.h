#pragma once
// Gives a particle burst random colours from a hue wheel once: each of the first 20
// particles gets its own colour, and the component removes itself when done (the emitter
// stays). A burst that has not been emitted yet is tried again the next frame.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleEmitter.h"

class ColorParticles : public engine::Component {
 public:
  static constexpr float oneSixth = 1.0f / 6, twoSixths = 2.0f / 6, threeSixths = 3.0f / 6, fourSixths = 4.0f / 6,
                         fiveSixths = 5.0f / 6;
  // How many particles are recoloured.
  static constexpr int kMaxParticles = 20;

  bool particlesUpdated = false;
  engine::Ref<engine::ParticleEmitter> particleSystem;  // found when first active

  // A hue wheel starting at blue: 0 blue, 1/6 cyan, 2/6 green, 3/6 yellow, 4/6 red,
  // 5/6 magenta, back toward blue at 1. Opaque.
  static engine::Color GetBackgroundColor(float f);
  // The wheel's colour at a uniform random place.
  static engine::Color GetRandomColor();

  void Awake() override;
  void Update() override;

 private:
  // Recolours up to kMaxParticles; false when there are none yet.
  bool Recolour();
};
