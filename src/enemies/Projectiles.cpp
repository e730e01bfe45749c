/*
 * Moves five kinds of enemy shots, each a component that sets itself up in Start and advances by
 * the frame time in Update. The charging fireball grows in place and spawns the charged one; that
 * and the immobilizer shot take their aim at the paddle in Start and do not correct it later,
 * while the lightning ball steers as it falls. The explosive charge glides toward a random point
 * and then blows up. All but the explosive charge also remove themselves when the level is
 * completed.
 */
#include "enemies/Projectiles.h"

#include <cmath>

#include "enemies/EnemyMath.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

using engine::Quat;
using engine::Time;
using engine::Vec3;

namespace {
// A missing manager counts as not completed, so the shot lives on.
bool LevelCompleted(const engine::Ref<GameManager>& gm) {
  const GameManager* g = gm.Get();
  return g && g->gameState == GameState::Completed;
}

// Where the paddle is now; with no paddle, straight below.
Vec3 PaddleAim(const GameManager* gm, Vec3 from) {
  // The result is an offset, not a unit vector; callers normalise it before moving.
  if (gm)
    if (const PlayerBarManager* bar = gm->playerBarManager.Get()) return bar->transform().position() - from;
  return {0, -1, 0};
}

// The spin of the fireballs: half a thousand degrees a second about the view axis.
Quat FireSpin() { return Quat::Euler(0, 0, std::fmod(Time::timeSinceLevelLoad() * 500.0f, 360.0f)); }
}  // namespace

// [SECTION] Charging fireball

void ChargingFireball::Start() {
  // Hides it until the first Update sets the size.
  transform().SetLocalScale(Vec3::One() * 0.0f);
  gameManager = GameManager::Current();
}

void ChargingFireball::Update() {
  transform().SetRotation(FireSpin());
  // Grows as the time runs down: 5 s left gives 0, 2.5 s gives 1 and 0 s gives 2.
  transform().SetLocalScale(Vec3::One() * (2 - 0.4f * chargeTime));
  chargeTime -= Time::deltaTime();
  engine::Scene& scene = gameObject().scene();
  if (chargeTime < 0) {
    if (chargedFireballPrefab.IsValid()) scene.Instantiate(chargedFireballPrefab, transform().position(), Quat::Identity());
    scene.Destroy(gameObject());
  }
  if (LevelCompleted(gameManager)) scene.Destroy(gameObject());
}

// [SECTION] Charged fireball

void ChargedFireball::Start() {
  gameManager = GameManager::Current();
  direction = PaddleAim(gameManager.Get(), transform().position());
  gameObject().scene().Destroy(gameObject(), kLifetime);
}

void ChargedFireball::Update() {
  transform().Translate(direction.Normalized() * (kSpeed * Time::deltaTime()));
  transform().SetLocalRotation(FireSpin());
  if (LevelCompleted(gameManager)) gameObject().scene().Destroy(gameObject());
}

// [SECTION] Immobilizer shot

void Immobilizer::Start() {
  gameManager = GameManager::Current();
  direction = PaddleAim(gameManager.Get(), transform().position());
  transform().SetLocalRotation(enemies::FromToRotation({0, -1, 0}, direction));
  gameObject().scene().Destroy(gameObject(), kLifetime);
}

void Immobilizer::Update() {
  transform().Translate(direction.Normalized() * (kSpeed * Time::deltaTime()));
  if (LevelCompleted(gameManager)) gameObject().scene().Destroy(gameObject());
}

// [SECTION] Lightning ball

void LightningBall::Start() {
  gameManager = GameManager::Current();
  if (GameManager* gm = gameManager.Get()) speedFactor = 1 + 0.15f * static_cast<float>(gm->baseDifficultyLevel);
}

void LightningBall::Update() {
  const float dt = Time::deltaTime();
  Vec3 p = transform().localPosition();
  p.y -= speed * speedFactor * dt;
  GameManager* gm = gameManager.Get();
  if (gm) {
    const PlayerBarManager* bar = gm->playerBarManager.Get();
    const float dx = (bar ? bar->transform().position().x : 0) - transform().position().x;
    // Side speed equals the distance to the paddle, so it eases in when close; farther off it is
    // capped at kMaxSideSpeed.
    const float v = std::fabs(dx) <= kMaxSideSpeed ? dx : kMaxSideSpeed * enemies::SignOf(dx);
    p.x += v * dt;
  }
  transform().SetLocalPosition(p);
  if (transform().position().y < -3 || (gm && (gm->gameState == GameState::Completed || gm->inPlayCount == 0)))
    gameObject().scene().Destroy(gameObject());
}

// [SECTION] Explosive charge

void ExplosiveCharge::Start() {
  const Vec3 u = engine::Random::insideUnitCube();
  const Vec3 target{7 * u.x, 6 * u.y + 6.5f, 0};
  // About a third of the way per second: over the 3 s timer it covers 0.33 * 3 = 0.99 of the
  // distance.
  direction = (target - transform().position()) * 0.33f;
  timer = 3;
}

void ExplosiveCharge::Update() {
  const float dt = Time::deltaTime();
  transform().Translate(direction * dt);
  timer -= dt;
  if (timer < 0) {
    engine::Scene& scene = gameObject().scene();
    if (explosionPrefab.IsValid())
      scene.Destroy(scene.Instantiate(explosionPrefab, transform().position(), Quat::Identity()), 0.5f);
    scene.Destroy(gameObject());
    timer = 1e9f;  // one blast, even if something keeps it a frame longer
  }
}
