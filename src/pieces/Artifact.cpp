/*
 * Rewrites all three angles every frame, with z taken from the value read in Start, so the slot's
 * tilt must be set before Start runs.
 */
#include "pieces/Artifact.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

void Artifact::Start() {
  t = engine::Random::Range(0.0f, 1.0f);
  initialRotation = transform().localEulerAngles().z;
}

void Artifact::Update() {
  t += engine::Time::deltaTime();
  transform().SetLocalEulerAngles({0, 3 * std::sin(speed * t), initialRotation});
}
