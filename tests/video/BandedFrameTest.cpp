// (tests/video: picture tests through a real SDL window on the offscreen driver.)
// With the software renderer the window is drawn by two threads at once, each a band of
// rows: the picture must be the very one a single thread draws. Lit blocks in the cached
// layer, turning lit blocks over them, and on top panels magnified to fractional sizes that
// change every frame (pictures made for one frame), the same drawn again (kept pictures),
// flat fills, additive glows and a shaded triangle across the whole window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Camera.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/platform/VideoBackend.h"
#include "support/VideoCapture.h"
#include "support/LitBlocks.h"

namespace engine {
namespace {

class BandedFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    testing_support::AddCameraAndLight(scene);
    testing_support::AddLitBlocks(scene, 9, 5, [this](MeshRenderer& r, int x, int y) {
      r.still = (x + y) % 3 != 0;  // the rest turn, drawn every frame
      if (!r.still) turning.push_back(&r.gameObject());
    });
    panel = Texture::Create(12, 12, "panel");
    glow = Texture::Create(16, 16, "glow");
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        if (x < 12 && y < 12)
          panel->SetPixel(x, y, Rgba8{static_cast<uint8_t>(40 + 17 * x), static_cast<uint8_t>(200 - 9 * y), 120,
                                      static_cast<uint8_t>(x % 4 == 0 ? 255 : 90 + 13 * y)});
        const float dx = x - 7.5f, dy = y - 7.5f, d = std::sqrt(dx * dx + dy * dy);
        glow->SetPixel(x, y, Rgba8{255, 200, 120, static_cast<uint8_t>(std::max(0.0f, 255 - d * 34))});
      }
    panel->Apply();
    glow->Apply();
  }

  // Frames drawn on one thread or in two bands, each as captured.
  std::vector<std::vector<Rgba8>> DrawFrames(bool oneThread) {
    setenv("VB_DRAW_THREADS", oneThread ? "1" : "2", 1);
    std::string error;
    auto video = testing_support::OpenTestVideo(640, 360, "software", error);
    unsetenv("VB_DRAW_THREADS");
    EXPECT_TRUE(video) << error;
    if (!video) return {};
    Renderer renderer;
    std::vector<std::vector<Rgba8>> frames;
    for (int frame = 0; frame < 4; ++frame) {
      for (size_t i = 0; i < turning.size(); ++i)
        turning[i]->transform().SetLocalRotation(Quat::Euler(11.0f * frame + 7.0f * i, 23.0f * frame, 5.0f * i));
      DrawList gui;
      // The same size in frames 1 and 2 (its picture kept), another in 0 and 3.
      const float grow = frame == 1 || frame == 2 ? 1.0f : 1.0f + 0.37f * frame;
      gui.SetState(panel.get(), BlendMode::Alpha);
      for (int k = 0; k < 6; ++k)
        gui.AddQuad(Rect{13.3f + 97.1f * k, 20.6f + 51.7f * k, 61.4f * grow, 37.2f * grow}, Rgba8{255, 255, 255, 255});
      gui.AddQuad(Rect{300, 170, 12, 12}, Rgba8{255, 255, 255, 255});  // at its own size
      gui.SetState(nullptr, BlendMode::Alpha);
      gui.AddQuad(Rect{500.5f, 10.25f, 90, 320}, Rgba8{20, 180, 60, 150});
      const DrawVertex corners[3] = {{{-20, 5}, {255, 0, 0, 120}, {0, 0}},
                                     {{660, 120.5f + frame}, {0, 255, 0, 200}, {0, 0}},
                                     {{200, 380}, {0, 0, 255, 90}, {0, 0}}};
      const uint32_t first = gui.AddVertices(corners, 3);
      gui.AddTriangle(first, first + 1, first + 2);
      gui.SetState(glow.get(), BlendMode::Additive);
      for (int k = 0; k < 8; ++k)
        gui.AddQuad(Rect{40.0f + 71.3f * k, 300.0f - 33.1f * k, 24.0f + 3 * frame, 24.0f + 3 * frame},
                    Rgba8{255, 255, 255, 200});
      video->PumpEvents();
      renderer.Build(scene);
      std::vector<Rgba8> px;
      int w = 0, h = 0;
      EXPECT_TRUE(testing_support::PresentAndCapture(*video, renderer.Frame(&gui), px, w, h));
      frames.push_back(std::move(px));
    }
    return frames;
  }

  Scene scene;
  std::vector<GameObject*> turning;
  std::shared_ptr<Texture> panel, glow;
};

TEST_F(BandedFrameTest, TwoBandsDrawTheSamePictureAsOneThread) {
  const auto one = DrawFrames(true), two = DrawFrames(false);
  ASSERT_EQ(one.size(), 4u);
  ASSERT_EQ(two.size(), 4u);
  for (size_t f = 0; f < one.size(); ++f) {
    ASSERT_EQ(one[f].size(), two[f].size());
    size_t differing = 0, firstAt = 0;
    for (size_t i = 0; i < one[f].size(); ++i)
      if (!(one[f][i] == two[f][i]) && differing++ == 0) firstAt = i;
    EXPECT_EQ(differing, 0u) << "frame " << f << ", first at row " << firstAt / 640 << " column " << firstAt % 640;
  }
  // Something of everything shows: the frames change as the blocks turn and the panels grow.
  EXPECT_FALSE(one[0] == one[3]);
}

}  // namespace
}  // namespace engine
