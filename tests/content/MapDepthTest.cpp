// The level map's depth: the backdrop far behind, where the map's GUI would have drawn it,
// and the column of level previews floating in front of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/art/LevelThumbnails.h"
#include "content/art/ScreenArt.h"
#include "content/scenes/MapDepth.h"
#include "effects/GenLevelPreview.h"
#include "effects/LevelPreview.h"
#include "effects/PreviewCube.h"
#include "engine/Camera.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Screen.h"
#include "persistence/LevelCatalogue.h"
#include "screens/ProgressionGUI.h"
#include "support/ScreenHarness.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A world point as the canvas (1000 units high, centred) sees it.
Vec2 ToCanvas(Vec3 world) {
  const Vec3 px = engine::Camera::main()->WorldToScreenPoint(world);
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const float s = h * 0.001f;
  return {(px.x - w / 2) / s, (h / 2 - px.y) / s};
}

struct Map {
  testing_support::ScreenHarness h{"Progression"};
  ProgressionGUI& gui = *h.scene().FindObjectOfType<ProgressionGUI>();
  content::MapDepth& depth = *h.scene().FindObjectOfType<content::MapDepth>();
  Map() { h.Step(2); }
  // Scrolls as far as the map allows (the furthest unlocked level limits it: lifted here).
  void ScrollTo(float y) {
    gui.touchScroller.minY = 0;
    gui.touchScroller.scrollPos.y = y;
    gui.touchScroller.Stop();
    h.Step();
  }
};

// At the bottom, the middle and the top of the map, the far tiles are the map's own tiles
// at exactly the canvas places the map's GUI would have drawn them, and the GUI draws none.
TEST(MapDepth, TheFarBackdropLiesWhereTheMapWouldDrawItsTiles) {
  Map m;
  EXPECT_TRUE(m.gui.backdrops.empty() && !m.gui.makeBackdrop) << "the GUI would cover the previews";
  const float maxY = m.gui.touchScroller.maxY;
  for (float scroll : {maxY - 800, 11111.0f, 650.0f, 0.0f}) {
    SCOPED_TRACE(scroll);
    m.ScrollTo(scroll);
    ASSERT_FLOAT_EQ(m.gui.touchScroller.scrollPos.y, scroll);
    const auto expected =
        ProgressionGUI::VisibleBackdropTiles(scroll, maxY, static_cast<int>(m.depth.backdrops.size()));
    ASSERT_FALSE(expected.empty());
    size_t shown = 0;
    for (const auto& ref : m.depth.tiles) {
      const engine::MeshRenderer* r = ref.Get();
      ASSERT_TRUE(r);
      if (!r->gameObject().activeInHierarchy()) continue;
      ASSERT_LT(shown, expected.size());
      const auto& t = expected[shown++];
      ASSERT_TRUE(r->material);
      EXPECT_EQ(r->material->texture, m.depth.backdrops[static_cast<size_t>(t.index)]);
      const engine::Transform& tr = r->gameObject().transform();
      const Vec2 topLeft = ToCanvas(tr.TransformPoint({-0.5f, 0.5f, 0}));
      const Vec2 bottomRight = ToCanvas(tr.TransformPoint({0.5f, -0.5f, 0}));
      EXPECT_NEAR(topLeft.x, -660, 0.5f);
      EXPECT_NEAR(topLeft.y, t.y, 0.5f);
      EXPECT_NEAR(bottomRight.x, 660, 0.5f);
      EXPECT_NEAR(bottomRight.y, t.y + ProgressionGUI::kBackdropTileHeight, 0.5f);
    }
    EXPECT_EQ(shown, expected.size());
  }
}

// Twenty cubes climb a loose column, each showing the picture of a real level on its face,
// and the column drifts past faster than the map when it scrolls (it lies in front).
TEST(MapDepth, LevelPreviewCubesShowLevelPicturesAndDriftPastInFrontOfTheMap) {
  LevelPreview::ForgetMaterialsForTests();
  Map m;
  const LevelCatalogue* catalogue = LevelCatalogue::Shared();
  ASSERT_TRUE(catalogue);
  auto cubes = m.h.scene().FindObjectsOfType<PreviewCube>();
  ASSERT_EQ(cubes.size(), static_cast<size_t>(GenLevelPreview::kCubes));
  ASSERT_EQ(LevelPreview::Materials().size(), catalogue->levels.size()) << "one material per level picture";
  std::vector<float> heights;
  std::set<const engine::Material*> bodies, pictures;
  for (PreviewCube* c : cubes) {
    const auto* body = c->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(body && body->material);
    EXPECT_NE(std::find(c->materials.begin(), c->materials.end(), body->material), c->materials.end());
    bodies.insert(body->material.get());
    LevelPreview* face = c->gameObject().GetComponentInChildren<LevelPreview>();
    ASSERT_TRUE(face);
    const auto* fr = face->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(fr && fr->material);
    const auto& all = LevelPreview::Materials();
    EXPECT_NE(std::find(all.begin(), all.end(), fr->material), all.end());
    pictures.insert(fr->material.get());
    heights.push_back(c->gameObject().transform().localPosition().y);
    const Vec3 local = c->gameObject().transform().localPosition();
    EXPECT_GE(local.x, -4.0f);
    EXPECT_LE(local.x, 4.0f);
    EXPECT_GE(local.z, -7.0f);
    EXPECT_LE(local.z, -2.0f);
  }
  // Picked at random: twenty cubes of one colour, or showing one level, would be no pick.
  EXPECT_GE(bodies.size(), 3u);
  EXPECT_GE(pictures.size(), 10u);
  std::sort(heights.begin(), heights.end());
  EXPECT_NEAR(heights.front(), 5, 1e-4);
  for (size_t i = 1; i < heights.size(); ++i) {
    EXPECT_GE(heights[i] - heights[i - 1], 3.2f - 1e-4f);
    EXPECT_LE(heights[i] - heights[i - 1], 5.0f + 1e-4f);
  }

  // A picture is the level's own: the same pixels as that level's thumbnail.
  const auto& picture = LevelPreview::Materials()[3]->texture;
  ASSERT_TRUE(picture);
  const LevelDescription& level = catalogue->levels[3];
  const auto layout = engine::DataFolder::ReadFileAt(catalogue->layoutFolder + "/" + level.layout);
  ASSERT_TRUE(layout);
  const auto expected = content::LevelThumbnails::Render(level, *layout);
  ASSERT_EQ(picture->width(), expected->width());
  EXPECT_TRUE(picture->pixels() == expected->pixels());

  // Scrolling the map up by 1000 canvas units moves every cube further down the screen.
  m.ScrollTo(m.gui.touchScroller.maxY - 3000);
  std::vector<Vec2> before;
  for (PreviewCube* c : cubes) before.push_back(ToCanvas(c->gameObject().transform().position()));
  m.ScrollTo(m.gui.touchScroller.maxY - 4000);
  for (size_t i = 0; i < cubes.size(); ++i) {
    const Vec2 after = ToCanvas(cubes[i]->gameObject().transform().position());
    EXPECT_GT(after.y - before[i].y, 1000.0f) << "faster than the map: in front of it";
    EXPECT_NEAR(after.x, before[i].x, 1.0f);
  }
}

}  // namespace

namespace {

// Mean difference (0..255 a channel) between row `a` of one picture and row `b` of another.
float RowDifference(const engine::Texture& p, int a, const engine::Texture& q, int b) {
  double sum = 0;
  for (int x = 0; x < p.width(); ++x) {
    const engine::Rgba8 c = p.GetPixel(x, a), d = q.GetPixel(x, b);
    sum += std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b);
  }
  return static_cast<float>(sum / (3.0 * p.width()));
}

// Tiles lie one above the other up the map: where two meet, the sky and its clouds go on as
// they do from one row to the next inside a tile, with no line across the map.
TEST(MapDepth, BackdropTilesJoinWithoutASeam) {
  for (int i : {0, 4, 9, 14}) {
    SCOPED_TRACE(i);
    const auto lower = content::ScreenArt::MapBackdrop(i), upper = content::ScreenArt::MapBackdrop(i + 1);
    const int h = lower->height();
    const float join = RowDifference(*lower, 0, *upper, h - 1);
    const float inside = RowDifference(*lower, 1, *lower, 0);
    EXPECT_LT(join, 2 * inside + 1.5f) << "join " << join << ", within a tile " << inside;
  }
}

}  // namespace
