/*
 * Sets up the emitter on the same object and fires one burst at Start, so colour, count and speed
 * must be set before; without an emitter nothing happens.
 */
#include "content/blocks/DebrisBurst.h"

#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/Transform.h"

namespace content {

void DebrisBurst::Start() {
  auto* e = gameObject().GetComponent<engine::ParticleEmitter>();
  if (!e) return;
  e->startColor = color * 1.25f;
  e->startColorAlt = engine::Color::Lerp(color, engine::Color::White(), 0.6f);
  e->speedMin = speed * 0.3f;
  e->speedMax = speed;
  e->direction = transform().rotation().Rotate({1, 0, 0});
  e->coneAngle = 70.0f;
  e->Emit(count);
}

}  // namespace content
