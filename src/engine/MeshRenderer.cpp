/*
 * Keeps the per-object colour, raising the version only on a real change, so equal repeats force
 * no redraw.
 */
#include "engine/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetColorOverride(Color c) {
  if (colorOverride_ && *colorOverride_ == c) return;
  colorOverride_ = c;
  ++version_;
}

void MeshRenderer::ClearColorOverride() {
  if (!colorOverride_) return;
  colorOverride_.reset();
  ++version_;
}

}  // namespace engine
