/*
 * Runs a cloud's charge and size as two values that hits push down and time pushes up. Update
 * charges, regrows and decides when to fire; the trigger sends balls and laser shots to their own
 * handlers, which end in Shrink. Shrink only changes scaleFactor, and the next Update puts it on
 * the transform. The time of the next bolt is shared by all clouds through file-level variables
 * tied to the scene's serial.
 */
#include "enemies/GasBlock.h"

#include <algorithm>

#include "enemies/EnemyMath.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#if __has_include("pieces/LaserManager.h")
#include "pieces/LaserManager.h"
#define VB_HAS_LASER 1
#endif
#include "play/GameManager.h"

using engine::Vec3;

namespace {
// The shared bolt time belongs to one play: a new play scene starts it again at 0, so a
// long first play never holds back the bolts of the next one.
float nextFireTime = 0;
uint64_t nextFireScene = 0;

uint64_t SceneSerial() {
  engine::Scene* s = engine::Scene::Current();
  return s ? s->serial() : 0;
}
}  // namespace

float GasBlock::NextPossibleFireTime() {
  if (nextFireScene != SceneSerial()) {
    nextFireScene = SceneSerial();
    nextFireTime = 0;
  }
  return nextFireTime;
}

void GasBlock::SetNextPossibleFireTime(float levelTime) {
  // Stamped together with the time; otherwise the next read would take the value for an old
  // scene's and reset it to 0.
  nextFireScene = SceneSerial();
  nextFireTime = levelTime;
}

void GasBlock::Start() {
  if (!emitter) emitter = gameObject().GetComponentInChildren<engine::ParticleEmitter>(true);
  angularVelocity = engine::Random::insideUnitSphere() * 12.5f;
  charge = engine::Random::Range(0.0f, 1.0f);
}

void GasBlock::Update() {
  const float dt = engine::Time::deltaTime();
  if (IsActive() && charge < kFullCharge) {
    charge += chargeRate * dt;
    if (engine::ParticleEmitter* e = emitter.Get()) e->emissionRate = charge;
  }
  if (IsDrained()) charge = 0;
  orientation += angularVelocity * dt;
  transform().SetLocalEulerAngles(orientation);
  if (scaleFactor < 1) {
    scaleFactor = std::min(scaleFactor + regenerateSpeed * dt, 1.0f);
    transform().SetLocalScale(Vec3::One() * scaleFactor);
  }
  GameManager* gm = GameManager::Current();
  // A full cloud waits here for a ball in play and for the shared time. Firing moves that time on
  // at once, so clouds updated later in the same frame hold their bolts.
  if (charge >= kFullCharge && gm && gm->inPlayCount > 0 && gm->levelTime > NextPossibleFireTime()) FireBolt();
}

void GasBlock::FireBolt() {
  if (boltPrefab.IsValid()) gameObject().scene().Instantiate(boltPrefab, transform().position(), engine::Quat::Identity());
  charge = 0;
  GameManager* gm = GameManager::Current();
  // At level time 12 the next bolt has to wait until after 17.
  SetNextPossibleFireTime((gm ? gm->levelTime : 0) + kBoltInterval);
}

void GasBlock::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& o = other.gameObject();
  if (BallManager* ball = o.GetComponent<BallManager>()) HitByBall(*ball);
#ifdef VB_HAS_LASER
  else if (o.GetComponent<LaserManager>()) HitByLaser(o);
#endif
}

void GasBlock::HitByBall(BallManager& ball) {
  if (!IsActive()) return;
  charge = std::max(0.0f, charge - 4);
  BlockManager::PlayBlockSound(blockSound, 0);
  // Uses the incoming direction, so it must come before the flip: the puff sprays back the way the
  // ball came.
  Puff(-ball.direction);
  ball.direction.y = -ball.direction.y;
  Shrink();
}

bool GasBlock::HitByLaser(engine::GameObject& shot) {
  if (!IsActive()) return false;
#ifdef VB_HAS_LASER
  LaserManager* laser = shot.GetComponent<LaserManager>();
  if (!laser || laser->isDead) return false;
  laser->Spend();
#else
  shot.scene().Destroy(enemies::ParentOrSelf(shot));
#endif
  BlockManager::PlayBlockSound(blockSound, 0);
  Puff({0, -1, 0});
  Shrink();
  return true;
}

void GasBlock::Puff(Vec3 along) {
  if (!particlePrefab.IsValid()) return;
  engine::Scene& scene = gameObject().scene();
  engine::GameObject& puff =
      scene.Instantiate(particlePrefab, transform().position(), enemies::FromToRotation({1, 0, 0}, along));
  scene.Destroy(puff, 0.5f);
}

// The floor matters for a hit just above a fifth: 0.205 - 0.2 would leave 0.005, and 0.01 is kept
// instead.
void GasBlock::Shrink() { scaleFactor = std::max(scaleFactor - 0.2f, 0.01f); }
