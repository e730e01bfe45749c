#include "content/scenes/MapDepth.h"

#include <memory>
#include <string>
#include <vector>

#include "content/art/Decorations.h"
#include "content/art/LevelThumbnails.h"
#include "effects/GenLevelPreview.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Lighting.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "persistence/LevelCatalogue.h"
#include "screens/ProgressionGUI.h"

using namespace engine;

namespace content {
namespace {

// World units per canvas unit at a distance from a camera with a 60 degree high view (the
// canvas is 1000 units high at any screen shape, as the view is).
float WorldPerCanvas(float distance) { return 2 * distance * 0.57735027f / 1000; }

// Where the column's cubes lie, up from its foot: from 5 to about 85.
constexpr float kColumnMiddle = 44;
// The generator's plane: its cubes lie 2 to 7 units in front of it.
constexpr float kColumnPlane = 12;

}  // namespace

const std::shared_ptr<Material>& MapDepth::TileMaterial(int index) {
  if (tileMaterials_.size() < backdrops.size()) tileMaterials_.resize(backdrops.size());
  auto& m = tileMaterials_[static_cast<size_t>(index)];
  if (!m) {
    auto& picture = backdrops[static_cast<size_t>(index)];
    if (!picture && makeBackdrop) picture = makeBackdrop(index);
    m = Material::Create("MapBackdrop" + std::to_string(index), Color::White());
    m->lit = false;
    m->texture = picture;
  }
  return m;
}

void MapDepth::LateUpdate() {
  ProgressionGUI* gui = map.Get();
  const Camera* cam = Camera::main();
  if (!gui || !cam) return;
  const float scroll = gui->touchScroller.scrollPos.y, maxY = gui->touchScroller.maxY;
  if (!placed_) {
    startUp_ = maxY - scroll;
    placed_ = true;
  } else if (scroll == shownScroll_) {
    return;  // nothing moved: the still backdrop stays as it was painted
  }
  shownScroll_ = scroll;
  const Vec3 eye = cam->transform().position();

  const auto visible = ProgressionGUI::VisibleBackdropTiles(scroll, maxY, static_cast<int>(backdrops.size()));
  const float k = WorldPerCanvas(kBackdropDistance);
  for (size_t n = 0; n < tiles.size(); ++n) {
    MeshRenderer* r = tiles[n].Get();
    if (!r) continue;
    GameObject& o = r->gameObject();
    if (n >= visible.size()) {
      if (o.activeSelf()) o.SetActive(false);
      continue;
    }
    const ProgressionGUI::BackdropTile& t = visible[n];
    r->material = TileMaterial(t.index);
    // The tile's canvas rectangle (-660, y, 1320, 1300), seen at the backdrop's distance.
    o.transform().SetLocalPosition(
        {eye.x, eye.y - (t.y + ProgressionGUI::kBackdropTileHeight / 2) * k, eye.z + kBackdropDistance});
    o.transform().SetLocalScale({ProgressionGUI::kBackdropTileWidth * k, ProgressionGUI::kBackdropTileHeight * k, 1});
    if (!o.activeSelf()) o.SetActive(true);
  }

  if (GameObject* c = column.Get()) {
    // Up the map is down the screen; the column starts with its middle in view.
    const float up = maxY - scroll - startUp_;
    c->transform().SetLocalPosition(
        {eye.x, eye.y - kColumnMiddle - up * WorldPerCanvas(kColumnDistance) * kColumnRate, eye.z + kColumnPlane});
  }
}

MapDepth& AddMapDepth(Scene& s, ProgressionGUI& map) {
  GameObject& root = s.CreateGameObject("MapDepth");
  auto& depth = root.AddComponent<MapDepth>();
  depth.map = Ref<ProgressionGUI>(&map);
  // The backdrop moves from the GUI to the far layer.
  depth.backdrops = std::move(map.backdrops);
  depth.makeBackdrop = map.makeBackdrop;
  map.backdrops.clear();
  map.makeBackdrop = nullptr;
  for (size_t n = 0; n < depth.tiles.size(); ++n) {
    GameObject& tile = s.CreateGameObject("MapBackdropTile" + std::to_string(n), &root.transform());
    auto& mr = tile.AddComponent<MeshRenderer>();
    mr.mesh = Mesh::Quad();
    mr.still = true;  // painted into the cached layer; again only when the map scrolls
    depth.tiles[n] = Ref<MeshRenderer>(&mr);
    tile.SetActive(false);
  }

  // The light of the previews' cubes.
  GameObject& light = s.CreateGameObject("Light");
  light.transform().SetLocalRotation(Quat::LookRotation({0.35f, -0.5f, 0.8f}));
  light.AddComponent<DirectionalLight>().intensity = 0.85f;
  RenderSettings::SetAmbientLight(Color(0.42f, 0.42f, 0.5f));

  // The column of previews: pictures of the catalogue's levels, each made when first shown.
  std::vector<std::shared_ptr<Texture>> pictures;
  if (const LevelCatalogue* catalogue = LevelCatalogue::Shared())
    for (const LevelDescription& level : catalogue->levels)
      if (!level.layout.empty()) pictures.push_back(LevelThumbnails::Later(level, catalogue->layoutFolder));
  GameObject& column = s.CreateGameObject("LevelPreviews", &root.transform());
  column.AddComponent<GenLevelPreview>().previewCube = Decorations::PreviewCube(std::move(pictures));
  depth.column = Ref<GameObject>(&column);
  return depth;
}

}  // namespace content
