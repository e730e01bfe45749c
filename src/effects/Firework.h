#pragma once
// One firework of the ending: on its first frame it bursts into sparks in its pattern,
// turned by the object's rotation, and a moment later the sparks crackle into small white
// glints where they have flown; a white flash marks the break. Its object is removed by
// whoever made it.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleEmitter.h"

class Firework final : public engine::Component {
 public:
  enum class Pattern {
    Peony,     // a round shell: sparks in every direction
    Ring,      // a flat ring (an ellipse in the object's own x-y plane)
    Willow,    // a slow, wide shell whose sparks hang and droop for long
  };

  Pattern pattern = Pattern::Peony;
  int sparkCount = 90;
  float speed = 3.0f;           // units per second of the fastest spark
  engine::Vec2 ringShape{1, 1};  // the ring's radii along the object's x and y
  engine::Color colorA = engine::Color::White();
  engine::Color colorB = engine::Color::White();  // each spark is a random mix of the two
  float crackleDelay = 0.7f;    // seconds after the burst; 0: no crackle
  int crackleCount = 24;
  engine::Ref<engine::ParticleEmitter> sparks;
  engine::Ref<engine::ParticleEmitter> crackle;

  void Start() override;
  void Update() override;

  // The direction of spark i of n in the pattern, before the object's rotation (unit length
  // for the peony and the willow; on the ellipse for the ring). `jitter` is in [-1, 1].
  static engine::Vec3 SparkDirection(Pattern pattern, int i, int n, engine::Vec2 ringShape, float jitter);

 private:
  float age_ = 0;
  bool crackled_ = false;
};
