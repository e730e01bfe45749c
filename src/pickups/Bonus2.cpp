/*
 * Sets the rocking angle outright from the time since the level loaded, which is why the frame
 * step is unused.
 */
#include "pickups/Bonus2.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "play/ObjectUtility.h"

void Bonus2::Turn(float /*dt*/) {
  const float t = engine::Time::timeSinceLevelLoad();
  transform().SetLocalRotation(
      engine::Quat::AngleAxis(ObjectUtility::Pulse(2.2f, -20, 20, speedFactor * t * 0.5f), {0, 0, 1}));
}
