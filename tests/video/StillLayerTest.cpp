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
#include "support/VideoCapture.h"
#include "support/LitBlocks.h"

namespace engine {
namespace {

class StillLayerTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    testing_support::AddCameraAndLight(scene);
    testing_support::AddLitBlocks(scene, 10, 6, [this](MeshRenderer& r, int, int) {
      r.still = true;
      blocks.push_back(&r);
    });
  }

  std::unique_ptr<VideoBackend> Open() {
    std::string error;
    auto v = testing_support::OpenTestVideo(320, 200, "software", error);
    EXPECT_TRUE(v) << error;
    return v;
  }

  std::vector<Rgba8> Draw(VideoBackend& video, Renderer& renderer) {
    video.PumpEvents();
    renderer.Build(scene);
    DrawList gui;
    std::vector<Rgba8> px;
    int w = 0, h = 0;
    EXPECT_TRUE(testing_support::PresentAndCapture(video, renderer.Frame(&gui), px, w, h));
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

// The camera shakes: the still layer is drawn from the camera's rest and shown shifted by
// whole pixels, not drawn again; the edge the shift uncovers shows what lies there (the
// backdrop), and a change during the shake still matches a fresh drawing of that moment.
TEST_F(StillLayerTest, AShakingCameraShiftsTheStillLayerAndDrawsTheUncoveredEdge) {
  GameObject& back = scene.CreateGameObject("backdrop");
  back.transform().SetLocalPosition({0, 0, 6});
  back.transform().SetLocalScale({60, 40, 1});
  auto& br = back.AddComponent<MeshRenderer>();
  br.mesh = Mesh::Quad();
  br.material = Material::Create("back", Color(0.6f, 0.25f, 0.7f));
  br.still = true;
  auto video = Open();
  if (!video) return;
  ASSERT_TRUE(video->shiftsStillLayer());
  Renderer renderer;
  renderer.SetShiftsStill(true);
  const auto rest = Draw(*video, renderer);
  const Rgba8 backdrop = rest[0];
  ASSERT_FALSE(backdrop == Rgba8::From(Color::Hex(0x101830))) << "the backdrop must fill the corner";

  Camera& camera = *Camera::main();
  camera.shaking = true;
  camera.restPosition = camera.transform().position();
  camera.transform().SetLocalPosition(camera.restPosition + Vec3{0.17f, -0.11f, 0});
  const uint64_t builds = renderer.stillRebuilds();
  const auto shaken = Draw(*video, renderer);
  EXPECT_EQ(renderer.stillRebuilds(), builds) << "the still things were listed again";
  const RenderFrame f = renderer.Frame(nullptr);
  ASSERT_TRUE(f.stillShiftX != 0 && f.stillShiftY != 0) << f.stillShiftX << "," << f.stillShiftY;
  const int w = Screen::width(), h = Screen::height();
  size_t wrong = 0, edge = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int rx = x - f.stillShiftX, ry = y - f.stillShiftY;
      const Rgba8 got = shaken[static_cast<size_t>(y) * w + x];
      if (rx >= 0 && ry >= 0 && rx < w && ry < h) {
        wrong += !(got == rest[static_cast<size_t>(ry) * w + rx]);
      } else {
        ++edge;
        wrong += !(got == backdrop);
      }
    }
  EXPECT_GT(edge, 0u);
  EXPECT_EQ(wrong, 0u);

  // A block changes during the shake: the same picture as a fresh drawing of the moment.
  blocks[22]->SetColorOverride(Color(0.9f, 0.1f, 0.1f));
  const auto changed = Draw(*video, renderer);
  EXPECT_GT(Differences(shaken, changed), 50u);
  video.reset();
  auto fresh = Open();
  ASSERT_TRUE(fresh);
  Renderer full;
  full.SetShiftsStill(true);
  EXPECT_EQ(Differences(changed, Draw(*fresh, full)), 0u);
}

}  // namespace
}  // namespace engine
