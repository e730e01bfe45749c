/*
 * Counts a bonus item at its start and pays it once on contact, resolving the phantom paddle to
 * the real one behind it.
 */
#include "pickups/ApplyBonus.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "pieces/PhantomBar.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

void ApplyBonus::Start() {
  if (GameManager* gm = GameManager::Current()) gm->bonusItemTotalCount += 1;
}

void ApplyBonus::OnTriggerEnter(engine::Collider& other) {
  PlayerBarManager* bar = other.gameObject().GetComponent<PlayerBarManager>();
  if (!bar)
    if (PhantomBar* phantom = other.gameObject().GetComponent<PhantomBar>()) bar = phantom->playerBar.Get();
  // An item already marked for destruction may still get contacts, for instance from the paddle
  // and its phantom together; it must pay once.
  if (!bar || gameObject().IsDestroyPending()) return;
  GameManager* gm = bar->gameManager ? bar->gameManager.Get() : GameManager::Current();
  if (gm) gm->ApplyBonusItem();
  bar->PowerupEffect(6);
  gameObject().scene().Destroy(gameObject());
}
