/*
 * Counts down a static cooldown during play and fires on a random draw once it has run out; the
 * mount is re-centred each frame whatever the game state.
 */
#include "enemies/Invader.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "play/GameManager.h"

float Invader::shootCooldown = Invader::kCooldown;

void Invader::Start() {
  gameManager = GameManager::Current();
  // The static value outlives a scene, so each Start sets it back to the full wait.
  shootCooldown = kCooldown;
}

void Invader::Update() {
  // The mount keeps the invader on its own origin, whatever tries to move it.
  if (engine::Transform* mount = transform().parent()) mount->SetLocalPosition({0, 0, 0});
  GameManager* gm = gameManager.Get();
  if (!gm || gm->gameState != GameState::InPlay) return;
  shootCooldown -= engine::Time::deltaTime();
  if (shootCooldown < 0 && engine::Random::value() < kFireChance) {
    if (projectilePrefab.IsValid())
      gameObject().scene().Instantiate(projectilePrefab, transform().position(), engine::Quat::Identity());
    shootCooldown = kCooldown;
  }
}
