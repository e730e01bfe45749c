#pragma once
// The boss director of a boss level. Idle (inactive) in ordinary levels; the play
// controller wakes it when a boss level starts: a klaxon, the boss music, a shaking
// screen, "Incoming Boss Alert!!!", and from then on a red pulse of the scene light, a
// heartbeat that quickens as the boss weakens, and capsules dropped from above every 5 to
// 15 s. When the level completes it stands down: the light goes a steady grey and a chain
// of explosions takes every block left on the field, then the music returns to normal.
#include <vector>

#include "enemies/bosses/ExplosionChain.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Math.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"

class BlockManager;
class GameManager;
class MusicManager;
class Shaker;

class BossAlert final : public engine::Component {
 public:
  engine::AudioClipPtr klaxxonSound;
  engine::AudioClipPtr bossMusic;
  float angleSpeed = 10;  // degrees per second about the vertical axis
  float angle = 0;
  engine::Color ambientColor1, ambientColor2;  // the two ends of the red pulse
  engine::Ref<GameManager> gameManager;
  engine::Ref<Shaker> shaker;
  float powerupCooldown = 0;  // seconds to the next dropped capsule
  engine::Ref<MusicManager> musicManager;
  ExplosionChain chain;  // the closing explosions (blocks, index, cooldown, timers)
  engine::Template explosionPrefab;
  engine::AudioClipPtr explosionSound;
  float pulseThreshold = 0.5f;  // heartbeat level at which the heartbeat sound fires
  bool pulseTriggered = false;

  static constexpr float kClosingEffectInterval = 0.14f;
  static constexpr int kClosingMinSteps = 20;

  void TriggerBossIntro();
  void StandDown();
  void FinalStop();
  void SpawnPowerup();
  // The same capsule drop, for the phase explosions too.
  static void SpawnPowerupFor(engine::Scene& scene, GameManager* gameManager);

  void Start() override;
  void Update() override;

 private:
  GameManager* Controller() const;
  engine::Ref<engine::AudioSource> heartbeat_;
};
