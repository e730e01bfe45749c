#pragma once
// The level map's depth: its backdrop of the solar system drawn far behind the map as a 3D
// layer (the same tiles, at the same places as the map's GUI would draw them), and in front
// of it a loose column of level previews, cubes showing pictures of levels, that drift past
// a little faster than the map as it scrolls.
#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Texture.h"

class ProgressionGUI;
class GenLevelPreview;

namespace engine {
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace content {

class MapDepth final : public engine::Component {
 public:
  // Distance from the camera to the backdrop's plane, and to the middle of the column.
  static constexpr float kBackdropDistance = 40;
  static constexpr float kColumnDistance = 7.5f;
  // The column drifts this much faster than the map (it lies in front of it).
  static constexpr float kColumnRate = 1.4f;

  engine::Ref<ProgressionGUI> map;
  // The map's backdrop tiles, bottom first; an empty entry is asked of makeBackdrop.
  std::vector<std::shared_ptr<engine::Texture>> backdrops;
  std::shared_ptr<engine::Texture> (*makeBackdrop)(int index) = nullptr;
  std::array<engine::Ref<engine::MeshRenderer>, 3> tiles;  // up to three in view at once
  engine::Ref<engine::GameObject> column;                  // the previews' generator

  void LateUpdate() override;

 private:
  const std::shared_ptr<engine::Material>& TileMaterial(int index);
  std::vector<std::shared_ptr<engine::Material>> tileMaterials_;
  float startUp_ = 0;  // how far up the map it opened (canvas units)
  float shownScroll_ = -1;
  bool placed_ = false;
};

// Gives the map scene its far backdrop and its column of level previews (the map scene's
// one entry point); the map's GUI then draws no backdrop of its own.
MapDepth& AddMapDepth(engine::Scene& s, ProgressionGUI& map);

}  // namespace content
