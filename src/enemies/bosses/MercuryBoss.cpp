/*
 * Creates a fireball at the boss's position each time the countdown drops below 0, and stops
 * counting once the level completes.
 */
#include "enemies/bosses/MercuryBoss.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "play/GameManager.h"

void MercuryBoss::Awake() {
  if (!gameManager) gameManager = GameManager::Current();
}

void MercuryBoss::Update() {
  const GameManager* gm = gameManager.Get();
  if (gm && gm->gameState == GameState::Completed) return;
  fireballTimer -= engine::Time::deltaTime();
  if (fireballTimer >= 0) return;
  if (fireballPrefab.IsValid()) {
    engine::GameObject& f = gameObject().scene().Instantiate(fireballPrefab, transform().position(), engine::Quat::Identity());
    // As a child of the boss, the fireball is carried along when the boss moves.
    f.transform().SetParent(&transform(), true);
  }
  fireballTimer = fireballCooldown;
}
