/*
 * Passes a paddle contact on to the game manager as an instant loss, but only while the game is in
 * play; the paddle itself is not changed here.
 */
#include "enemies/PaddleKiller.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

void PaddleKiller::Start() {
  if (!gameManager) gameManager = engine::Ref<GameManager>(GameManager::Current());
}

void PaddleKiller::OnTriggerEnter(engine::Collider& other) {
  if (PlayerBarManager* paddle = other.gameObject().GetComponent<PlayerBarManager>()) Hit(*paddle);
}

void PaddleKiller::Hit(PlayerBarManager& /*paddle*/) {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  if (!gm || gm->gameState != GameState::InPlay) return;
  gm->InstaDeath();
}
