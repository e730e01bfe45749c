#include "enemies/BallCharger.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "pieces/BallManager.h"
#include "play/GameManager.h"

engine::Vec2 BallCharger::PulseScale(float t) {
  return {(std::sin(3 * t) + 1) * 0.7f + 0.7f, (std::cos(3 * t) + 1) * 0.7f + 0.7f};
}

void BallCharger::Start() {
  if (!reach) reach = gameObject().GetComponent<engine::CircleCollider>();
  // It changes size every frame: as a moving volume it leaves the still rack's grid alone.
  if (engine::CircleCollider* c = reach.Get()) c->movable = true;
}

void BallCharger::Update() {
  const engine::Vec2 s = PulseScale(engine::Time::timeSinceLevelLoad());
  transform().SetLocalScale({s.x, s.y, transform().localScale().z});
  // A circle is scaled by the larger axis; size it so that it reaches the glow's mean
  // radius, as far as the player sees it glow.
  if (engine::CircleCollider* c = reach.Get()) c->radius = glowRadius * 0.5f * (s.x + s.y) / std::max(s.x, s.y);
}

float BallCharger::Reach() const {
  const engine::CircleCollider* c = reach.Get();
  return c ? c->WorldRadius() : 0;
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
