#include "pickups/FallingPickup.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

void FallingPickup::Start() {
  GameManager* gm = GameManager::Current();
  if (!gm && !AlwaysRelease()) return;
  gameManager = gm;
  speedFactor = 1 + 0.15f * static_cast<float>(gm ? gm->baseDifficultyLevel : 0);
}

void FallingPickup::Update() { Advance(engine::Time::deltaTime()); }

void FallingPickup::Advance(float dt) {
  transform().Translate({0, -speed * speedFactor * dt, 0});
  Turn(dt);
  GameManager* gm = gameManager.Get();
  if (!gm) return;
  if (gm->isMagnetic)
    if (const PlayerBarManager* bar = gm->playerBarManager.Get()) {
      const float dx = bar->position.x - transform().position().x;
      const float v = std::fabs(dx) > speedFactor ? (dx > 0 ? speedFactor : -speedFactor) : dx;
      transform().Translate({v * dt, 0, 0});
    }
  if (gameObject().IsDestroyPending()) return;
  if (transform().position().y < kRemoveBelowY || gm->gameState == GameState::Completed || gm->inPlayCount == 0)
    gameObject().scene().Destroy(gameObject());
}
