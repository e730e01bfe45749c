/*
 * Turns a star's contact with the paddle, direct or through its phantom, into one raise of the
 * block multiplier.
 */
#include "pickups/ApplyFallingStarPowerup.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Physics.h"
#include "pieces/PhantomBar.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

void ApplyFallingStarPowerup::OnTriggerEnter(engine::Collider& other) {
  PlayerBarManager* bar = other.gameObject().GetComponent<PlayerBarManager>();
  if (!bar)
    if (PhantomBar* phantom = other.gameObject().GetComponent<PhantomBar>()) bar = phantom->playerBar.Get();
  GameManager* gm = GameManager::Current();
  // Outside play the contact is ignored and the star stays, rather than being used up without
  // effect.
  if (!bar || !gm || gm->gameState != GameState::InPlay) return;
  if (gameObject().IsDestroyPending()) return;
  gm->IncreaseBlockMultiplier();
  gameObject().scene().Destroy(gameObject());
}
