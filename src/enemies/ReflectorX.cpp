/*
 * Flips the horizontal direction of a ball that enters the wall's trigger on its way outward, then
 * plays the note and leaves a flash for one second.
 */
#include "enemies/ReflectorX.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Physics.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"

void ReflectorX::OnTriggerEnter(engine::Collider& other) {
  if (BallManager* ball = other.gameObject().GetComponent<BallManager>()) Reflect(*ball);
}

void ReflectorX::Reflect(BallManager& ball) {
  ++ball.consecutiveNonPaddleHits;
  const float x = ball.transform().position().x;
  // The ball's side of the field decides, so one still touching the wall after its bounce is not
  // turned back into it: at x = 7 a direction.x of 0.6 becomes -0.6, and a second call returns
  // below.
  const bool outward = (ball.direction.x < 0 && x < 0) || (ball.direction.x > 0 && x > 0);
  if (!outward) return;
  ball.direction.x = -ball.direction.x;
  BlockManager::PlayBlockSound(hitSound, freqStep);
  if (collisionEffect.IsValid()) {
    engine::Scene& s = gameObject().scene();
    s.Destroy(s.Instantiate(collisionEffect, ball.transform().position(), engine::Quat::Identity()), 1);
  }
}
