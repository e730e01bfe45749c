/*
 * One timer is both delay and progress: the block waits until it drops below 0, then rises until
 * it reaches -1.
 */
#include "levels/FromBelow.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void FromBelow::Start() {
  transform().SetLocalPosition({0, -25, 0});
  startMoveTimer = engine::Random::Range(0.0f, 2.0f);
}

void FromBelow::Update() {
  const float dt = engine::Time::deltaTime();
  startMoveTimer -= dt;
  if (startMoveTimer < 0) {
    if (startMoveTimer < -1) startMoveTimer = -1;
    // At -0.25 the factor is -0.75, so y is -18.75; at -1 it is 0.
    transform().SetLocalPosition(topVector * (-1.0f - startMoveTimer));
  }
  Tick(dt);
}
