#pragma once
// One stage of a boss that changes as it weakens. The phase slides down into place at
// 2 units a second while it is active; when the boss's remaining hits fall to its trigger
// level it blows apart (a phase explosion takes its blocks one by one), disappears 4 s
// later and wakes the next phase.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

class GameManager;

class BossPhase final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;  // the current one when not set
  int bossHitTriggerLevel = 0;           // the phase ends at or below this many remaining hits
  bool explosionTriggered = false;
  engine::Template explosionPrefab;      // carries PhaseExplode
  engine::Ref<BossPhase> nextPhase;
  engine::Ref<engine::GameObject> baseTransform;  // what slides in; this object when not set

  static constexpr float kSlideSpeed = 2.0f;  // units per second

  void BeginPhase();
  void Update() override;
};
