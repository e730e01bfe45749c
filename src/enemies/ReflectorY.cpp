/*
 * Flips the vertical direction of a ball that enters the trigger, adds to its count of hits away
 * from the paddle, and leaves a one-second flash where the ball is.
 */
#include "enemies/ReflectorY.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Physics.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

void ReflectorY::Start() {
  // References that are already set are kept. The game manager has to be resolved first, because
  // the paddle is looked up through it.
  if (!gameManager) gameManager = engine::Ref<GameManager>(GameManager::Current());
  if (!playerBar)
    if (GameManager* gm = gameManager.Get()) playerBar = gm->playerBarManager;
}

void ReflectorY::OnTriggerEnter(engine::Collider& other) {
  if (BallManager* ball = other.gameObject().GetComponent<BallManager>()) Reflect(*ball);
}

void ReflectorY::Reflect(BallManager& ball) {
  ++ball.consecutiveNonPaddleHits;
  ball.direction.y = -ball.direction.y;
  BlockManager::PlayBlockSound(hitSound, freqStep);
  if (collisionEffect.IsValid()) {
    engine::Scene& s = gameObject().scene();
    s.Destroy(s.Instantiate(collisionEffect, ball.transform().position(), engine::Quat::Identity()), 1);
  }
}
