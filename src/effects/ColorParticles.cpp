/*
 * Recolours an emitter's particles from a hue wheel, once when the component awakes and again on
 * the first update that finds particles, after which the component destroys itself.
 */
#include "effects/ColorParticles.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"

// Each sixth of the range moves one channel while the other two hold. For example 0.25 lies in the
// second sixth, where blue has fallen to 1 - 6 * (0.25 - 1/6) = 0.5, giving {0, 1, 0.5}.
engine::Color ColorParticles::GetBackgroundColor(float f) {
  if (f <= 0) return {0, 0, 1, 1};
  if (f < oneSixth) return {0, 6 * f, 1, 1};
  if (f < twoSixths) return {0, 1, 1 - 6 * (f - oneSixth), 1};
  if (f < threeSixths) return {6 * (f - twoSixths), 1, 0, 1};
  if (f < fourSixths) return {1, 1 - 6 * (f - threeSixths), 0, 1};
  if (f < fiveSixths) return {1, 0, 6 * (f - fourSixths), 1};
  return {1 - 6 * (f - fiveSixths), 0, 1, 1};
}

engine::Color ColorParticles::GetRandomColor() { return GetBackgroundColor(engine::Random::value()); }

bool ColorParticles::Recolour() {
  engine::ParticleEmitter* emitter = particleSystem.Get();
  if (!emitter || emitter->particleCount() == 0) return false;
  std::vector<engine::Particle>& particles = emitter->particles();
  const size_t n = std::min(particles.size(), static_cast<size_t>(kMaxParticles));
  for (size_t i = 0; i < n; ++i) {
    // Particle colours are bytes per channel.
    const engine::Rgba8 c = engine::Rgba8::From(GetRandomColor());
    particles[i].color = engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  }
  return true;
}

void ColorParticles::Awake() {
  particleSystem = gameObject().GetComponent<engine::ParticleEmitter>();
  // The result is ignored and particlesUpdated stays unset, so Update still does its own pass.
  Recolour();
}

void ColorParticles::Update() {
  if (particlesUpdated || !Recolour()) return;
  particlesUpdated = true;
  gameObject().scene().Destroy(*this);
}
