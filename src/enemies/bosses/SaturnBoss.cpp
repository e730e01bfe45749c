#include "enemies/bosses/SaturnBoss.h"

#include <string>

#include "engine/GameObject.h"
#include "levels/BlockTheme.h"
#include "levels/GameLevel.h"
#include "pieces/BlockManager.h"
#include "pieces/BlockMover.h"
#include "play/GameManager.h"

void SaturnBoss::Start() {
  gameManager = GameManager::Current();
  blockTheme = BlockTheme::Current();
  GameManager* gm = gameManager.Get();
  BlockTheme* theme = blockTheme.Get();
  GameLevel* level = gm ? gm->currentLevel.Get() : nullptr;
  if (!level || !theme || theme->blockPrefabs.empty()) return;
  const engine::Template& ring =
      theme->blockPrefabs[static_cast<size_t>(kRingTemplate) % theme->blockPrefabs.size()];
  // The ring circles the boss itself: its centre is the layout column under the boss, so
  // the whole ellipse stays inside the walls when the boss sits in the middle.
  const float column = (transform().position().x + 0.25f + static_cast<float>(level->fieldWidth - 2) * 0.25f) / 0.5f;
  constexpr float kPi = 3.14159265358979f;
  for (int i = 0; i < kRingBlocks; ++i) {
    BlockManager* b = level->GenerateBlock(gm, ring, {column, kRingRow, 0}, 0, "Ring " + std::to_string(i));
    if (!b) continue;
    auto& mover = b->gameObject().AddComponent<BlockMover>();
    mover.xDistance = 6;
    mover.yDistance = 3.5f;
    mover.xFrequency = 1;
    mover.yFrequency = 1;
    mover.xPhaseOffset = static_cast<float>(i) * kPi * 0.0625f;
    mover.yPhaseOffset = mover.xPhaseOffset + 1.57f;
  }
}
