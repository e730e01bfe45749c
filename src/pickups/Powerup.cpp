#include "pickups/Powerup.h"

#include "engine/GameObject.h"

void Powerup::Turn(float dt) {
  transform().SetLocalRotation(transform().localRotation() * engine::Quat::AngleAxis(speedFactor * 360 * dt, {1, 0, 0}));
}
