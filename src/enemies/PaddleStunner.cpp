/*
 * Turns a paddle contact during play into a fixed-length stun; contacts in any other game state
 * are dropped.
 */
#include "enemies/PaddleStunner.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

void PaddleStunner::Start() {
  if (!gameManager) gameManager = engine::Ref<GameManager>(GameManager::Current());
}

void PaddleStunner::OnTriggerEnter(engine::Collider& other) {
  if (PlayerBarManager* paddle = other.gameObject().GetComponent<PlayerBarManager>()) Hit(*paddle);
}

void PaddleStunner::Hit(PlayerBarManager& paddle) {
  // Falls back to the current manager if the reference is still empty, for example when none
  // existed at Start.
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  if (!gm || gm->gameState != GameState::InPlay) return;
  paddle.Stun(kStunSeconds);
}
