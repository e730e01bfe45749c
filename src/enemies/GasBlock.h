#pragma once
// A gas cloud: a hazard in the rack that cannot be destroyed. Each ball or laser hit
// shrinks it by a fifth; it grows back on its own. While it is larger than a fifth of its
// size it charges up (its particles thicken with the charge) and, once full, lets go of a
// bolt at the paddle; all the clouds of a level share one bolt every 5 seconds. A cloud
// shrunk to a fifth or less is inert: it ignores hits and holds no charge.
#include <cstdint>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
class Collider;
class ParticleEmitter;
}  // namespace engine
class BallManager;

class GasBlock final : public engine::Component {
 public:
  static constexpr float kFullCharge = 10;
  static constexpr float kInertSize = 0.2f;
  static constexpr float kSizeTolerance = 1e-4f;
  static constexpr float kBoltInterval = 5;  // seconds between bolts of all clouds

  float regenerateSpeed = 0.1f;  // scaleFactor per second
  float scaleFactor = 1;         // 0.01..1, also the uniform scale
  engine::Vec3 angularVelocity;  // degrees per second
  engine::Vec3 orientation;      // degrees
  engine::Template particlePrefab;  // hit puff
  engine::AudioClipPtr blockSound;
  float charge = 0;      // 0..10
  float chargeRate = 1;  // per second
  engine::Template boltPrefab;
  engine::Ref<engine::ParticleEmitter> emitter;

  // Earliest level time of the next bolt, shared by every cloud of the running play.
  static float NextPossibleFireTime();
  static void SetNextPossibleFireTime(float levelTime);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Larger than a fifth: it charges and takes hits. Four hits from full size make
  // 0.2000000x in float steps, so the comparison allows for that rounding.
  bool IsActive() const { return scaleFactor > kInertSize + kSizeTolerance; }
  // Smaller than a fifth: it holds no charge.
  bool IsDrained() const { return scaleFactor < kInertSize - kSizeTolerance; }

  void FireBolt();
  void HitByBall(BallManager& ball);
  // A laser shot entering the cloud; true when the cloud stopped it.
  bool HitByLaser(engine::GameObject& shot);

 private:
  void Puff(engine::Vec3 along);
  void Shrink();
};
