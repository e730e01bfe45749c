/*
 * Holds the game manager's heavy-gravity flag up while the timer runs, then clears it and
 * deactivates its own object. Update sets the flag anew each frame and starts another shake
 * whenever the previous one has ended.
 */
#include "enemies/bosses/GravityField.h"

#include "effects/Shaker.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "play/GameManager.h"

void GravityField::Activate() {
  timer = cooldown;
  gameObject().SetActive(true);
}

void GravityField::Release(GameManager* gm) {
  if (gm) gm->isHeavyGravity = false;
  gameObject().SetActive(false);
}

void GravityField::Update() {
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  timer -= engine::Time::deltaTime();
  if (gm && gm->gameState == GameState::Completed) return Release(gm);
  if (timer < 0) return Release(gm);
  if (gm) gm->isHeavyGravity = true;
  Shaker* s = shaker ? shaker.Get() : Shaker::Current();
  if (s && !s->isShaking) s->Shake(3.5f);
}
