/*
 * Simulates particles on the CPU. Update turns elapsed time into births through Emit, then ages
 * and moves the live particles, newborn ones included, and drops the expired. Emit can also be
 * called directly for a burst, even while playing is false; it stops once maxParticles are alive.
 */
#include "engine/ParticleEmitter.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

std::shared_ptr<Material> ParticleEmitter::DefaultMaterial() {
  static std::shared_ptr<Material> mat = [] {
    const int n = 32;
    auto tex = Texture::Create(n, n, "SoftGlow");
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        float a = Clamp01(1 - d);
        // Smoothstep flattens the falloff at centre and rim: 0.5 stays 0.5, 0.25 becomes about
        // 0.16.
        a = a * a * (3 - 2 * a);
        tex->SetPixel(x, y, Rgba8{255, 255, 255, static_cast<uint8_t>(a * 255)});
      }
    auto m = Material::Create("ParticleGlow", Color::White(), BlendMode::Additive);
    m->texture = tex;
    m->lit = false;
    return m;
  }();
  return mat;
}

void ParticleEmitter::Emit(int count) {
  Vec3 origin = transform().position();
  Vec3 dir = direction.Normalized();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    p.position = origin + Random::insideUnitSphere() * shapeRadius;
    Vec3 v = Random::onUnitSphere();
    if (flattenZ) v.z *= 0.15f;
    if (dir.SqrLength() > 0 && coneAngle < 180) {
      // Bend the random direction into the cone around dir.
      float t = coneAngle / 180.0f;
      // At 45 degrees t is 0.25, so the blend is three parts dir to one part random; at 0 it is
      // dir alone.
      v = (dir * (1 - t) + v.Normalized() * t).Normalized();
    }
    p.velocity = v.Normalized() * Random::Range(speedMin, speedMax);
    p.lifetime = std::max(0.01f, Random::Range(lifetimeMin, lifetimeMax));
    p.size = Random::Range(sizeMin, sizeMax);
    p.spin = Random::Range(spinMin, spinMax);
    p.rotation = Random::Range(0.0f, 360.0f);
    p.color = Color::Lerp(startColor, startColorAlt, Random::value());
    particles_.push_back(p);
  }
}

void ParticleEmitter::Update() {
  float dt = Time::deltaTime();
  if (playing && emissionRate > 0) {
    emitAccumulator_ += emissionRate * dt;
    int n = static_cast<int>(emitAccumulator_);
    // The fraction carries over: 30 per second at 1/60 s adds 0.5, giving one birth every second
    // update.
    emitAccumulator_ -= static_cast<float>(n);
    if (n > 0) Emit(n);
  }
  // Stops at 0, since a long frame with drag * dt above 1 would otherwise reverse the velocities.
  const float dragFactor = std::max(0.0f, 1 - drag * dt);
  const Vec3 fall = gravity * dt;  // worked out once: the particles' stores could alias it
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + fall) * dragFactor;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // With emissionRate 0, a burst has to be emitted before the first Update, or the empty emitter's
  // object is destroyed there.
  if (destroyWhenDone && !IsAlive()) gameObject().scene().Destroy(gameObject());
}

}  // namespace engine
