/*
 * Parks the block 25 units down while a random delay runs out, then uses the same timer, going
 * from 0 to -1, to drive a one-second spiral.
 */
#include "levels/CircleIn.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void CircleIn::Start() {
  transform().SetLocalPosition({0, -25, 0});
  startMoveTimer = engine::Random::Range(0.0f, 2.0f);
  engine::Transform* pivot = Pivot();
  origin = pivot ? pivot->localPosition() : engine::Vec3{};
  transOrigin = origin - radialVector;
}

// Zero at both s = 0 and s = -1, which are whole turns.
engine::Vec3 CircleIn::GetCircleOffset(float s) const {
  return RotateZ(transOrigin, 720.0f * s) + radialVector - origin;
}

void CircleIn::Update() {
  const float dt = engine::Time::deltaTime();
  startMoveTimer -= dt;
  if (startMoveTimer < 0) {
    if (startMoveTimer < -1) startMoveTimer = -1;
    const float s = startMoveTimer;
    transform().SetLocalPosition(heightVector * (-1.0f - s) + GetCircleOffset(s));
  }
  Tick(dt);
}
