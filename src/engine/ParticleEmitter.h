#pragma once
// CPU particles: sparks, debris, explosions, trails, fireworks. Particles live in world
// space (they do not follow the emitter once born) and are drawn as camera-facing quads.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"

namespace engine {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;       // seconds
  float lifetime = 1;  // seconds
  float size = 0.1f;   // world units at birth
  float rotation = 0;  // degrees (screen plane)
  float spin = 0;      // degrees per second
  Color color = Color::White();
};

class ParticleEmitter final : public Component {
 public:
  // Birth values: each is picked uniformly between its two ends.
  float lifetimeMin = 0.6f, lifetimeMax = 1.2f;
  float speedMin = 1.0f, speedMax = 3.0f;
  float sizeMin = 0.08f, sizeMax = 0.16f;
  float spinMin = 0, spinMax = 0;
  Color startColor = Color::White();
  Color startColorAlt = Color::White();  // birth colour is a random mix of the two
  Color endColor = Color(1, 1, 1, 0);     // colour at the end of life (multiplied into birth colour)
  float endSizeFactor = 0.2f;             // size at death relative to birth
  Vec3 gravity{0, -4, 0};                 // units per second squared
  float drag = 0.5f;                      // fraction of speed lost per second
  float shapeRadius = 0.1f;               // births inside a sphere of this radius
  Vec3 direction{0, 0, 0};                // zero: all directions; else a cone around it
  float coneAngle = 180.0f;               // degrees, half angle
  bool flattenZ = true;                   // keep velocities in the play plane (mostly)
  float emissionRate = 0;                 // particles per second while playing
  int maxParticles = 512;
  bool playing = true;
  // Remove the object when no particle is alive and nothing more will be emitted.
  bool destroyWhenDone = false;
  std::shared_ptr<Material> material;     // null: the engine's soft glow, additive

  void Emit(int count);
  void Stop() { playing = false; }
  void Play() { playing = true; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The live particles, to change them after birth (recolouring a burst).
  std::vector<Particle>& particles() { return particles_; }
  bool IsAlive() const { return !particles_.empty() || (playing && emissionRate > 0); }

  void Update() override;

  // The shared soft round sprite used when no material is set.
  static std::shared_ptr<Material> DefaultMaterial();

 private:
  std::vector<Particle> particles_;
  float emitAccumulator_ = 0;
};

}  // namespace engine
