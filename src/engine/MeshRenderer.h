#pragma once
// Draws a mesh with a material at its object's transform.
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace engine {

class MeshRenderer final : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  // Per-object colour multiplied into the material's (a property block, without a new material).
  void SetColorOverride(Color c);
  void ClearColorOverride();
  const std::optional<Color>& colorOverride() const { return colorOverride_; }
  // Added to the view depth when sorting back to front (negative: drawn later, on top).
  float sortingOffset = 0;
  // Still renderers (the rack, the backdrop) are drawn into a cached layer that is redrawn
  // only when one of them changes; everything still is drawn behind everything moving.
  bool still = false;

  // Bumped when the override changes (the cached layer compares it).
  uint64_t version() const { return version_; }

 private:
  std::optional<Color> colorOverride_;
  uint64_t version_ = 1;
};

}  // namespace engine
