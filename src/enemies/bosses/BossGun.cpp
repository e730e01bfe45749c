#include "enemies/bosses/BossGun.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "play/GameManager.h"

void BossGun::Start() {
  gameManager_ = GameManager::Current();
  if (engine::GameObject* m = muzzle.Get()) m->SetActive(false);
}

void BossGun::Update() {
  const GameManager* gm = gameManager_.Get();
  // Outside play, and while the gun is still above the field (a boss part sliding in from
  // above), it holds its fire: no shot comes from out of sight.
  if (!gm || gm->gameState != GameState::InPlay || transform().position().y > gm->fieldMaximumY) {
    if (engine::GameObject* m = muzzle.Get()) m->SetActive(false);
    return;
  }
  if (timer < 0) timer = firstDelay;
  timer -= engine::Time::deltaTime();
  if (engine::GameObject* m = muzzle.Get()) m->SetActive(timer < warningTime);
  if (timer <= 0) {
    Fire();
    timer = cooldown;
  }
}

void BossGun::Fire() {
  if (!shotPrefab.IsValid()) return;
  gameObject().scene().Instantiate(shotPrefab, transform().position(), engine::Quat::Identity());
  if (fireSound) engine::AudioSource::PlayClipAtPoint(fireSound, transform().position());
}
