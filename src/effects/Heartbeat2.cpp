/*
 * Scales its object with a beat whose rate follows the boss's remaining hits while the level
 * exists; with no level the last rate stays.
 */
#include "effects/Heartbeat2.h"

#include "effects/Heartbeat.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "play/GameManager.h"

float Heartbeat2::PulseFunction(float t) { return Heartbeat::PulseFunction(t); }

void Heartbeat2::Awake() {
  if (!currentLevel)
    if (GameManager* gm = GameManager::Current()) currentLevel = gm->currentLevel;
}

void Heartbeat2::Update() {
  if (const GameLevel* level = currentLevel.Get())
    pulse = Heartbeat::PulseForHealth(level->remainBossHitCount, level->totalBossHitCount);
  const float t = engine::Time::timeSinceLevelLoad();
  // At 0.75 beats per second the height reads the curve 0.067 ahead of the width.
  transform().SetLocalScale(
      {PulseFunction(t * pulse) * 0.2f + 0.8f, PulseFunction(t * pulse + 0.05f / pulse) * 0.2f + 0.8f, 1});
}
