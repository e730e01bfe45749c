/*
 * Drives the well's firing cycle from two countdowns and shows the wind-up through the hum's
 * pitch, the spin and the particle speed. When warnTimer runs out the wind-up begins, and when
 * fireTimer runs out Fire activates the play scene's gravity field and stops the hum, which Update
 * starts again 3 seconds later. Once the level completes, the well is destroyed and the cycle no
 * longer advances.
 */
#include "enemies/bosses/JupiterBoss.h"

#include "enemies/bosses/GravityField.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "play/GameManager.h"

void JupiterBoss::Start() {
  if (!gameManager) gameManager = GameManager::Current();
  hum = gameObject().GetComponent<engine::AudioSource>();
  if (engine::GameObject* well = gravityWell.Get()) wellParticles = well->GetComponentInChildren<engine::ParticleEmitter>();
  warnTimer = 10;
  fireTimer = 20;
}

void JupiterBoss::Update() {
  const float dt = engine::Time::deltaTime();
  GameManager* gm = gameManager.Get();
  if (gm && gm->gameState == GameState::Completed) {
    if (engine::GameObject* well = gravityWell.Get()) gameObject().scene().Destroy(*well);
    if (engine::AudioSource* h = hum.Get()) h->Stop();
    humRestartTimer = 0;
    return;
  }
  if (humRestartTimer > 0) {
    humRestartTimer -= dt;
    if (humRestartTimer <= 0)
      if (engine::AudioSource* h = hum.Get()) h->Play();
  }
  float pitch = 1, speed = 0.6f;
  spinRate = 60;
  fireTimer -= dt;
  if (fireTimer < 0) {
    Fire();
    // With the default times, a shot at 20 s sets this to 23 while warnTimer still has 13 left.
    // That one expires at 33 s and cuts fireTimer to 10, which puts the next shot at 43 s.
    fireTimer = warnCooldown + fireCooldown;
  }
  warnTimer -= dt;
  if (warnTimer < 0) {
    warnTimer = warnCooldown + fireCooldown;
    fireTimer = fireCooldown;
  } else if (fireTimer < fireCooldown) {
    // The share of the wind-up already done, from 0 to 1. With 5 of 10 seconds left it is 0.5,
    // giving a pitch of 1.5, a spin of 560 degrees per second and a top particle speed of 2.6.
    const float a = (fireCooldown - fireTimer) / fireCooldown;
    pitch = 1 + a;
    spinRate = 60 + 1000 * a;
    speed = 0.6f + 4 * a;
  }
  if (engine::AudioSource* h = hum.Get()) h->pitch = pitch;
  if (engine::ParticleEmitter* p = wellParticles.Get()) {
    p->speedMin = speed * 0.5f;
    p->speedMax = speed;
  }
  angle += spinRate * dt;
  if (engine::GameObject* well = gravityWell.Get()) well->transform().SetLocalRotation(engine::Quat::Euler(0, angle, 0));
}

void JupiterBoss::Fire() {
  GameManager* gm = gameManager.Get();
  if (gm)
    if (engine::GameObject* fieldObject = gm->gravityField.Get())
      if (GravityField* field = fieldObject->GetComponent<GravityField>()) field->Activate();
  if (fireSound) {
    engine::Vec3 ear = transform().position();
    if (gm)
      if (engine::Camera* cam = gm->mainCamera.Get()) ear = cam->transform().position();
    engine::AudioSource::PlayClipAtPoint(fireSound, ear);
  }
  if (engine::AudioSource* h = hum.Get()) h->Stop();
  humRestartTimer = 3;
}
