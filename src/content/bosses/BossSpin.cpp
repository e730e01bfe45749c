/*
 * Advances its own Euler angles by frame time, wraps them with fmod so they stay small and
 * precise, then overwrites the local rotation.
 */
#include "content/bosses/BossSpin.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace content::bosses {

void BossSpin::Update() {
  angles = angles + degreesPerSecond * engine::Time::deltaTime();
  angles = {std::fmod(angles.x, 360.0f), std::fmod(angles.y, 360.0f), std::fmod(angles.z, 360.0f)};
  transform().SetLocalRotation(engine::Quat::Euler(angles));
}

}  // namespace content::bosses
