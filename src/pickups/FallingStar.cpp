/*
 * Fixes a start point and a straight heading once in Start, then moves along it every frame until
 * a removal condition holds. The controller reference taken in Start supplies the field size, the
 * magnet flag and the removal states; without it the star still flies, but it is neither pulled
 * nor removed here.
 */
#include "pickups/FallingStar.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

using engine::Vec3;

void FallingStar::Start() {
  gameManager = engine::Ref<GameManager>(GameManager::Current());
  const GameManager* gm = gameManager.Get();
  const float w = gm ? static_cast<float>(gm->fieldWidth) : 28.0f;
  const float h = gm ? static_cast<float>(gm->fieldHeight) : 27.0f;
  // With the fallback 28 by 27 field, x falls within -7 to 7 and y is 18.5. The aim point on y = 0
  // uses the same x range.
  const Vec3 start{engine::Random::Range(-w / 4, w / 4), h / 2 + 5, 0};
  transform().SetPosition(start);
  const float x2 = engine::Random::Range(-w / 4, w / 4);
  direction = (Vec3{x2, 0, 0} - start).Normalized();
}

void FallingStar::Update() { Advance(engine::Time::deltaTime()); }

void FallingStar::Advance(float dt) {
  quadRotation = engine::Time::timeSinceLevelLoad() * 300;
  if (engine::GameObject* q = quad.Get()) q->transform().SetLocalEulerAngles({0, 0, quadRotation});
  Vec3 p = transform().position() + direction * (speed * dt);
  if (engine::GameObject* t = parts.Get())
    t->transform().SetLocalRotation(engine::Quat::LookRotation(-direction, {0, 0, -1}));
  GameManager* gm = gameManager.Get();
  if (!gm) {
    transform().SetPosition(p);
    return;
  }
  if (gm->isMagnetic)
    if (PlayerBarManager* bar = gm->playerBarManager.Get()) {
      // The pull is capped at one unit per second and shrinks inside one unit, so the star settles
      // over the paddle: dx = -6 drifts at -1, dx = 0.4 at 0.4.
      const float dx = bar->position.x - p.x;
      const float v = std::fabs(dx) <= 1 ? dx : (dx > 0 ? 1.0f : -1.0f);
      p.x += v * dt;
    }
  transform().SetPosition(p);
  if (p.y < -3 || gm->gameState == GameState::Completed || gm->inPlayCount == 0)
    gameObject().scene().Destroy(gameObject());
}
