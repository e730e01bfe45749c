#pragma once
// The three-phase boss: its three phases start raised high above the field (38, 31.5 and
// 18 units) and only the first is awake; each slides down into place when its turn comes
// (19 s, 15.75 s and 9 s to land).
#include "engine/Component.h"
#include "engine/Object.h"

class GameManager;

class KuiperBoss final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::GameObject> phase1, phase2, phase3;

  static constexpr float kRaise1 = 38, kRaise2 = 31.5f, kRaise3 = 18;

  void Start() override;
};
