/*
 * Adds each frame's spin to the current rotation: 18 degrees for 0.1 s at factor 1.
 */
#include "pickups/Bonus.h"

#include "engine/GameObject.h"

void Bonus::Turn(float dt) {
  transform().SetLocalRotation(transform().localRotation() *
                               engine::Quat::AngleAxis(speedFactor * 360 * dt * 0.5f, {0, 1, 0}));
}
