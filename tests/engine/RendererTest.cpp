/*
 * Builds small scenes and inspects the triangles, colours and batches the renderer puts in its two
 * draw lists, one for still objects and one for the rest. A fixture supplies the scene, a camera
 * and one renderer that lives through a whole test, so what it keeps between Build calls is tested
 * too. Where kept results could go stale, a change is applied, Build is called again, and the
 * outcome is compared with a rebuild counter or with a renderer that has no history. Screen size
 * and ambient light are shared by the whole process, so the fixture sets the first and the tests
 * put back the second.
 */
#include "engine/Renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/Camera.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {
namespace {

// Half the cross product of two edges, made positive so that the winding does not matter. The
// argument is a position in the index list, not a triangle number: the second triangle starts at
// 3.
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
  // The scene owns the object, so the reference returned is good until a Destroy has been carried
  // out at the end of a frame. Mesh and material are shared, so a test can keep its own pointer
  // and change them later.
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
  // About 65.6 pixels. The far face, 10.5 away, would be 59.4 wide and cover some 18 percent less,
  // well outside the 1 percent allowed below.
  const float side = focal / 9.5f;
  float area = TriangleArea(renderer.dynamic(), 0) + TriangleArea(renderer.dynamic(), 3);
  EXPECT_NEAR(area, side * side, side * side * 0.01f);

  // From the upper left, three faces show.
  camera->transform().SetLocalPosition({-6, 6, -10});
  camera->transform().SetLocalRotation(Quat::LookRotation(Vec3{6, -6, 10}));
  renderer.Build(scene);
  // Three faces of two triangles each; with culling off, the whole box gives 12.
  EXPECT_EQ(Triangles(renderer.dynamic()), 6u);

  red->backFaceCulling = false;
  renderer.Build(scene);
  EXPECT_EQ(Triangles(renderer.dynamic()), 12u);
  red->backFaceCulling = true;
}

// These meshes are flat and have a front side only. The camera first sees 2 quad and 12 disc
// triangles, then moves to z = 10 and turns half round, so both are still in view but from behind
// and must vanish.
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
  // The block is seen straight on, so it adds just its front face. The ball goes to the other
  // list, while drawnObjects counts both.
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
  // The steps run in order and build on each other: "shown" undoes "hidden", and the small screen
  // stays for the later ones. The next test's SetUp sets the size back.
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
    // Each change must cost exactly one rebuild, and a second Build with nothing changed must cost
    // none. The first check catches a stale layer, the second a layer that is redone every frame.
    c.apply();
    renderer.Build(scene);
    EXPECT_EQ(renderer.stillRebuilds(), rebuilds + 1) << c.what;
    rebuilds = renderer.stillRebuilds();
    renderer.Build(scene);
    EXPECT_EQ(renderer.stillRebuilds(), rebuilds) << c.what << ", then nothing";
  }
  // Destroy only marks the object. It leaves the scene in EndOfFrame, so that has to come before
  // the Build that is expected to notice. The ball and block2 remain, hence two drawn objects.
  scene.Destroy(block.gameObject());
  scene.EndOfFrame();
  renderer.Build(scene);
  EXPECT_EQ(renderer.stillRebuilds(), rebuilds + 1) << "destroyed";
  EXPECT_FALSE(renderer.still().empty()) << "block2 is still drawn";
  EXPECT_EQ(renderer.drawnObjects(), 2u);
}

// Positions, texture coordinates and colours are compared exactly, not within a tolerance: a kept
// result must be the same value a new calculation gives. The size checks stop the helper before it
// could index past the shorter list, but they end this helper only, and the calling test goes on.
void ExpectSameList(const DrawList& a, const DrawList& b) {
  ASSERT_EQ(a.vertices().size(), b.vertices().size());
  for (size_t i = 0; i < a.vertices().size(); ++i) {
    const DrawVertex &u = a.vertices()[i], &v = b.vertices()[i];
    EXPECT_TRUE(u.pos == v.pos && u.uv == v.uv && u.color == v.color) << "vertex " << i;
  }
  EXPECT_EQ(a.indices(), b.indices());
  ASSERT_EQ(a.commands().size(), b.commands().size());
  for (size_t i = 0; i < a.commands().size(); ++i) {
    const DrawCommand &c = a.commands()[i], &d = b.commands()[i];
    EXPECT_TRUE(c.texture == d.texture && c.blend == d.blend && c.firstIndex == d.firstIndex &&
                c.indexCount == d.indexCount)
        << "command " << i;
  }
}

// Here one renderer out of several changes at a time, so a layer that reuses the untouched parts
// must still put vertices, indices and commands where a full build puts them. The mix of an
// additive and a plain material makes the command boundaries part of the check.
TEST_F(RendererTest, StillLayerRedrawnAfterOneChangeIsTheSameAsAFreshOne) {
  auto blue = Material::Create("blue", Color(0, 0, 1), BlendMode::Additive);
  MeshRenderer& a = Add("a", {-2, 0, 0}, red, true);
  MeshRenderer& b = Add("b", {0, 0, 0}, blue, true, Mesh::Sphere(6, 8));
  Add("c", {2, 0, 0}, red, true);
  // It stands at z = -20 with the camera at -10, so it starts with nothing in the list. Moving it
  // into view later makes a part grow from empty, which shifts what comes after it.
  MeshRenderer& hidden = Add("behind", {0, 0, -20}, red, true);  // behind the camera: no triangles
  Add("ball", {0, 1, 0}, red, false, Mesh::Sphere());
  renderer.Build(scene);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The order matters: "a" is used by the first step and is gone after "destroyed", so no later
  // step may touch it. Swapping b's material is done by plain assignment, with no call that tells
  // the renderer.
  const Change changes[] = {
      {"colour override", [&] { a.SetColorOverride(Color(0, 1, 0)); }},
      {"moved", [&] { b.transform().Translate({0.3f, 0.2f, 0}); }},
      {"moved in front", [&] { hidden.transform().SetLocalPosition({0, -2, 0}); }},
      {"material changed", [&] { blue->color = Color(1, 0, 1); blue->Changed(); }},
      {"material swapped", [&] { b.material = red; }},
      {"new still block", [&] { Add("d", {0, 2, 0}, blue, true); }},
      {"destroyed", [&] { scene.Destroy(a.gameObject()); scene.EndOfFrame(); }},
      {"camera moved", [&] { camera->transform().Translate({0.5f, 0, -1}); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const uint64_t rebuilds = renderer.stillRebuilds();
    c.apply();
    renderer.Build(scene);
    EXPECT_EQ(renderer.stillRebuilds(), rebuilds + 1);
    // A new renderer for every step has nothing kept, so its still layer serves as the reference.
    Renderer fresh;
    fresh.Build(scene);
    ExpectSameList(renderer.still(), fresh.still());
  }
}

// When the camera returns, the block, the light and the view are what they were at the last drawn
// frame. A renderer that compared just those would see no change and leave the layer empty, so the
// emptying itself has to be remembered.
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
  // Distances from the camera are 8 for near, 15 for far and 10 for mid. They are added in the
  // order near, far, mid, so drawing in creation order would not pass.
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
  // The near box is centred at about 640 - 2 * 623.5 / 8 = 484 pixels and the far one at 640, so
  // position confirms what the colours say.
  float firstX = d.vertices()[d.indices().front()].pos.x;
  float lastX = d.vertices()[d.indices().back()].pos.x;
  EXPECT_LT(lastX, firstX) << "the near box is the one on the left";

  // An additive object between them splits the batch.
  Add("glow", {0, 0, 2}, glow);
  // The glow is 12 away, between far at 15 and mid at 10. Keeping the order far to near gives the
  // commands far, glow, then mid with near: three, with the additive one in the middle. Merging
  // the opaque boxes across it would break the blending order.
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
  // None of these steps tells the renderer anything, so it has to notice the new values itself.
  // The first step would slip past a comparison that looked at two parts of the direction only.
  const Change changes[] = {
      // Swung from in front to behind: the same x and y of its direction, the other z.
      {"light swung round", [&] { sun.transform().SetLocalEulerAngles({30, 160, 0}); }},
      {"light colour", [&] { light.color = Color(1, 0.5f, 0.2f); }},
      {"light intensity", [&] { light.intensity = 0.5f; }},
      {"ambient", [&] { RenderSettings::SetAmbientLight(Color(0.1f, 0.1f, 0.3f)); }},
  };
  // Ambient light is global and outlives the fixture's scene, so it is kept here and put back
  // after the loop. Otherwise later tests would be lit differently.
  const Color ambient = RenderSettings::ambientLight();
  for (const Change& c : changes) {
    c.apply();
    renderer.Build(scene);
    EXPECT_EQ(renderer.stillRebuilds(), rebuilds + 1) << c.what;
    rebuilds = renderer.stillRebuilds();
  }
  RenderSettings::SetAmbientLight(ambient);
}

TEST_F(RendererTest, ShadingFollowsTheWorldNormalWhateverTheScaleAndTurn) {
  // Boxes side by side under a slanting light. A face's colour depends only on which way
  // it faces in the world: scaling a box (evenly or not) or turning it a quarter turn leaves
  // the face towards the camera as it was, an eighth of a turn shades it differently.
  GameObject& sun = scene.CreateGameObject("sun");
  sun.AddComponent<DirectionalLight>();
  sun.transform().SetLocalEulerAngles({30, 20, 0});
  struct Case {
    const char* what;
    Vec3 scale, euler;
    bool likePlain;
  };
  // The first case is the reference the others are compared with, so "plain" has to stay first. In
  // the quarter turn a different face of the mesh looks at the camera, yet its world normal is the
  // same.
  const Case cases[] = {
      {"plain", {1, 1, 1}, {0, 0, 0}, true},
      {"scaled evenly", {1.6f, 1.6f, 1.6f}, {0, 0, 0}, true},
      {"scaled unevenly", {0.6f, 1.4f, 0.5f}, {0, 0, 0}, true},
      {"quarter turn, scaled evenly", {1.2f, 1.2f, 1.2f}, {0, 90, 0}, true},
      {"eighth of a turn", {1, 1, 1}, {0, 45, 0}, false},
  };
  const float spacing = 3.0f;
  std::vector<MeshRenderer*> boxes;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The five boxes stand at x = -6, -3, 0, 3 and 6, so the one with index 2 is in the middle of
    // the screen.
    MeshRenderer& r = Add(cases[i].what, {(static_cast<float>(i) - 2) * spacing, 0, 0}, red);
    r.transform().SetLocalScale(cases[i].scale);
    r.transform().SetLocalEulerAngles(cases[i].euler);
    boxes.push_back(&r);
  }
  renderer.Build(scene);
  // Each triangle belongs to the box whose slot its centre falls in; the largest one of a
  // box is on the face towards the camera (the others show a side askew).
  const auto& d = renderer.dynamic();
  std::vector<float> largest(std::size(cases), 0);
  std::vector<Rgba8> facing(std::size(cases));
  // Width of one slot in pixels at distance 10: 62.35 per unit times 3, about 187.
  const float slot = 360 / std::tan(30 * kDeg2Rad) / 10 * spacing;
  for (size_t t = 0; t < d.indices().size(); t += 3) {
    float cx = 0;
    for (int k = 0; k < 3; ++k) cx += d.vertices()[d.indices()[t + k]].pos.x / 3;
    // Turns a triangle's centre back into a case number. A centre at 460 gives (460 - 640) / 187 =
    // -0.96, rounded to -1, plus 2 is case 1. The range checks below must come before the number
    // is used as an index.
    const int i = static_cast<int>(std::lround((cx - 640) / slot)) + 2;
    ASSERT_GE(i, 0);
    ASSERT_LT(i, static_cast<int>(std::size(cases)));
    const float area = TriangleArea(d, t);
    if (area > largest[static_cast<size_t>(i)]) {
      largest[static_cast<size_t>(i)] = area;
      facing[static_cast<size_t>(i)] = d.vertices()[d.indices()[t]].color;
    }
  }
  // A largest area of zero means no triangle was found for the box. Its colour would then be the
  // default one and the comparison would say nothing.
  ASSERT_GT(largest[0], 0);
  for (size_t i = 1; i < std::size(cases); ++i) {
    ASSERT_GT(largest[i], 0) << cases[i].what;
    if (cases[i].likePlain) EXPECT_EQ(facing[i], facing[0]) << cases[i].what;
    else EXPECT_NE(facing[i], facing[0]) << cases[i].what;
  }
}

TEST_F(RendererTest, SmallOnScreenAMeshIsDrawnAsItsPlainerStandIns) {
  // A sphere 0.5 across, 10 from the camera: its outline's radius is 31 pixels at scale 1.
  auto fine = Mesh::Sphere(12, 18);
  auto box = Mesh::Box();
  box->coarser = Mesh::Disc(12);
  box->coarserBelowPixels = 5;
  fine->coarser = box;
  fine->coarserBelowPixels = 12;
  MeshRenderer& r = Add("ball", {0, 0, 0}, red, false, fine);
  // The outline's radius is about 31 pixels at scale 1, 9.4 at 0.3 and 1.6 at 0.05. So the first
  // stays the sphere, the second falls below 12 but not below 5, and the third goes through both
  // steps. A triangle count of 0 means no exact number is expected, just more than 150.
  const struct {
    float scale;
    const Mesh* drawn;
    size_t triangles;  // the front faces of the mesh drawn
  } cases[] = {{1.0f, fine.get(), 0}, {0.3f, box.get(), 2}, {0.05f, box->coarser.get(), 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    r.transform().SetLocalScale(Vec3::One() * c.scale);
    renderer.Build(scene);
    EXPECT_EQ(&renderer.MeshForSize(r), c.drawn);
    if (c.triangles) EXPECT_EQ(Triangles(renderer.dynamic()), c.triangles);
    else EXPECT_GT(Triangles(renderer.dynamic()), 150u);
  }
  // The same ball on a screen twice as tall is twice as big: the round one again.
  r.transform().SetLocalScale(Vec3::One() * 0.3f);
  // The radius doubles from 9.4 to about 18.7 pixels, which is above 12 again. The choice must
  // therefore follow the screen's height and not the scale or distance alone.
  Screen::SetSize(2560, 1440);
  renderer.Build(scene);
  EXPECT_EQ(&renderer.MeshForSize(r), fine.get());
  Screen::SetSize(1280, 720);
}

// A face of less than a thousandth of a pixel (a sphere's pole): whether one is drawn
// shows nowhere.
bool Unseen(const std::array<Vec2, 3>& f) {
  // The cross product is twice the area, so 2e-3 here is a thousandth of a square pixel.
  return std::fabs((f[1].x - f[0].x) * (f[2].y - f[0].y) - (f[1].y - f[0].y) * (f[2].x - f[0].x)) < 2e-3f;
}

// The faces a mesh shows, found the slow way: every corner projected through the camera,
// a face kept when all three are in front of it and it turns counter-clockwise on screen.
std::vector<std::array<Vec2, 3>> FacesTurningOnScreen(const Mesh& mesh, const Mat4& world, const Camera& cam) {
  // Read from the right: a corner goes from the mesh to the world, then to the camera, then to the
  // clip space.
  const Mat4 mvp = cam.ProjectionMatrix() * cam.ViewMatrix() * world;
  std::vector<std::array<Vec2, 3>> out;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    std::array<Vec2, 3> f;
    bool front = true;
    for (int k = 0; k < 3; ++k) {
      const Vec3 p = mesh.positions[mesh.indices[t + k]];
      const float* m = mvp.m;
      // The matrix is stored column by column, so a row is picked with steps of 4. The row for z
      // is left out because depth plays no part in the winding.
      const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
      const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
      const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
      front = front && w > 1e-4f;
      // Maps -1..1 to the fixture's 1280 by 720 pixels, with y pointing down: x / w = 0 lands on
      // 640 and y / w = 1 on 0. Another screen size would need other numbers.
      f[k] = {(x / w + 1) * 640, (1 - y / w) * 360};
    }
    const float area = (f[1].x - f[0].x) * (f[2].y - f[0].y) - (f[1].y - f[0].y) * (f[2].x - f[0].x);
    // With y pointing down, counter-clockwise gives a negative value. Corners (0,0), (0,10),
    // (10,0) run down the left side and back up to the right, and give 0 * 0 - 10 * 10 = -100.
    if (front && area < 0 && !Unseen(f)) out.push_back(f);
  }
  return out;
}

TEST_F(RendererTest, TheFacesDrawnAreThoseTurningCounterClockwiseOnScreen) {
  // Culling by which side of a face's plane the eye is must keep exactly the faces the
  // screen shows turning counter-clockwise: turned, scaled unevenly, mirrored, seen from
  // aside, and (drawn the long way) reaching behind the camera.
  struct Case {
    const char* what;
    std::shared_ptr<Mesh> mesh;
    Vec3 at, euler, scale;
  };
  // The mirrored box has a negative x scale, which reverses the winding of its faces. The last
  // sphere has a radius of 2 around z = -9.5, so it spans the camera's own depth and some corners
  // have no valid projection.
  const Case cases[] = {
      {"sphere, turned", Mesh::Sphere(8, 12), {1.5f, -0.8f, 0}, {20, 35, 0}, {1.2f, 1.2f, 1.2f}},
      {"box, scaled unevenly", Mesh::BevelBox(0.12f), {-2, 1, 1}, {10, -50, 15}, {2.5f, 0.6f, 0.8f}},
      {"box, mirrored", Mesh::Box(), {3, 2, -2}, {30, 40, 0}, {-1.4f, 1, 1}},
      {"sphere far aside", Mesh::Sphere(12, 18), {-7, -3, 4}, {0, 0, 0}, {1, 1, 1}},
      {"sphere reaching behind the camera", Mesh::Sphere(8, 12), {2.5f, 0, -9.5f}, {0, 15, 0}, {4, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera->transform().SetLocalEulerAngles({4, -3, 0});
    MeshRenderer& r = Add(c.what, c.at, red, false, c.mesh);
    r.transform().SetLocalEulerAngles(c.euler);
    r.transform().SetLocalScale(c.scale);
    renderer.Build(scene);
    // Worked out before the object is destroyed, because it needs its transform. The draw list
    // read below belongs to the renderer and keeps the last Build's content.
    const auto expected = FacesTurningOnScreen(*c.mesh, r.transform().LocalToWorld(), *camera);
    scene.Destroy(r.gameObject());
    scene.EndOfFrame();
    ASSERT_GT(expected.size(), 0u);
    const DrawList& d = renderer.dynamic();
    // Each face drawn is one of those, corners in the same order, and none is missing.
    std::vector<bool> matched(expected.size(), false);
    size_t seen = 0;
    for (size_t t = 0; t < d.indices().size(); t += 3) {
      std::array<Vec2, 3> f;
      for (int k = 0; k < 3; ++k) f[k] = d.vertices()[d.indices()[t + k]].pos;
      // Slivers are skipped on both sides, since rounding may decide either way about them.
      if (Unseen(f)) continue;
      ++seen;
      bool found = false;
      for (size_t e = 0; e < expected.size() && !found; ++e) {
        if (matched[e]) continue;
        bool same = true;
        // Corners are compared in place, so the same face starting at another corner does not
        // match. The hundredth of a pixel covers the different rounding of the two calculations.
        for (int k = 0; k < 3; ++k)
          same = same && std::fabs(f[k].x - expected[e][k].x) < 0.01f && std::fabs(f[k].y - expected[e][k].y) < 0.01f;
        if (same) matched[e] = found = true;
      }
      EXPECT_TRUE(found) << "face " << t / 3 << " is not one the screen shows";
    }
    // Every visible face found a partner of its own, so equal counts mean that none is missing.
    EXPECT_EQ(seen, expected.size());
  }
}

TEST_F(RendererTest, ARendererThatDrewEarlierFramesDrawsWhatAFreshOneDraws) {
  // Lit colours are kept from frame to frame: whatever changes between frames, the list
  // must be the one a renderer drawing its first frame makes.
  GameObject& sun = scene.CreateGameObject("sun");
  DirectionalLight& light = sun.AddComponent<DirectionalLight>();
  sun.transform().SetLocalEulerAngles({30, 20, 0});
  auto shiny = Material::Create("shiny", Color(0.3f, 0.6f, 1));
  shiny->specular = 0.8f;
  MeshRenderer& ball = Add("ball", {-2, 0, 0}, shiny, false, Mesh::Sphere(8, 12));
  MeshRenderer& box = Add("box", {2, 0, 0}, red, false, Mesh::BevelBox(0.12f));
  // A copy of the disc, so painting it leaves the original mesh alone. The test keeps the pointer
  // in order to repaint the colours later.
  auto painted = std::make_shared<Mesh>(*Mesh::Disc(12));
  painted->colors.assign(painted->positions.size(), Color(0.2f, 0.9f, 0.4f));
  auto glow = Material::Create("glow", Color::White());
  glow->lit = false;
  Add("painted", {0, 2, 0}, glow, false, painted);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // "Nothing" comes first to check a frame made purely from kept colours. The steps named "without
  // a word" change the material without calling Changed(), so the renderer has to compare the
  // values themselves.
  const Change changes[] = {
      {"nothing", [] {}},
      {"ball moved", [&] { ball.transform().Translate({0.4f, 0.3f, 0}); }},
      {"ball turned", [&] { ball.transform().SetLocalEulerAngles({0, 0, 33}); }},
      {"box scaled unevenly", [&] { box.transform().SetLocalScale({1.5f, 0.7f, 1}); }},
      {"light turned", [&] { sun.transform().SetLocalEulerAngles({50, -10, 0}); }},
      {"light dimmed", [&] { light.intensity = 0.6f; }},
      {"ambient changed", [&] { RenderSettings::SetAmbientLight(Color(0.3f, 0.2f, 0.2f)); }},
      {"emission changed without a word", [&] { shiny->emission = Color(0.2f, 0, 0, 0); }},
      {"highlight changed without a word", [&] { shiny->shininess = 6; }},
      {"colour override", [&] { box.SetColorOverride(Color(0.5f, 1, 0.5f)); }},
      {"camera turned", [&] { camera->transform().SetLocalEulerAngles({0, 8, 0}); }},
      {"vertex colours repainted", [&] { painted->colors.assign(painted->positions.size(), Color(1, 0.5f, 0)); }},
  };
  const Color ambient = RenderSettings::ambientLight();
  // This first Build fills what the renderer keeps. Without it, the first step would compare two
  // fresh renderers.
  renderer.Build(scene);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    renderer.Build(scene);
    Renderer fresh;
    fresh.Build(scene);
    ExpectSameList(renderer.dynamic(), fresh.dynamic());
  }
  RenderSettings::SetAmbientLight(ambient);
}

// The box stays in the scene, so both the list and the count must depend on an enabled camera.
TEST_F(RendererTest, NoCameraDrawsNothing) {
  Add("box", {0, 0, 0}, red);
  camera->SetEnabled(false);
  renderer.Build(scene);
  EXPECT_TRUE(renderer.dynamic().empty());
  EXPECT_EQ(renderer.drawnObjects(), 0u);
}

}  // namespace
}  // namespace engine
