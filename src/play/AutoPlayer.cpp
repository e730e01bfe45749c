#include "play/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "pickups/FallingPickup.h"
#include "pickups/FallingStar.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "pieces/PhantomBar.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

using engine::Vec2;
using engine::Vec3;

namespace {
// Where the ball's centre is when it touches the paddle: the paddle's half-height plus
// the ball's radius.
constexpr float kContactY = 0.45f;
// Limits at which walls and ceiling turn a ball around.
constexpr float kEdgeMargin = 0.1f;

// Folds an unbounded coordinate into [-L, L] as a ball bouncing between walls would.
float Fold(float x, float limit) {
  const float period = 4 * limit;
  float u = std::fmod(x + limit, period);
  if (u < 0) u += period;
  return u <= 2 * limit ? u - limit : 3 * limit - u;
}
}  // namespace

Vec2 AutoPlayer::PredictCrossing(Vec2 p, Vec2 d, float lineY, float maxX, float maxY, float* pathLength) {
  float length = 0;
  if (d.y > 0) {
    // Up to the ceiling first, then back down.
    const float t = std::max(0.0f, (maxY - p.y) / d.y);
    p = p + d * t;
    length += t;
    d.y = -d.y;
  }
  if (d.y > -1e-4f) d.y = -1e-4f;  // a flat ball: treat it as sinking very slowly
  const float t = std::max(0.0f, (p.y - lineY) / -d.y);
  length += t;
  if (pathLength) *pathLength = length;
  return {Fold(p.x + d.x * t, maxX), lineY};
}

void AutoPlayer::Start() {
  if (!gameManager) gameManager = engine::Ref<GameManager>(GameManager::Current());
}

void AutoPlayer::Update() {
  GameManager* gm = gameManager.Get();
  if (!gm) return;
  PlayerBarManager* bar = gm->playerBarManager.Get();
  if (!bar) return;
  const float dt = engine::Time::deltaTime();
  if (dt <= 0) return;
  const float maxX = gm->fieldMaximumX + kEdgeMargin;
  const float maxY = gm->fieldMaximumY + kEdgeMargin;
  const float half = bar->enlargeScale;

  // A stall: nothing broken for a while. The bot then picks its targets more widely and
  // hits the ball further off centre, so a path that keeps missing is left.
  if (GameLevel* lv = gm->currentLevel.Get()) {
    if (lv->remainBlocksCount != lastRemain_) {
      lastRemain_ = lv->remainBlocksCount;
      stallTime_ = 0;
    } else if (gm->gameState == GameState::InPlay) {
      stallTime_ += dt;
    }
  }
  const int stallLevel = static_cast<int>(stallTime_ / 8.0f);

  // The most urgent ball: the one that reaches the paddle line first.
  BallManager* urgent = nullptr;
  float best = std::numeric_limits<float>::max();
  Vec2 landing{0, 0};
  for (const auto& ref : gm->ballsInPlay) {
    BallManager* b = ref.Get();
    if (!b || b->caught || b->isDead) continue;
    const Vec3 p = b->transform().position();
    if (p.y < kContactY - 0.2f) continue;  // already past the paddle
    float length = 0;
    const Vec2 at = PredictCrossing(p.xy(), b->direction.xy(), kContactY, maxX, maxY, &length);
    // Falling balls are urgent; rising ones only matter once nothing falls.
    const float urgency = length + (b->direction.y > 0 ? 20.0f : 0.0f);
    if (urgency < best) {
      best = urgency;
      urgent = b;
      landing = at;
    }
  }

  float target = 0;
  if (urgent) {
    // Aim: hit the ball off centre so it leaves straight for a block still standing, the
    // lowest one that a paddle angle can reach from here (a ball never leaves within 15
    // degrees of vertical). Which of the near-lowest blocks it picks turns with every hit,
    // so the bot never repeats one path for ever.
    float offset = 0;
    float bestScore = std::numeric_limits<float>::max();
    bool found = false;
    int index = 0;
    // The aim changes slowly: it is worked out again every few frames, or at once when
    // another ball becomes the urgent one.
    const bool reaim = urgent != aimedBall_.Get() || ++aimAge_ >= 4;
    if (!reaim) {
      offset = aimOffset_;
      found = true;
    }
    if (GameLevel* lv = reaim ? gm->currentLevel.Get() : nullptr)
      for (const auto& bref : lv->allBlocks) {
        BlockManager* blk = bref.Get();
        ++index;
        if (!blk || blk->isDestroyed || blk->isImpervious) continue;
        const Vec3 bp = blk->transform().position();
        const float spread = static_cast<float>((index * 7 + hitParity_ * 13) % 11);
        const float candidate = bp.y + (0.25f + 2.0f * static_cast<float>(stallLevel)) * spread;
        // Only a better candidate needs its angle worked out.
        if (!(candidate < bestScore)) continue;
        const float dx = bp.x - landing.x, dy = std::max(0.5f, bp.y - kContactY);
        const float angle = std::atan2(dy, dx) * engine::kRad2Deg;
        if (!(angle >= 32 && angle <= 74) && !(angle >= 106 && angle <= 148)) continue;
        bestScore = candidate;
        // The paddle sends a ball off at 90 - 60 * offset / half-width degrees.
        offset = (90.0f - angle) / 60.0f * half;
        found = true;
      }
    if (reaim && gm->currentLevel && gm->currentLevel->isBossLevel) found = AimAtBoss(*gm, landing, half, offset) || found;
    // Nothing in reach from here: send the ball off at an angle that changes from hit to
    // hit, so it lands somewhere new instead of circling one path for ever.
    if (!found) offset = (hitParity_ & 1 ? 1.0f : -1.0f) * (0.3f + 0.1f * static_cast<float>(hitParity_ / 2 % 5)) * half;
    if (reaim && stallLevel > 0) offset += static_cast<float>((hitParity_ * 5) % 7 - 3) * 0.08f * half;
    if (reaim) {
      aimedBall_ = engine::Ref<BallManager>(urgent);
      aimAge_ = 0;
      aimOffset_ = offset;
    }
    offset = std::clamp(offset, -aimFraction * half, aimFraction * half);
    target = landing.x - offset;
    if (urgent->direction.y < 0 && urgent->transform().position().y < 1.0f) {
      if (!nearPaddle_) ++hitParity_;
      nearPaddle_ = true;
    } else if (urgent->transform().position().y > 2.0f) {
      nearPaddle_ = false;
    }
  } else {
    target = 0;
  }

  // A falling star worth catching: go for it when the paddle can be under it in time and
  // still back under the ball.
  if (gm->numFallingStarsSpawned != starsSeen_) {
    starsSeen_ = gm->numFallingStarsSpawned;
    starWatch_ = 6;
  }
  const float ballTime = urgent ? best / std::max(1.0f, urgent->speed * urgent->speedFactor * gm->GetTimeScale()) : 99;
  bool chasing = false;
  if (starWatch_ > 0) {
    starWatch_ -= dt;
    for (FallingStar* star : gameObject().scene().FindObjectsOfType<FallingStar>()) {
      const Vec3 sp = star->transform().position();
      if (star->direction.y >= 0 || sp.y < kContactY - 0.3f) continue;
      const float starTime = (sp.y - kContactY) / (star->speed * -star->direction.y);
      const float starX = sp.x + star->direction.x / star->direction.y * (kContactY - sp.y);
      const bool reachable = std::fabs(starX - bar->position.x) / maxSpeed < starTime + 0.05f;
      const bool safe = !urgent || urgent->direction.y > 0 ||
                        starTime + std::fabs(landing.x - starX) / maxSpeed < ballTime - 0.1f;
      if (reachable && safe) {
        target = starX;
        chasing = true;
        break;
      }
    }
  }
  if (!chasing) {
    float pickupX = 0;
    if (ChasePickup(*gm, *bar, urgent, landing, ballTime, pickupX)) target = pickupX;
  }
  UsePowers(*gm, *bar, urgent, landing, ballTime, dt);
  target = DodgeShots(*gm, *bar, target, ballTime);

  const float limit = gm->fieldMaximumX - 0.1f;
  target = std::clamp(target, -limit, limit);
  const float step = maxSpeed * dt;
  gm->inputState.movement.x = std::clamp(target - bar->position.x, -std::min(step, 1.0f), std::min(step, 1.0f));

  const bool canLaunch = gm->gameState == GameState::PreStart || gm->gameState == GameState::InPlay;
  if (canLaunch && gm->inPlayCount == 0 && bar->deadTimer <= 0) {
    launchWait_ += dt;
    if (launchWait_ >= launchDelay) {
      gm->inputState.launch = true;
      launchWait_ = 0;
    }
  } else {
    launchWait_ = 0;
  }
}

bool AutoPlayer::ChasePickup(const GameManager& gm, const PlayerBarManager& bar, const BallManager* urgent,
                             Vec2 landing, float ballTime, float& targetX) const {
  float soonest = std::numeric_limits<float>::max();
  bool found = false;
  for (const engine::Ref<FallingPickup>& ref : FallingPickup::Released()) {
    const FallingPickup* p = ref.Get();
    if (!p->isActiveAndEnabled() || &p->gameObject().scene() != &gameObject().scene()) continue;
    const Vec3 at = p->transform().position();
    const float fall = p->speed * p->speedFactor;
    if (fall <= 0 || at.y < kContactY - 0.3f) continue;
    const float time = (at.y - kContactY) / fall;
    // Only ones close to the paddle line: chasing a capsule high up only pulls the paddle
    // away from the ball.
    if (time > 2.5f) continue;
    const bool reachable = std::fabs(at.x - bar.position.x) / maxSpeed < time + 0.05f;
    const bool safe = !urgent || urgent->direction.y > 0 ||
                      time + std::fabs(landing.x - at.x) / maxSpeed < ballTime - 0.15f;
    if (reachable && safe && time < soonest) {
      soonest = time;
      targetX = at.x;
      found = true;
    }
  }
  (void)gm;
  return found;
}

bool AutoPlayer::LaserHasTarget(const GameManager& gm, const PlayerBarManager& bar) const {
  const GameLevel* lv = gm.currentLevel.Get();
  if (!lv) return false;
  // The shot's two beams leave either end of the paddle.
  constexpr float kBeamX = 0.72f, kReach = 0.4f;
  for (const auto& ref : lv->allBlocks) {
    const BlockManager* b = ref.Get();
    if (!b || b->isDestroyed) continue;
    const float dx = std::fabs(b->transform().position().x - bar.position.x);
    if (std::fabs(dx - kBeamX) < kReach) return true;
  }
  return false;
}

void AutoPlayer::UsePowers(GameManager& gm, const PlayerBarManager& bar, const BallManager* urgent, Vec2 landing,
                           float ballTime, float dt) {
  if (gm.gameState != GameState::InPlay || bar.deadTimer > 0) return;
  // Caught balls go after a moment: they leave the way the paddle sent them.
  if (bar.GetCaughtBallCount() > 0) {
    caughtWait_ += dt;
    if (caughtWait_ >= 0.3f) {
      gm.inputState.launch = true;
      caughtWait_ = 0;
    }
  } else {
    caughtWait_ = 0;
  }
  if (bar.hasLaser && bar.laserTimer < 0 && LaserHasTarget(gm, bar)) gm.inputState.launch = true;
  // The phantom paddle where a falling ball will land out of the paddle's reach.
  if (bar.hasPhantom && urgent && urgent->direction.y < 0 && ballTime < 0.5f) {
    const bool missing = std::fabs(landing.x - bar.position.x) > bar.enlargeScale * 0.9f &&
                         std::fabs(landing.x - bar.position.x) / maxSpeed > ballTime;
    const PhantomBar* phantom = bar.phantomBar.Get();
    const bool placed = phantom && phantom->gameObject().activeSelf() &&
                        std::fabs(phantom->transform().position().x - landing.x) < 0.8f;
    if (missing && !placed) {
      gm.inputState.launch = true;
      gm.inputState.launchPosition = {landing.x, 0, 0};
    }
  }
}
