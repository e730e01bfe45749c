#pragma once
// A level preview: shows the picture of a random level on its object. The first preview
// makes one unlit material per level picture; every later one picks from the same list,
// for as long as the program runs.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Texture.h"

class LevelPreview : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Texture>> thumbnails;

  // The shared materials, one per picture of the first preview; empty until then.
  static const std::vector<std::shared_ptr<engine::Material>>& Materials() { return SharedMaterials(); }
  // Forgets the shared materials (tests only: the game keeps them for the whole run).
  static void ForgetMaterialsForTests() { SharedMaterials().clear(); }

  void Start() override;

 private:
  static std::vector<std::shared_ptr<engine::Material>>& SharedMaterials();
};
