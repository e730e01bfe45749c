// A textured batch is drawn even when another batch of the same frame carries texture
// coordinates outside 0..1 (a tiled pattern written into vertex colours, say): SDL would
// otherwise refuse every textured draw of the frame, and all the glows would go out.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/DrawList.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/platform/VideoBackend.h"
#include "support/VideoCapture.h"

namespace engine {
namespace {

TEST(TexturedBatchTest, AGlowIsDrawnBesideVerticesWithTiledCoordinates) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (const char* driver : {"software", ""}) {
    SCOPED_TRACE(driver);
    std::string error;
    auto video = testing_support::OpenTestVideo(200, 100, driver, error);
    if (!video) {
      // No GL on this machine: the software renderer above still had to work.
      ASSERT_STRNE(driver, "software") << error;
      continue;
    }
    auto glow = Texture::Create(4, 4, "Glow");
    glow->Fill(Rgba8{255, 255, 255, 255});

    DrawList list;
    // Left: a plain green strip whose coordinates tile three times along it.
    list.SetState(nullptr, BlendMode::Additive);
    const DrawVertex strip[4] = {{{10, 10}, {0, 200, 0, 255}, {0, 0}},
                                 {{90, 10}, {0, 200, 0, 255}, {3, 0}},
                                 {{90, 90}, {0, 200, 0, 255}, {3, 1}},
                                 {{10, 90}, {0, 200, 0, 255}, {0, 1}}};
    uint32_t a = list.AddVertices(strip, 4);
    list.AddTriangle(a, a + 1, a + 2);
    list.AddTriangle(a, a + 2, a + 3);
    // Right: a red glow through the texture.
    list.SetState(glow.get(), BlendMode::Additive);
    list.AddQuad(Rect{110, 10, 80, 80}, Rgba8{220, 40, 40, 255});

    RenderFrame f;
    f.clearColor = Color::Black();
    f.dynamic = &list;
    video->PumpEvents();
    std::vector<Rgba8> px;
    int w = 0, h = 0;
    ASSERT_TRUE(testing_support::PresentAndCapture(*video, f, px, w, h));
    const Rgba8 left = px[static_cast<size_t>(50 * w + 50)], right = px[static_cast<size_t>(50 * w + 150)];
    EXPECT_GT(left.g, 150);
    EXPECT_GT(right.r, 150) << "the textured glow was not drawn";
    EXPECT_LT(right.g, 90);
  }
}

}  // namespace
}  // namespace engine
