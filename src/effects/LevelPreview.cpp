/*
 * Puts one randomly drawn picture material on its renderer, building the static material list
 * first if it is still empty.
 */
#include "effects/LevelPreview.h"

#include "effects/DecorationRandom.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"

std::vector<std::shared_ptr<engine::Material>>& LevelPreview::SharedMaterials() {
  static std::vector<std::shared_ptr<engine::Material>> materials;
  return materials;
}

void LevelPreview::Start() {
  auto& materials = SharedMaterials();
  // Emptiness is the sole sign of an unbuilt list: if every thumbnail is null, the next preview
  // tries again with its own.
  if (materials.empty()) {
    for (const auto& picture : thumbnails) {
      if (!picture) continue;
      auto m = engine::Material::Create("LevelPreview", engine::Color::White());
      m->lit = false;  // the picture as it is, whatever the light
      m->texture = picture;
      materials.push_back(std::move(m));
    }
  }
  auto* r = gameObject().GetComponent<engine::MeshRenderer>();
  if (!r || materials.empty()) return;
  const DecorationRandom own;
  r->material = materials[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(materials.size())))];
}
