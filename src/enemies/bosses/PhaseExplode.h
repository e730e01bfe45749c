#pragma once
// The blast that ends one boss phase: it takes the phase's blocks one by one (without
// points), at least ten steps of blasts, and then removes itself.
#include <vector>

#include "enemies/bosses/ExplosionChain.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class BlockManager;
class GameManager;
class Shaker;

class PhaseExplode final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;
  engine::Ref<Shaker> shaker;
  ExplosionChain chain;  // remaining blocks, index, cooldown, timers
  engine::Template explosionPrefab;
  engine::AudioClipPtr explosionSound;

  static constexpr float kEffectInterval = 0.28f;
  static constexpr int kMinSteps = 10;

  void SetBlocks(std::vector<engine::Ref<BlockManager>> blocks);
  void SpawnPowerup();

  void Awake() override;
  void Update() override;
};
