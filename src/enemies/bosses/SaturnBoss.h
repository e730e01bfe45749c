#pragma once
// The ring boss: when it appears it raises a ring of 32 silver blocks, "Ring 0" to
// "Ring 31", that circle it on an ellipse of half-axes 6 x 3.5 at one radian a second.
// The ring blocks count toward the rack like any block.
#include "engine/Component.h"
#include "engine/Object.h"

class BlockTheme;
class GameManager;

class SaturnBoss final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;
  engine::Ref<BlockTheme> blockTheme;

  static constexpr int kRingBlocks = 32;
  static constexpr int kRingTemplate = 15;  // the theme's wide four-hit silver block
  static constexpr float kRingRow = 8;      // layout row of the ring's centre

  void Start() override;
};
