/*
 * Starts a chain on the blocks it is given, steps it once per update with the effects to use, and
 * destroys its own object when Step returns true.
 */
#include "enemies/bosses/PhaseExplode.h"

#include "effects/Shaker.h"
#include "enemies/bosses/BossAlert.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "play/GameManager.h"

void PhaseExplode::Awake() {
  // References that are already set stay; the current instances only fill the gaps.
  if (!gameManager) gameManager = GameManager::Current();
  if (!shaker) shaker = Shaker::Current();
}

void PhaseExplode::SetBlocks(std::vector<engine::Ref<BlockManager>> blocks) { chain.Begin(std::move(blocks), 10); }

void PhaseExplode::SpawnPowerup() { BossAlert::SpawnPowerupFor(gameObject().scene(), gameManager.Get()); }

void PhaseExplode::Update() {
  if (chain.Step(gameObject().scene(), engine::Time::deltaTime(), kEffectInterval, kMinSteps, explosionPrefab,
                 explosionSound, shaker.Get(), gameManager.Get()))
    gameObject().scene().Destroy(gameObject());
}
