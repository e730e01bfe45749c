/*
 * Draws one entry of its material list at start; without a renderer or materials the object keeps
 * its look.
 */
#include "effects/PreviewCube.h"

#include "effects/DecorationRandom.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"

void PreviewCube::Start() {
  auto* r = gameObject().GetComponent<engine::MeshRenderer>();
  if (!r || materials.empty()) return;
  const DecorationRandom own;
  r->material = materials[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(materials.size())))];
}
