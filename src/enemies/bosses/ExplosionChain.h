#pragma once
// The chain of explosions that ends a boss (and each of its phases): step by step every
// listed block vanishes in a blast (without points), and once the blocks run out the
// blasts go on at random points over the boss's half of the field until the chain has run
// its minimum number of steps. Blast pictures come at most once per `effectInterval`.
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class BlockManager;
class GameManager;
class Shaker;

struct ExplosionChain {
  std::vector<engine::Ref<BlockManager>> remainingBlocks;
  int currentExplodeIndex = 0;
  float explodeCooldown = 0.5f;  // seconds between steps
  float explodeTimer = 0;        // seconds to the next step
  float spawnTimer = 0;          // seconds since the last blast picture
  bool isExploding = false;

  // Starts over the given blocks: steps every 0.15 s up to `fastLimit` blocks, otherwise
  // spread over 3 s; the first step comes after half a second.
  void Begin(std::vector<engine::Ref<BlockManager>> blocks, int fastLimit);
  // One frame of the chain; true on the frame it ends (after at least `minSteps` steps and
  // every block). `explosionPrefab` appears at each blast for 3 s.
  bool Step(engine::Scene& scene, float dt, float effectInterval, int minSteps, const engine::Template& explosionPrefab,
            const engine::AudioClipPtr& explosionSound, Shaker* shaker, GameManager* gameManager);
};
