/*
 * Drifts a spinning rock about the field and breaks it when hit. Start gives it a random heading
 * and spin, and Step moves it at the fixed rate, turning it at the edges. OnTriggerEnter sorts
 * contacts: a ball or laser shot leads to SplitAndDie, the paddle is stunned during play, another
 * rock bounces. hasCollided holds from a bounce until LateUpdate, so both rocks' callbacks for one
 * contact turn each rock once.
 */
#include "enemies/Asteroid.h"

#include <cmath>

#include "effects/Shaker.h"
#include "enemies/EnemyMath.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "pieces/BallManager.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#if __has_include("pieces/LaserManager.h")
#include "pieces/LaserManager.h"
#define VB_HAS_LASER 1
#endif

using engine::Vec3;

void Asteroid::Start() {
  angularVelocity = engine::Random::insideUnitSphere() * 12.5f;
  gameManager = GameManager::Current();
  shaker = Shaker::Current();
  // The heading stays at least 25 degrees off both axes: 40 plus 2 times 90 gives 220, down and to
  // the left.
  const float theta = engine::Random::Range(25.0f, 65.0f) + 90.0f * static_cast<float>(engine::Random::Range(0, 4));
  SetAngle(theta);
}

void Asteroid::SetAngle(float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  direction = {std::cos(r), std::sin(r), 0};
}

void Asteroid::FixedUpdate() { Step(engine::Time::fixedDeltaTime()); }

void Asteroid::Step(float dt) {
  GameManager* gm = gameManager.Get();
  // With a controller present, the rock waits only during the intro and keeps moving in the other
  // states.
  if (!gm || gm->gameState == GameState::Intro) return;
  const float s = transform().localScale().x;
  Vec3 p = transform().position();
  // Turning back needs an outward heading too, so a rock still past the edge is not flipped again
  // on the next step. With a maximum of 10 and a scale of 1, it turns beyond 9 on the right and
  // -9.1 on the left.
  if (direction.x > 0 && p.x > gm->fieldMaximumX - s) direction.x = -direction.x;
  else if (direction.x < 0 && p.x < -0.1f - gm->fieldMaximumX + s) direction.x = -direction.x;
  if (direction.y > 0 && p.y > gm->fieldMaximumY - s) direction.y = -direction.y;
  else if (direction.y < 0 && p.y < 0) direction.y = -direction.y;
  p += direction * (gm->GetTimeScale() * speed * speedFactor * dt);
  transform().SetPosition(p);
  orientation += angularVelocity * dt;
  transform().SetLocalEulerAngles(orientation);
}

void Asteroid::Update() { invincibleCooldown -= engine::Time::deltaTime(); }

void Asteroid::LateUpdate() { hasCollided = false; }

void Asteroid::OnTriggerEnter(engine::Collider& other) {
  // The timer must be below zero; at exactly 0 contacts are still ignored.
  if (isDead || invincibleCooldown >= 0) return;
  engine::GameObject& o = other.gameObject();
  if (BallManager* ball = o.GetComponent<BallManager>()) {
    SplitAndDie(ball);
    return;
  }
#ifdef VB_HAS_LASER
  if (o.GetComponent<LaserManager>()) {
    o.scene().Destroy(o);
    SplitAndDie(nullptr);
    return;
  }
#endif
  // Touching the paddle neither breaks nor turns the rock.
  if (PlayerBarManager* paddle = o.GetComponent<PlayerBarManager>()) {
    GameManager* gm = gameManager.Get();
    if (gm && gm->gameState == GameState::InPlay) paddle->Stun(1.0f);
    return;
  }
  if (Asteroid* rock = o.GetComponent<Asteroid>()) BounceOff(*rock);
}

void Asteroid::BounceOff(Asteroid& other) {
  const Vec3 own = transform().position(), theirs = other.transform().position();
  if (!hasCollided) {
    direction = enemies::ReflectOff(direction, own.x - theirs.x, own.y - theirs.y);
    hasCollided = true;
  }
  if (!other.hasCollided) {
    other.direction = enemies::ReflectOff(other.direction, theirs.x - own.x, theirs.y - own.y);
    other.hasCollided = true;
  }
}

void Asteroid::SplitAndDie(BallManager* ball) {
  if (isDead) return;
  isDead = true;  // first: nothing set off below can break it twice
  engine::Scene& scene = gameObject().scene();
  const Vec3 at = transform().position();
  engine::Camera* cam = engine::Camera::main();
  engine::AudioSource::PlayClipAtPoint(destroySound, cam ? cam->transform().position() : at);
  if (splitPrefab.IsValid())
    for (int i = 0; i < 2; ++i) scene.Instantiate(splitPrefab, at, engine::Quat::Identity());
  if (explosionPrefab.IsValid()) scene.Destroy(scene.Instantiate(explosionPrefab, at, engine::Quat::Identity()), 3.0f);
  GameManager* gm = gameManager.Get();
  if (isBossHit && gm) gm->BossHit();
  if (Shaker* s = shaker.Get()) s->Shake();
  scene.Destroy(enemies::ParentOrSelf(gameObject()));
  // A laser hit passes null, so just a ball is deflected, by its offset from the saved position.
  if (ball) {
    const Vec3 d = ball->transform().position() - at;
    ball->direction = enemies::ReflectOff(ball->direction, d.x, d.y);
  }
  if (gm) {
    gm->AwardPoints(score);
    gm->BlockCollected(blocks);
  }
}
