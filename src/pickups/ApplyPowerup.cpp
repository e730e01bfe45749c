/*
 * Hands the capsule's power-up to the controller when the paddle itself is touched; other
 * colliders are ignored.
 */
#include "pickups/ApplyPowerup.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

void ApplyPowerup::OnTriggerEnter(engine::Collider& other) {
  PlayerBarManager* bar = other.gameObject().GetComponent<PlayerBarManager>();
  if (!bar || gameObject().IsDestroyPending()) return;  // caught once
  // The paddle's own controller comes first; with none at all, the capsule still goes.
  GameManager* gm = bar->gameManager ? bar->gameManager.Get() : GameManager::Current();
  if (gm) gm->ApplyPowerup(powerupId);
  gameObject().scene().Destroy(gameObject());
}
