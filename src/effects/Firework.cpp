/*
 * Shapes a burst of particles into a firework and later scatters glints from its sparks. Start
 * emits into the sparks emitter and overwrites the new particles with directions from
 * SparkDirection, then adds a flash to the crackle emitter. Update counts the age and, once the
 * delay has passed, places glints at randomly picked sparks. Both emitters are held by handle, and
 * an effect whose emitter is gone is skipped.
 */
#include "effects/Firework.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using engine::Color;
using engine::Vec3;

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

Vec3 Firework::SparkDirection(Pattern pattern, int i, int n, engine::Vec2 ringShape, float jitter) {
  // Half steps keep u strictly between 0 and 1: n = 4 gives 0.125, 0.375, 0.625 and 0.875. The max
  // avoids dividing by zero.
  const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(std::max(1, n));
  if (pattern == Pattern::Ring) {
    const float a = u * kTwoPi + jitter * 0.05f;
    return {std::cos(a) * ringShape.x, std::sin(a) * ringShape.y, 0};
  }
  // Evenly over the sphere (a golden-angle spiral), so a shell reads round, not clumped.
  const float z = 1 - 2 * u;
  // Rounding can push 1 - z * z just below zero, which would make the root NaN.
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  const float a = static_cast<float>(i) * 2.39996323f + jitter * 0.2f;
  return {std::cos(a) * r, std::sin(a) * r, z};
}

void Firework::Start() {
  engine::ParticleEmitter* e = sparks.Get();
  if (!e) return;
  const engine::Quat turn = transform().rotation();
  const Vec3 at = transform().position();
  // The emitter may already hold particles, so only those from this index on belong to this burst.
  const int before = e->particleCount();
  e->Emit(sparkCount);
  auto& list = e->particles();
  // A ring needs nearly equal speeds to stay a thin line; the wider spread fills the inside of a
  // shell.
  const float slowest = pattern == Pattern::Ring ? 0.92f : 0.55f;
  for (size_t k = static_cast<size_t>(before); k < list.size(); ++k) {
    engine::Particle& p = list[k];
    const int i = static_cast<int>(k) - before;
    const Vec3 dir = SparkDirection(pattern, i, sparkCount, ringShape, engine::Random::Range(-1.0f, 1.0f));
    p.position = at;
    p.velocity = turn.Rotate(dir * (speed * engine::Random::Range(slowest, 1.0f)));
    p.color = Color::Lerp(colorA, colorB, engine::Random::value());
  }
  // A white flash where the shell breaks.
  if (engine::ParticleEmitter* c = crackle.Get()) {
    c->Emit(1);
    if (c->particleCount() > 0) {
      engine::Particle& flash = c->particles().back();
      flash.position = at;
      flash.velocity = {};
      flash.size = 2.2f;
      flash.lifetime = 0.18f;
      flash.color = Color::Lerp(colorA, Color::White(), 0.6f);
    }
  }
}

void Firework::Update() {
  age_ += engine::Time::deltaTime();
  if (crackled_ || crackleDelay <= 0 || age_ < crackleDelay) return;
  // Set before the checks below, so a crackle that finds no sparks is dropped, not tried again.
  crackled_ = true;
  engine::ParticleEmitter* from = sparks.Get();
  engine::ParticleEmitter* to = crackle.Get();
  if (!from || !to || from->particleCount() == 0) return;
  const auto& source = from->particles();
  const int before = to->particleCount();
  to->Emit(crackleCount);
  auto& glints = to->particles();
  for (size_t k = static_cast<size_t>(before); k < glints.size(); ++k) {
    // The upper bound must be exclusive here, since size() is not a valid index.
    const engine::Particle& spark = source[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(source.size())))];
    glints[k].position = spark.position;
    // Glints keep a fifth of their spark's velocity, plus a small random drift.
    glints[k].velocity = spark.velocity * 0.2f + engine::Random::insideUnitSphere() * 0.6f;
  }
}
