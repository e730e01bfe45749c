/*
 * Runs the atmosphere of a boss level and its closing sequence. Start sets up the sound, light
 * colours and music once; Update then turns the object, blends the ambient light, drops capsules
 * and times the heartbeat. StandDown fills the explosion chain, which switches Update over to
 * stepping that chain, and the chain's last step leads to FinalStop, which ends the music and
 * deactivates the object.
 */
#include "enemies/bosses/BossAlert.h"

#include <cmath>

#include "effects/Heartbeat.h"
#include "effects/MusicManager.h"
#include "effects/Shaker.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Lighting.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "pieces/BlockManager.h"
#include "play/GameManager.h"

using engine::Color;

GameManager* BossAlert::Controller() const {
  if (GameManager* gm = gameManager.Get()) return gm;
  return GameManager::Current();
}

void BossAlert::TriggerBossIntro() { gameObject().SetActive(true); }

void BossAlert::Start() {
  heartbeat_ = gameObject().GetComponent<engine::AudioSource>();
  powerupCooldown = engine::Random::Range(10.0f, 15.0f);
  GameManager* gm = Controller();
  if (klaxxonSound) {
    engine::Vec3 ear = transform().position();
    if (gm)
      if (engine::Camera* cam = gm->mainCamera.Get()) ear = cam->transform().position();
    engine::AudioSource::PlayClipAtPoint(klaxxonSound, ear);
  }
  // Both ends of the pulse come from the ambient light found here, so it must be read before
  // Update starts overwriting it. An ambient of (0.5, 0.5, 0.5) gives (1, 0.2, 0.2) and (0.5,
  // 0.05, 0.05).
  const Color a = engine::RenderSettings::ambientLight();
  ambientColor1 = Color(2 * a.r, 0.4f * a.g, 0.4f * a.b, 1);
  ambientColor2 = Color(a.r, 0.1f * a.g, 0.1f * a.b, 1);
  musicManager = MusicManager::Find();
  if (MusicManager* m = musicManager.Get()) m->PlaySpecialMusic(bossMusic);
  if (gm) gm->SetStatusMessage("Incoming Boss Alert!!!");
  if (!shaker) shaker = Shaker::Current();
  if (Shaker* s = shaker.Get()) s->Shake(3);
}

void BossAlert::Update() {
  const float dt = engine::Time::deltaTime();
  const float t = engine::Time::timeSinceLevelLoad();
  angle += angleSpeed * dt;
  transform().SetLocalRotation(engine::Quat::Euler(0, angle, 0));
  // The sine runs from -1 to 1, so adding 1 and halving keeps the blend factor within 0 to 1. One
  // full pulse takes 2 pi, about 6.3 seconds.
  engine::RenderSettings::SetAmbientLight(Color::Lerp(ambientColor1, ambientColor2, (std::sin(t) + 1) * 0.5f));

  GameManager* gm = Controller();
  if (chain.isExploding) {
    if (chain.Step(gameObject().scene(), dt, kClosingEffectInterval, kClosingMinSteps, explosionPrefab, explosionSound,
                   shaker.Get(), gm))
      FinalStop();
    return;  // the heartbeat has stopped by now: the level is complete
  }
  powerupCooldown -= dt;
  if (powerupCooldown < 0) {
    SpawnPowerup();
    powerupCooldown = engine::Random::Range(5.0f, 15.0f);
  }
  if (!gm || gm->gameState == GameState::Completed) return;
  const GameLevel* level = gm->currentLevel.Get();
  const float h = level ? level->GetBossHealthPercent() : 1.0f;
  // The factor on time rises as health falls: h = 1 gives 0.75, h = 0.5 gives 2.375 and h = 0
  // gives 4. Without a level, h stays at 1 and the beat at its slowest.
  const float b = Heartbeat::PulseFunction(t * ((1 - h) * 3.25f + 0.75f));
  // A latch: the sound fires once when the pulse rises past the threshold and is armed again only
  // after the pulse drops below it. Without it the sound would restart on every frame spent above
  // the threshold.
  if (pulseTriggered) {
    if (b < pulseThreshold) pulseTriggered = false;
  } else if (b > pulseThreshold) {
    if (engine::AudioSource* s = heartbeat_.Get()) s->Play();
    pulseTriggered = true;
  }
}

void BossAlert::StandDown() {
  std::vector<engine::Ref<BlockManager>> blocks;
  for (BlockManager* b : gameObject().scene().FindObjectsOfType<BlockManager>()) blocks.emplace_back(b);
  chain.Begin(std::move(blocks), 20);
  // The red pulse stops at a steady grey.
  ambientColor1 = ambientColor2 = Color(0.5f, 0.5f, 0.5f, 1);
}

void BossAlert::FinalStop() {
  MusicManager* m = musicManager.Get();
  // The reference taken in Start may be empty by now, so the manager is searched for again before
  // giving up on restoring the music.
  if (!m) m = MusicManager::Find();
  if (m) m->StopSpecialMusic();
  chain.isExploding = false;
  gameObject().SetActive(false);
}

void BossAlert::SpawnPowerup() { SpawnPowerupFor(gameObject().scene(), Controller()); }

void BossAlert::SpawnPowerupFor(engine::Scene& scene, GameManager* gm) {
  if (!gm || gm->powerupPrefabs.empty()) return;
  // The result is used as an index, so this relies on the integer Range leaving out its upper end.
  const int kind = engine::Random::Range(0, static_cast<int>(gm->powerupPrefabs.size()));
  const GameLevel* level = gm->currentLevel.Get();
  const float w = level ? static_cast<float>(level->fieldWidth) : static_cast<float>(gm->fieldWidth);
  const float h = level ? static_cast<float>(level->fieldHeight) : static_cast<float>(gm->fieldHeight);
  // Capsules appear over the middle half of the field, 5 units above half its height: a width of
  // 16 and a height of 20 give x between -4 and 4 and y = 15.
  const float x = engine::Random::Range(-w / 4, w / 4);
  engine::GameObject& capsule =
      scene.Instantiate(gm->powerupPrefabs[static_cast<size_t>(kind)], {x, h / 2 + 5, 0}, engine::Quat::Identity());
  capsule.SetActive(true);
}
