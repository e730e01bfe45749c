/*
 * Schedules its own removal, then spins and moves the coin in local space each frame.
 */
#include "pickups/CoinRotator.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

void CoinRotator::Start() { gameObject().scene().Destroy(gameObject(), 1.5f); }

void CoinRotator::Update() {
  const float dt = engine::Time::deltaTime();
  // 0.01 s at 2000 degrees per second adds 20 degrees.
  angle += angleSpeed * dt;
  transform().SetLocalEulerAngles({0, angle, 0});
  transform().SetLocalPosition(transform().localPosition() + velocity * dt);
}
