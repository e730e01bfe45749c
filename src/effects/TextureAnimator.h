#pragma once
// The rainbow of shield blocks: every frame the shared shield material takes the next
// colour of a red-yellow-green-cyan-blue-magenta cycle, one full rainbow every 2 seconds.
#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"

class TextureAnimator : public engine::Component {
 public:
  std::shared_ptr<engine::Material> shieldBlockMaterial;

  // The colour `cycle` turns into the rainbow (one turn per unit), blended between the six
  // standard colours.
  static engine::Color GetCycleColor(float cycle);

  void Update() override;
};
