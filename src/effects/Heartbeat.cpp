/*
 * Scales its object in a double beat whose rate follows the boss hits left in the current level.
 */
#include "effects/Heartbeat.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "play/GameManager.h"

float Heartbeat::PulseFunction(float t) {
  const float u = std::fmod(t, 1.0f);  // the sign of t: negative times are silent
  if (u < 0) return 0;
  if (u < 0.5f) return 0;
  // Rises over 0.15 of a beat and falls over 0.05: u = 0.575 gives about 0.5.
  if (u < 0.65f) return (u - 0.5f) * 6.667f;
  if (u < 0.7f) return 1 - 20 * (u - 0.65f);
  if (u < 0.8f) return 0;
  if (u < 0.95f) return (u - 0.8f) * 6.667f;
  if (u < 1.0f) return 1 - 20 * (u - 0.95f);
  return 0;
}

float Heartbeat::PulseForHealth(int remaining, int total) {
  if (total <= 0) return 0.75f;  // not a boss: the resting beat
  // With half the hits left this is 0.5 * 3.25 + 0.75 = 2.375 beats a second.
  return (1 - static_cast<float>(remaining) / static_cast<float>(total)) * 3.25f + 0.75f;
}

void Heartbeat::Awake() {
  // A level assigned beforehand is kept.
  if (!currentLevel)
    if (GameManager* gm = GameManager::Current()) currentLevel = gm->currentLevel;
}

void Heartbeat::Update() {
  if (const GameLevel* level = currentLevel.Get()) pulse = PulseForHealth(level->remainBossHitCount, level->totalBossHitCount);
  const float t = engine::Time::timeSinceLevelLoad();
  // The height runs slightly ahead of the width, by 0.05 / pulse of a beat.
  transform().SetLocalScale(
      {PulseFunction(t * pulse) * 0.6f + 0.6f, PulseFunction(t * pulse + 0.05f / pulse) * 0.6f + 0.6f, 1});
}
