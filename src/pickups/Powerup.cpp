/*
 * Adds a turn to the current rotation instead of setting an absolute angle, so changing
 * speedFactor never makes the part jump.
 */
#include "pickups/Powerup.h"

#include "engine/GameObject.h"

void Powerup::Turn(float dt) {
  engine::GameObject* part = turning.Get();
  engine::Transform& t = part ? part->transform() : transform();
  t.SetLocalRotation(t.localRotation() * engine::Quat::AngleAxis(speedFactor * 360 * dt, {1, 0, 0}));
}
