/*
 * Starts the block at double the pivot's local position, pulled a random 15 to 120 units along
 * negative z, then calls Approach every frame.
 */
#include "levels/CoalesceZoomIn.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void CoalesceZoomIn::Start() {
  engine::Transform* pivot = Pivot();
  const engine::Vec3 p = pivot ? pivot->localPosition() : engine::Vec3{};
  const float r = engine::Random::Range(15.0f, 120.0f);
  transform().SetLocalPosition({2 * p.x, 2 * p.y, 2 * p.z - r});
}

void CoalesceZoomIn::Update() {
  const float dt = engine::Time::deltaTime();
  Approach(dt);
  Tick(dt);
}
