/*
 * Turns ball contacts into boss hits. OnTriggerEnter passes the ball to TakeHit, which plays the
 * effects, reports the hit to the game manager, reflects the ball and then checks whether the
 * level has hits left. Update counts down the cooldown that OnTriggerEnter sets after a hit, and
 * until it drops below 0 contacts are ignored.
 */
#include "enemies/bosses/Brain.h"

#include <cmath>

#include "effects/Shaker.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "pieces/BallManager.h"
#include "play/GameManager.h"

namespace {
int SignOf(float v) { return v >= 0 ? 1 : -1; }
}  // namespace

void Brain::Awake() {
  gameManager = GameManager::Current();
  shaker = Shaker::Current();
}

void Brain::Update() { invincibleCooldown -= engine::Time::deltaTime(); }

void Brain::OnTriggerEnter(engine::Collider& other) {
  if (invincibleCooldown >= 0) return;
  if (BallManager* ball = other.gameObject().GetComponent<BallManager>()) {
    TakeHit(*ball);
    invincibleCooldown = kInvincibleTime;
  }
}

void Brain::TakeHit(BallManager& ball) {
  GameManager* gm = gameManager.Get();
  if (hitSound) {
    engine::Vec3 ear = transform().position();
    if (gm)
      if (engine::Camera* cam = gm->mainCamera.Get()) ear = cam->transform().position();
    engine::AudioSource::PlayClipAtPoint(hitSound, ear);
  }
  engine::Scene& scene = gameObject().scene();
  if (hitParticle.IsValid()) scene.Destroy(scene.Instantiate(hitParticle, transform().position(), engine::Quat::Identity()), 3.0f);
  if (gm) gm->BossHit();
  if (Shaker* s = shaker.Get()) s->Shake();
  Reflect(ball);
  // Checked after the hit has been reported, so a hit counted there can already be the last one.
  const GameLevel* level = gm ? gm->currentLevel.Get() : nullptr;
  if (level && level->remainBossHitCount <= 0) scene.Destroy(gameObject());
}

void Brain::Reflect(BallManager& ball) const {
  const engine::Vec3 d = ball.transform().position() - transform().position();
  // The larger offset tells which face was struck: d = (0.8, 0.3) means the right side. There a
  // direction.x of -0.6 becomes 0.6, while a ball already moving right keeps its course and is not
  // pulled back into the brain.
  if (std::fabs(d.x) >= std::fabs(d.y)) {
    if (SignOf(-ball.direction.x) == SignOf(d.x)) ball.direction.x = -ball.direction.x;
  } else {
    if (SignOf(-ball.direction.y) == SignOf(d.y)) ball.direction.y = -ball.direction.y;
  }
}
