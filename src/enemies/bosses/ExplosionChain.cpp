/*
 * Destroys a list of blocks one step at a time, with blasts, sounds and shakes along the way.
 * Begin loads the list and resets the timers; the owner then calls Step each frame until it
 * returns true, after which Step does nothing until the next Begin. Steps and blasts run on
 * separate timers, so a block can vanish without a blast of its own.
 */
#include "enemies/bosses/ExplosionChain.h"

#include "effects/Shaker.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "pieces/BlockManager.h"
#include "play/GameManager.h"

void ExplosionChain::Begin(std::vector<engine::Ref<BlockManager>> blocks, int fastLimit) {
  remainingBlocks = std::move(blocks);
  const size_t n = remainingBlocks.size();
  // 40 blocks over a limit of 20 give 3 / 40 = 0.075 s a step. With a limit of 0 or more, an empty
  // list takes the first branch, so the division never sees n = 0.
  explodeCooldown = n <= static_cast<size_t>(fastLimit) ? 0.15f : 3.0f / static_cast<float>(n);
  explodeTimer = 0.5f;
  currentExplodeIndex = 0;
  spawnTimer = 0;
  isExploding = true;
}

bool ExplosionChain::Step(engine::Scene& scene, float dt, float effectInterval, int minSteps,
                          const engine::Template& explosionPrefab, const engine::AudioClipPtr& explosionSound,
                          Shaker* shaker, GameManager* gameManager) {
  if (!isExploding) return false;
  explodeTimer -= dt;
  spawnTimer += dt;
  if (explodeTimer >= 0) return false;

  engine::Vec3 at;
  const size_t index = static_cast<size_t>(currentExplodeIndex);
  bool fromBlock = false;
  if (index < remainingBlocks.size()) {
    BlockManager* block = remainingBlocks[index].Get();
    // A block may have been destroyed by other means since Begin; it still uses up its step, but
    // is not destroyed a second time.
    if (block && !block->isDestroyed && !block->IsDestroyPending()) {
      at = block->transform().position();
      block->isDestroyed = true;  // gone without points: nothing may count it later
      scene.Destroy(block->Pivot());
      fromBlock = true;
    }
  }
  if (!fromBlock) {
    // Out of blocks (or this one went by itself meanwhile): a blast over the boss's half.
    const float x = engine::Random::Range(-6.0f, 6.0f);
    at = {x, engine::Random::Range(3.0f, 6.0f), 0};
  }
  // With steps 0.075 s apart and an interval of 0.14 s, roughly every second step gets a blast,
  // sound and shake.
  if (spawnTimer >= effectInterval) {
    spawnTimer = 0;
    if (explosionPrefab.IsValid()) scene.Destroy(scene.Instantiate(explosionPrefab, at, engine::Quat::Identity()), 3.0f);
    if (shaker) shaker->Shake();
    if (explosionSound) {
      engine::Vec3 ear = at;
      if (gameManager)
        if (engine::Camera* cam = gameManager->mainCamera.Get()) ear = cam->transform().position();
      engine::AudioSource::PlayClipAtPoint(explosionSound, ear);
    }
  }
  explodeTimer = explodeCooldown;
  currentExplodeIndex += 1;
  // Both limits must be reached: 5 blocks with a minimum of 20 run 20 steps, the last 15 of them
  // at random points.
  if (currentExplodeIndex >= minSteps && currentExplodeIndex >= static_cast<int>(remainingBlocks.size())) {
    isExploding = false;
    return true;
  }
  return false;
}
