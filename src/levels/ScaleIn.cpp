/*
 * Scales the pivot by the elapsed share of the lifetime, 0.5 after 1.5 seconds, and ends on
 * exactly 1.
 */
#include "levels/ScaleIn.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void ScaleIn::Start() {
  if (engine::Transform* pivot = Pivot()) pivot->SetLocalScale({0, 0, 0});
}

void ScaleIn::Update() {
  const float a = (3.0f - ttl) * 0.33333334f;
  engine::Transform* pivot = Pivot();
  if (pivot) pivot->SetLocalScale({a, a, a});
  if (!Tick(engine::Time::deltaTime()) && pivot) pivot->SetLocalScale({1, 1, 1});
}
