/*
 * Starts the body on a ring around its pivot and pulls it in until Tick's final snap.
 */
#include "levels/ReverseScatter.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void ReverseScatter::Start() {
  transform().SetLocalPosition(RotateZ(radialVector, engine::Random::Range(0.0f, 360.0f)) + heightVector);
}

void ReverseScatter::Update() {
  const float dt = engine::Time::deltaTime();
  Approach(dt);
  Tick(dt);
}
