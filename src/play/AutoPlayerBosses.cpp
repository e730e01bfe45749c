// The bot's boss-fight habits: aiming at the boss's parts and stepping out of the way of
// what the boss throws.
#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/PaddleKiller.h"
#include "enemies/PaddleKnocker.h"
#include "enemies/PaddleStunner.h"
#include "enemies/Projectiles.h"
#include "enemies/bosses/BossLaser.h"
#include "enemies/bosses/Brain.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "pieces/BlockManager.h"
#include "pieces/PlayerBarManager.h"
#include "play/AutoPlayer.h"
#include "play/GameManager.h"

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kPaddleY = 0.2f;
// How far the paddle stands aside to draw a fireball's aim away from the ball.
constexpr float kDecoyStep = 2.6f;
}  // namespace

bool AutoPlayer::AimAtBoss(const GameManager& gm, Vec2 landing, float half, float& offset) const {
  const engine::Scene& scene = gameObject().scene();
  std::vector<Vec3> targets;
  for (BlockManager* b : scene.FindObjectsOfType<BlockManager>())
    if (b->isBossTarget && !b->isDestroyed) targets.push_back(b->transform().position());
  for (Brain* b : scene.FindObjectsOfType<Brain>()) targets.push_back(b->transform().position());
  std::vector<float> offsets;
  for (const Vec3& p : targets) {
    if (p.y > gm.fieldMaximumY || std::fabs(p.x) > gm.fieldMaximumX) continue;  // not yet in the field
    const float dy = std::max(0.5f, p.y - 0.45f);
    const float angle = std::atan2(dy, p.x - landing.x) * engine::kRad2Deg;
    if (!(angle >= 32 && angle <= 148)) continue;
    offsets.push_back((90.0f - angle) / 60.0f * half);
  }
  if (offsets.empty()) return false;
  std::sort(offsets.begin(), offsets.end());
  offset = offsets[static_cast<size_t>(hitParity_ * 7) % offsets.size()];
  return true;
}

float AutoPlayer::DodgeShots(const GameManager& gm, const PlayerBarManager& bar, float target, float ballTime) const {
  const engine::Scene& scene = gameObject().scene();
  const float half = bar.enlargeScale;
  const float limit = gm.fieldMaximumX - 0.1f;
  // Each threat: where it will cross the paddle line and when.
  struct Threat {
    float x, time, radius;
    bool kills;  // takes every ball in play: worth dodging even with a ball coming down
  };
  std::vector<Threat> threats;
  auto consider = [&](const engine::GameObject& o, Vec3 velocity, float radius) {
    const Vec3 p = o.transform().position();
    if (velocity.y >= -1e-3f || p.y < kPaddleY) return;
    const float t = (p.y - kPaddleY) / -velocity.y;
    if (t > 1.6f) return;
    threats.push_back({p.x + velocity.x * t, t, radius, o.GetComponent<PaddleKiller>() != nullptr});
  };
  for (BossLaser* l : scene.FindObjectsOfType<BossLaser>()) consider(l->gameObject(), {0, -l->speed, 0}, 0.5f);
  for (ChargedFireball* f : scene.FindObjectsOfType<ChargedFireball>())
    consider(f->gameObject(), f->direction.Normalized() * ChargedFireball::kSpeed, 0.6f);
  for (Immobilizer* s : scene.FindObjectsOfType<Immobilizer>())
    consider(s->gameObject(), s->direction.Normalized() * Immobilizer::kSpeed, 0.4f);
  for (LightningBall* b : scene.FindObjectsOfType<LightningBall>())
    consider(b->gameObject(), {0, -b->speed * b->speedFactor, 0}, 0.5f);
  // A fireball about to fly is aimed where the paddle is at that moment: with the ball still
  // on its way, the paddle stands aside as a decoy and comes back for the ball, so the fire
  // crosses the paddle line away from where the ball lands.
  bool aboutToFly = false;
  for (ChargingFireball* f : scene.FindObjectsOfType<ChargingFireball>()) aboutToFly = aboutToFly || f->chargeTime < 0.15f;
  for (ChargedFireball* f : scene.FindObjectsOfType<ChargedFireball>())
    aboutToFly = aboutToFly || f->direction.Length() < 1e-3f;  // not aimed yet
  if (aboutToFly && ballTime > 0.3f) target += target > 0 ? -kDecoyStep : kDecoyStep;
  const float wanted = target;
  for (const Threat& t : threats) {
    // A ball coming down first is caught first and a stun or a shove is taken after it;
    // a killing shot would take that ball too, so it is always dodged.
    if (ballTime < t.time && !t.kills) continue;
    const float clear = half + t.radius + 0.12f;
    if (std::fabs(target - t.x) >= clear) continue;
    const float left = t.x - clear, right = t.x + clear;
    const bool leftFits = left > -limit, rightFits = right < limit;
    // The side nearer to where the paddle wants to be: the ball may still meet its end.
    if (leftFits && (!rightFits || std::fabs(wanted - left) <= std::fabs(wanted - right))) target = left;
    else if (rightFits) target = right;
  }
  return target;
}
