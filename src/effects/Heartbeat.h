#pragma once
// The heartbeat of a boss part: it swells from 0.6 to 1.2 times its size in a double beat
// that quickens as the boss weakens, from 0.75 beats a second at full health to 4 at none.
// The same curve times the boss heartbeat sound.
#include "engine/Component.h"
#include "engine/Object.h"
#include "levels/GameLevel.h"

class Heartbeat : public engine::Component {
 public:
  float pulse = 0.75f;  // beats per second
  engine::Ref<GameLevel> currentLevel;  // taken from the play controller when first active

  // A double beat over each unit of t, in [0, 1]: quiet for the first half, then two
  // quick swells (up to 1 at 0.65 and at 0.95).
  static float PulseFunction(float t);
  // Beats per second for a boss with `remaining` of `total` hits left.
  static float PulseForHealth(int remaining, int total);

  void Awake() override;
  void Update() override;
};
