// (tests/video: picture tests through a real SDL window on the offscreen driver.)
// The cached still layer, drawn through SDL's offscreen driver with the software renderer:
// redrawing only the rectangle of what changed must give the same picture as drawing the
// whole layer again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Camera.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/platform/VideoBackend.h"

namespace engine {
namespace {

class StillLayerTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameObject& c = scene.CreateGameObject("camera");
    c.transform().SetLocalPosition({0, 0, -12});
    c.AddComponent<Camera>().backgroundColor = Color::Hex(0x101830);
    GameObject& l = scene.CreateGameObject("light");
    l.transform().SetLocalRotation(Quat::LookRotation({0.4f, -0.5f, 0.75f}));
    l.AddComponent<DirectionalLight>();
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 10; ++x) {
        GameObject& b = scene.CreateGameObject("block");
        b.transform().SetLocalPosition({-4.5f + x, -2.5f + y, 0});
        b.transform().SetLocalScale({0.95f, 0.9f, 0.5f});
        auto& r = b.AddComponent<MeshRenderer>();
        r.mesh = Mesh::BevelBox(0.1f);
        r.material = Material::Create("m", Color(0.3f + 0.07f * x, 0.9f - 0.12f * y, 0.5f + 0.05f * (x - y)));
        r.still = true;
        blocks.push_back(&r);
      }
  }

  std::unique_ptr<VideoBackend> Open() {
    VideoOptions o;
    o.width = 320;
    o.height = 200;
    o.renderDriver = "software";
    o.vsync = false;
    std::string error;
    auto v = CreateSdlVideoBackend(o, error);
    EXPECT_TRUE(v) << error;
    return v;
  }

  std::vector<Rgba8> Draw(VideoBackend& video, Renderer& renderer) {
    video.PumpEvents();
    renderer.Build(scene);
    video.RequestCapture();
    DrawList gui;
    video.Present(renderer.Frame(&gui));
    std::vector<Rgba8> px;
    int w = 0, h = 0;
    EXPECT_TRUE(video.TakeCapture(px, w, h));
    return px;
  }

  static size_t Differences(const std::vector<Rgba8>& a, const std::vector<Rgba8>& b) {
    size_t n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += !(a[i] == b[i]);
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
  }

  Scene scene;
  std::vector<MeshRenderer*> blocks;
};

TEST_F(StillLayerTest, ARedrawOfTheChangedRectangleMatchesAFullRedraw) {
  auto video = Open();
  if (!video) return;
  Renderer renderer;
  const auto before = Draw(*video, renderer);

  // One block changes colour, another disappears.
  blocks[13]->SetColorOverride(Color(0.2f, 0.2f, 0.2f));
  blocks[40]->gameObject().SetActive(false);
  const auto partial = Draw(*video, renderer);
  EXPECT_GT(Differences(before, partial), 100u) << "the change did not reach the picture";

  // A fresh backend and renderer draw everything from scratch.
  video.reset();
  auto fresh = Open();
  ASSERT_TRUE(fresh);
  Renderer full;
  const auto whole = Draw(*fresh, full);
  EXPECT_EQ(Differences(partial, whole), 0u);
}

}  // namespace
}  // namespace engine
