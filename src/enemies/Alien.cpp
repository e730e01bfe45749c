/*
 * Moves a saucer from block to block and handles its end. Update picks a target when it has none,
 * flies toward it once the pause is over and shrinks the cargo; TookBlock, the block side's call,
 * clears the target and starts the next pause. Balls and laser shots arrive through OnTriggerEnter
 * and end in DestroyAlien, where isDestroyed lets the payout run once.
 */
#include "enemies/Alien.h"

#include <vector>

#include "enemies/EnemyMath.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "play/GameManager.h"
#if __has_include("pieces/LaserManager.h")
#include "pieces/LaserManager.h"
#define VB_HAS_LASER 1
#endif

using engine::Quat;
using engine::Vec3;

void Alien::Awake() { transform().SetLocalEulerAngles({0, kTilt, rotation}); }

void Alien::Start() { gameManager = GameManager::Current(); }

void Alien::SelectTargetBlock() {
  GameManager* gm = gameManager.Get();
  GameLevel* level = gm ? gm->currentLevel.Get() : nullptr;
  if (!level) return;
  // References whose block is gone or destroyed are dropped first, so that the draw is even among
  // the blocks left.
  std::vector<BlockManager*> present;
  for (const engine::Ref<BlockManager>& b : level->allBlocks)
    if (BlockManager* p = b.Get(); p && !p->isDestroyed) present.push_back(p);
  if (present.empty()) return;
  targetBlock = present[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(present.size())))];
}

void Alien::Update() {
  GameManager* gm = gameManager.Get();
  if (!gm || gm->gameState != GameState::InPlay || isDestroyed) return;
  const float dt = engine::Time::deltaTime();
  BlockManager* target = targetBlock.Get();
  if (target && target->isDestroyed) target = nullptr;
  // This runs during the pause too, so the next target can be chosen before the saucer may move
  // again.
  if (!target) {
    SelectTargetBlock();
    target = targetBlock.Get();
  }
  pauseTimer -= dt;
  rotation += kSpin * dt;
  transform().SetLocalEulerAngles({0, kTilt, rotation});
  if (pauseTimer <= 0 && target) {
    const Vec3 to = target->transform().position() - transform().position();
    transform().SetPosition(transform().position() + to.Normalized() * (kSpeed * dt));
  }
  // The taken block shrinks away into the saucer during the pause.
  if (engine::GameObject* c = cargo.Get()) {
    // With 1.25 of the 2.5 seconds left, k is 0.5 and the scale 0.275; at 0 the cargo is removed.
    const float k = pauseTimer > 0 ? pauseTimer / kPauseAfterTake : 0;
    c->transform().SetLocalScale(Vec3::One() * (0.55f * k));
    if (k <= 0) {
      c->scene().Destroy(*c);
      cargo.Reset();
    }
  }
}

void Alien::OnTriggerEnter(engine::Collider& other) {
  if (isDestroyed) return;
  engine::GameObject& o = other.gameObject();
  if (BallManager* ball = o.GetComponent<BallManager>()) {
    HitByBall(*ball);
    return;
  }
#ifdef VB_HAS_LASER
  if (o.GetComponent<LaserManager>()) HitByLaser(o);
#endif
}

void Alien::HitByBall(BallManager& ball) {
  if (isDestroyed) return;
  if (!ball.isMega) {
    const Vec3 s = transform().localScale();
    const Vec3 d = ball.transform().position() - transform().position();
    // Dividing by the scale evens out a stretched saucer: at scale (2, 1) an offset of (2, 1)
    // counts as (1, 1).
    ball.direction = enemies::ReflectOff(ball.direction, d.x / s.x, d.y / s.y);
  }
  DestroyAlien();
}

bool Alien::HitByLaser(engine::GameObject& shot) {
  if (isDestroyed) return false;
#ifdef VB_HAS_LASER
  LaserManager* laser = shot.GetComponent<LaserManager>();
  // A dead shot does not count, so it cannot take a second saucer with it.
  if (!laser || laser->isDead) return false;
  DestroyAlien();
  laser->Spend();
#else
  DestroyAlien();
  shot.scene().Destroy(enemies::ParentOrSelf(shot));
#endif
  return true;
}

void Alien::DestroyAlien() {
  if (isDestroyed) return;
  isDestroyed = true;  // first: whatever the payouts set off cannot destroy it twice
  engine::Scene& scene = gameObject().scene();
  const Vec3 at = transform().position();
  // Members are still read after this call, so it relies on Destroy not freeing the object at
  // once.
  scene.Destroy(gameObject());
  engine::Camera* cam = engine::Camera::main();
  engine::AudioSource::PlayClipAtPoint(explosionSound, cam ? cam->transform().position() : at);
  if (particlePrefab.IsValid())
    scene.Destroy(scene.Instantiate(particlePrefab, at, enemies::FromToRotation({1, 0, 0}, {0, 0, -1})), 0.5f);
  // The stored reference is empty until Start has run; an alien hit before that still reports to
  // the current controller.
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  if (gm) {
    gm->activeAlienCount -= 1;
    if (hasCoin) {
      gm->ActivateCoin(at);
      gm->FoundAlienCoin();
    }
  }
}

void Alien::TookBlock(BlockManager& block) {
  targetBlock.Reset();
  pauseTimer = kPauseAfterTake;
  ShowCargo(block);
}

void Alien::ShowCargo(const BlockManager& block) {
  const engine::MeshRenderer* look = block.meshRenderer.Get();
  if (!look) look = block.gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  // Without a renderer that has a mesh there is nothing to copy, and an older cargo stays.
  if (!look || !look->mesh) return;
  engine::Scene& scene = gameObject().scene();
  if (engine::GameObject* old = cargo.Get()) scene.Destroy(*old);
  // In front of the hull, spinning with the saucer as it is drawn in.
  engine::GameObject& c = scene.CreateGameObject("Cargo", &transform());
  c.transform().SetLocalPosition({0, 0, -0.4f});
  c.transform().SetLocalScale(Vec3::One() * 0.55f);
  auto& r = c.AddComponent<engine::MeshRenderer>();
  r.mesh = look->mesh;
  r.material = look->material;
  // Carries over a colour set on the renderer itself, which the material alone would not show.
  if (look->colorOverride()) r.SetColorOverride(*look->colorOverride());
  cargo = engine::Ref<engine::GameObject>(&c);
}
