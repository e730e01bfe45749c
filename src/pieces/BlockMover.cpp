#include "pieces/BlockMover.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "levels/RackEntryEffect.h"

engine::Vec3 BlockMover::OffsetAt(float sceneTime) const {
  const float t = std::max(sceneTime - kHoldTime, 0.0f);
  return {xDistance * std::sin(t * xFrequency + xPhaseOffset), yDistance * std::sin(t * yFrequency + yPhaseOffset), 0};
}

void BlockMover::Update() {
  // While the rack flies in, the entry effect places the body.
  if (gameObject().GetComponent<RackEntryEffect>()) return;
  transform().SetLocalPosition(OffsetAt(engine::Time::timeSinceLevelLoad()));
}
