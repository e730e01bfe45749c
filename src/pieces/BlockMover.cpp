/*
 * Computes the body's place afresh from scene time on each frame, so no drift builds up. Update
 * gives way to RackEntryEffect while that component is present, and remembers the structure
 * version to avoid searching for it every frame.
 */
#include "pieces/BlockMover.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "levels/RackEntryEffect.h"

engine::Vec3 BlockMover::OffsetAt(float sceneTime) const {
  // During the hold t is 0, so a body with a nonzero phase waits at its phase offset, not at the
  // pivot.
  const float t = std::max(sceneTime - kHoldTime, 0.0f);
  return {xDistance * std::sin(t * xFrequency + xPhaseOffset), yDistance * std::sin(t * yFrequency + yPhaseOffset), 0};
}

void BlockMover::Update() {
  // While the rack flies in, the entry effect places the body.
  const uint64_t version = gameObject().scene().structureVersion();
  if (noEntryAt_ != version) {
    if (gameObject().GetComponent<RackEntryEffect>()) return;
    noEntryAt_ = version;
  }
  transform().SetLocalPosition(OffsetAt(engine::Time::timeSinceLevelLoad()));
}
