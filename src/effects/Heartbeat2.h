#pragma once
// A gentler heartbeat for boss parts: the same beat as Heartbeat, swelling from 0.8 to
// 1.0 times the part's size.
#include "engine/Component.h"
#include "engine/Object.h"
#include "levels/GameLevel.h"

class Heartbeat2 : public engine::Component {
 public:
  float pulse = 0.75f;  // beats per second
  engine::Ref<GameLevel> currentLevel;  // taken from the play controller when first active

  // The same curve as Heartbeat::PulseFunction.
  static float PulseFunction(float t);

  void Awake() override;
  void Update() override;
};
