#include "enemies/BallCharger.h"

#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "pieces/BallManager.h"
#include "play/GameManager.h"

void BallCharger::Update() {
  const float t = engine::Time::timeSinceLevelLoad();
  transform().SetLocalScale({(std::sin(3 * t) + 1) * 0.7f + 0.7f, (std::cos(3 * t) + 1) * 0.7f + 0.7f, 1});
}

void BallCharger::OnTriggerEnter(engine::Collider& other) {
  BallManager* ball = other.gameObject().GetComponent<BallManager>();
  if (!ball) return;
  ball->GiveCharge();
  if (chargeSound) {
    GameManager* gm = GameManager::Current();
    engine::Vec3 at = gm && gm->mainCamera ? gm->mainCamera->transform().position() : engine::Vec3{};
    engine::AudioSource::PlayClipAtPoint(chargeSound, at);
  }
}
