#include "effects/ShootingStar.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

// Placed as soon as it exists (its maker's position is set by then), so the first frame that
// draws it already has it above the view, never at the maker's origin.
void ShootingStar::Awake() {
  transform().SetPosition({engine::Random::Range(-9.0f, 9.0f), 18, 0});
  const engine::Vec3 target{engine::Random::Range(-9.0f, 9.0f), 0, 0};
  direction = (target - transform().position()).Normalized();
}

void ShootingStar::Update() {
  quadRotation = engine::Time::timeSinceLevelLoad() * 300;
  if (engine::GameObject* q = quad.Get()) q->transform().SetLocalRotation(engine::Quat::Euler(0, 0, quadRotation));
  transform().SetPosition(transform().position() + direction * (speed * engine::Time::deltaTime()));
  // The trail's emitter sprays along its +Z: turned to point back along the flight.
  if (engine::GameObject* p = parts.Get()) p->transform().SetLocalRotation(engine::Quat::LookRotation(-direction));
}
