#pragma once
// One ball. Balls are pooled by the play controller (20 per play): a ball is taken from the
// pool and given a position and an angle when it is launched, moves itself in fixed
// physics steps along a unit direction, turns back 0.1 beyond the side and top edges of
// the field, and is bounced, caught, charged or removed by what it touches (blocks, the
// paddle, the walls, the ball killer). It can be a mega ball for a while (passes through
// blocks) and can carry a charge. When lost it is reset and goes back to the pool.
#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class MeshRenderer;
class ParticleEmitter;
class Collider;
}  // namespace engine
class GameManager;

class BallManager final : public engine::Component {
 public:
  engine::Vec3 direction{0, -1, 0};  // unit direction of travel; z stays 0
  float speed = 1;                   // world units per second, set on the template
  float speedFactor = 1;
  int consecutiveBlocksDestroyed = 0;
  int consecutiveNonPaddleHits = 0;
  bool caught = false;
  bool isMega = false;
  engine::Ref<GameManager> gameManager;
  std::shared_ptr<engine::Material> normalMaterial, megaMaterial, chargeMaterial;
  float megaTimer = 0;  // seconds of mega left
  bool isDead = false;
  bool hasCharge = false;
  engine::Ref<engine::ParticleEmitter> trail;
  engine::Ref<engine::MeshRenderer> ballRenderer;
  engine::Ref<engine::Collider> body;

  // The ball's local scale when free.
  static constexpr engine::Vec3 ballScale{0.5f, 0.5f, 0.5f};

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void SetAngle(float angleDegrees);
  void Reset();
  void GiveMega();
  void GiveCharge();
  void RemoveCharge();

  // One physics step of motion of length dt (FixedUpdate calls it with the fixed step).
  void Step(float dt);

 private:
  void FindParts();
  void ShowMaterial(const std::shared_ptr<engine::Material>& m);
};
