#pragma once
// The gravity-well boss: a spinning well that winds up for ten seconds (its hum rising, its
// spin and its particles racing) and then fires the play scene's gravity field. First
// wind-up from 10 s to 20 s, then 13 s calm and 10 s wind-up: it fires at 20 s, 43 s, 66 s...
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ParticleEmitter.h"

class GameManager;

class JupiterBoss final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gravityWell;  // the spinning well with its particle emitter
  float warnCooldown = 13;  // seconds of calm
  float fireCooldown = 10;  // seconds of wind-up
  engine::Ref<GameManager> gameManager;
  engine::AudioClipPtr fireSound;
  float warnTimer = 0;
  float fireTimer = 0;
  float angle = 0;  // degrees
  engine::Ref<engine::ParticleEmitter> wellParticles;
  engine::Ref<engine::AudioSource> hum;  // the boss's own looping hum
  float spinRate = 60;                   // degrees per second, this frame
  float humRestartTimer = 0;             // seconds until the hum comes back after a firing

  void Fire();
  void Start() override;
  void Update() override;
};
