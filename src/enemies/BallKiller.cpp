/*
 * Takes a ball out of play on contact: the trigger finds the ball, and Kill plays the effects,
 * marks it dead and hands it to the game manager, in that order.
 */
#include "enemies/BallKiller.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Physics.h"
#include "pieces/BallManager.h"
#include "play/GameManager.h"

void BallKiller::OnTriggerEnter(engine::Collider& other) {
  if (BallManager* ball = other.gameObject().GetComponent<BallManager>()) Kill(*ball);
}

void BallKiller::Kill(BallManager& ball) {
  if (ball.isDead) return;
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  engine::Scene& s = gameObject().scene();
  if (explosionPrefab.IsValid())
    s.Destroy(s.Instantiate(explosionPrefab, ball.transform().position(), engine::Quat::Identity()), 3);
  if (ballLostSound) {
    engine::Vec3 at = gm && gm->mainCamera ? gm->mainCamera->transform().position() : engine::Vec3{};
    engine::AudioSource::PlayClipAtPoint(ballLostSound, at);
  }
  // Set before BallLost, so the manager already sees the ball as dead; with no manager the ball is
  // still marked.
  ball.isDead = true;
  if (gm) gm->BallLost(ball);
}
