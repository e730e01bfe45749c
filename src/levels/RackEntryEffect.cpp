/*
 * Maps an effect index to a function that adds that effect, and gives the effects their shared
 * countdown and motion. A derived effect calls Tick each frame and must expect the effect to be up
 * for destruction once it returns false.
 */
#include "levels/RackEntryEffect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "levels/CircleIn.h"
#include "levels/CoalesceZoomIn.h"
#include "levels/FromBelow.h"
#include "levels/ReverseScatter.h"
#include "levels/ScaleIn.h"

namespace {
template <class T>
void AddEffect(engine::GameObject& body) {
  body.AddComponent<T>();
}
}  // namespace

GenerateEffectAdder RackEntryEffect::Adder(int index) {
  switch (index) {
    case 0: return &AddEffect<CircleIn>;
    case 1: return &AddEffect<CoalesceZoomIn>;
    case 2: return &AddEffect<FromBelow>;
    case 3: return &AddEffect<ReverseScatter>;
    case 4: return &AddEffect<ScaleIn>;
    default: return nullptr;
  }
}

engine::Transform* RackEntryEffect::Pivot() const { return transform().parent(); }

bool RackEntryEffect::Tick(float dt) {
  ttl -= dt;
  if (ttl >= 0) return true;
  transform().SetLocalPosition({0, 0, 0});
  gameObject().scene().Destroy(*this);
  return false;
}

// At dt 0.02 the offset keeps 94% of its length; from a third of a second upward the clamp makes
// the factor 0, so the body cannot overshoot its pivot.
void RackEntryEffect::Approach(float dt) {
  transform().SetLocalPosition(transform().localPosition() * (1.0f - engine::Clamp01(3.0f * dt)));
}

engine::Vec3 RackEntryEffect::RotateZ(engine::Vec3 v, float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
