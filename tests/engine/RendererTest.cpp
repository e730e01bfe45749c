#include "engine/Renderer.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {
namespace {

float TriangleArea(const DrawList& d, size_t first) {
  const auto& v = d.vertices();
  const auto& i = d.indices();
  Vec2 a = v[i[first]].pos, b = v[i[first + 1]].pos, c = v[i[first + 2]].pos;
  return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
}

class RendererTest : public testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    GameObject& c = scene.CreateGameObject("camera");
    c.transform().SetLocalPosition({0, 0, -10});
    camera = &c.AddComponent<Camera>();
  }
  MeshRenderer& Add(const std::string& name, Vec3 pos, std::shared_ptr<Material> mat, bool still = false,
                    std::shared_ptr<Mesh> mesh = Mesh::Box()) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().SetLocalPosition(pos);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.material = std::move(mat);
    r.still = still;
    return r;
  }
  size_t Triangles(const DrawList& d) const { return d.indices().size() / 3; }
  Scene scene;
  Camera* camera = nullptr;
  Renderer renderer;
  std::shared_ptr<Material> red = Material::Create("red", Color(1, 0, 0));
};

TEST_F(RendererTest, BackFacesAreDroppedAndTheNearFaceIsKept) {
  Add("box", {0, 0, 0}, red);
  renderer.Build(scene);
  // Seen straight on, only the front face of the box shows.
  ASSERT_EQ(Triangles(renderer.dynamic()), 2u);
  // The kept face is the near one (z = -0.5, 9.5 from the camera), not the far one.
  const float focal = 360 / std::tan(30 * kDeg2Rad);
  const float side = focal / 9.5f;
  float area = TriangleArea(renderer.dynamic(), 0) + TriangleArea(renderer.dynamic(), 3);
  EXPECT_NEAR(area, side * side, side * side * 0.01f);

  // From the upper left, three faces show.
  camera->transform().SetLocalPosition({-6, 6, -10});
  camera->transform().SetLocalRotation(Quat::LookRotation(Vec3{6, -6, 10}));
  renderer.Build(scene);
  EXPECT_EQ(Triangles(renderer.dynamic()), 6u);

  red->backFaceCulling = false;
  renderer.Build(scene);
  EXPECT_EQ(Triangles(renderer.dynamic()), 12u);
  red->backFaceCulling = true;
}

TEST_F(RendererTest, QuadAndDiscFaceTheCameraAndNotItsBack) {
  Add("quad", {0, 0, 0}, red, false, Mesh::Quad());
  Add("disc", {2, 0, 0}, red, false, Mesh::Disc(12));
  renderer.Build(scene);
  EXPECT_EQ(Triangles(renderer.dynamic()), 2u + 12u);
  camera->transform().SetLocalPosition({0, 0, 10});
  camera->transform().SetLocalEulerAngles({0, 180, 0});
  renderer.Build(scene);
  EXPECT_EQ(Triangles(renderer.dynamic()), 0u) << "seen from behind";
}

TEST_F(RendererTest, StillLayerIsRebuiltOnlyWhenAStillRendererChanges) {
  MeshRenderer& block = Add("block", {0, 0, 0}, red, true);
  MeshRenderer& ball = Add("ball", {3, 0, 0}, red, false, Mesh::Sphere());
  renderer.Build(scene);
  EXPECT_EQ(renderer.stillRebuilds(), 1u);
  EXPECT_EQ(Triangles(renderer.still()), 2u);
  EXPECT_GT(Triangles(renderer.dynamic()), 0u);
  EXPECT_EQ(renderer.drawnObjects(), 2u);

  ball.transform().Translate({0.5f, 0, 0});
  renderer.Build(scene);
  renderer.Build(scene);
  EXPECT_EQ(renderer.stillRebuilds(), 1u) << "a moving ball leaves the still layer alone";

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"moved", [&] { block.transform().Translate({0.1f, 0, 0}); }},
      {"colour override", [&] { block.SetColorOverride(Color(0, 1, 0)); }},
      {"material changed", [&] { red->color = Color(1, 1, 0); red->Changed(); }},
      {"hidden", [&] { block.SetEnabled(false); }},
      {"shown", [&] { block.SetEnabled(true); }},
      {"camera moved", [&] { camera->transform().Translate({0, 0, -1}); }},
      {"screen resized", [&] { Screen::SetSize(800, 600); }},
      {"new still block", [&] { Add("block2", {2, 2, 0}, red, true); }},
  };
  uint64_t rebuilds = renderer.stillRebuilds();
  for (const Change& c : changes) {
    c.apply();
    renderer.Build(scene);
    EXPECT_EQ(renderer.stillRebuilds(), rebuilds + 1) << c.what;
    rebuilds = renderer.stillRebuilds();
    renderer.Build(scene);
    EXPECT_EQ(renderer.stillRebuilds(), rebuilds) << c.what << ", then nothing";
  }
  scene.Destroy(block.gameObject());
  scene.EndOfFrame();
  renderer.Build(scene);
  EXPECT_EQ(renderer.stillRebuilds(), rebuilds + 1) << "destroyed";
  EXPECT_FALSE(renderer.still().empty()) << "block2 is still drawn";
  EXPECT_EQ(renderer.drawnObjects(), 2u);
}

TEST_F(RendererTest, StillLayerComesBackAfterTheCameraWasOffForAFrame) {
  Add("block", {0, 0, 0}, red, true);
  renderer.Build(scene);
  ASSERT_EQ(Triangles(renderer.still()), 2u);
  camera->SetEnabled(false);
  renderer.Build(scene);
  EXPECT_TRUE(renderer.still().empty());
  camera->SetEnabled(true);
  renderer.Build(scene);
  EXPECT_EQ(Triangles(renderer.still()), 2u) << "the rack must be drawn again";
}

TEST_F(RendererTest, BatchesPerTextureAndBlendAndSortsFarToNear) {
  auto blue = Material::Create("blue", Color(0, 0, 1));
  auto glow = Material::Create("glow", Color(1, 1, 1), BlendMode::Additive);
  // Three opaque boxes with two materials but one texture (none) and one blend: one command.
  Add("near", {-2, 0, -2}, red);
  Add("far", {0, 0, 5}, blue);
  Add("mid", {2, 0, 0}, red);
  renderer.Build(scene);
  ASSERT_EQ(renderer.dynamic().commands().size(), 1u);
  EXPECT_EQ(renderer.drawnObjects(), 3u);
  // Far to near: the first triangles drawn are the far box (blue), the last the near one.
  const auto& d = renderer.dynamic();
  Rgba8 first = d.vertices()[d.indices().front()].color;
  Rgba8 last = d.vertices()[d.indices().back()].color;
  EXPECT_GT(first.b, first.r) << "far blue box first";
  EXPECT_GT(last.r, last.b) << "near red box last";
  float firstX = d.vertices()[d.indices().front()].pos.x;
  float lastX = d.vertices()[d.indices().back()].pos.x;
  EXPECT_LT(lastX, firstX) << "the near box is the one on the left";

  // An additive object between them splits the batch.
  Add("glow", {0, 0, 2}, glow);
  renderer.Build(scene);
  EXPECT_EQ(renderer.dynamic().commands().size(), 3u);
  EXPECT_EQ(renderer.dynamic().commands()[1].blend, BlendMode::Additive);
}

TEST_F(RendererTest, StillLayerFollowsTheLight) {
  Add("block", {0, 0, 0}, red, true);
  GameObject& sun = scene.CreateGameObject("sun");
  DirectionalLight& light = sun.AddComponent<DirectionalLight>();
  sun.transform().SetLocalEulerAngles({30, 20, 0});
  renderer.Build(scene);
  uint64_t rebuilds = renderer.stillRebuilds();
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      // Swung from in front to behind: the same x and y of its direction, the other z.
      {"light swung round", [&] { sun.transform().SetLocalEulerAngles({30, 160, 0}); }},
      {"light colour", [&] { light.color = Color(1, 0.5f, 0.2f); }},
      {"light intensity", [&] { light.intensity = 0.5f; }},
      {"ambient", [&] { RenderSettings::SetAmbientLight(Color(0.1f, 0.1f, 0.3f)); }},
  };
  const Color ambient = RenderSettings::ambientLight();
  for (const Change& c : changes) {
    c.apply();
    renderer.Build(scene);
    EXPECT_EQ(renderer.stillRebuilds(), rebuilds + 1) << c.what;
    rebuilds = renderer.stillRebuilds();
  }
  RenderSettings::SetAmbientLight(ambient);
}

TEST_F(RendererTest, NoCameraDrawsNothing) {
  Add("box", {0, 0, 0}, red);
  camera->SetEnabled(false);
  renderer.Build(scene);
  EXPECT_TRUE(renderer.dynamic().empty());
  EXPECT_EQ(renderer.drawnObjects(), 0u);
}

}  // namespace
}  // namespace engine
