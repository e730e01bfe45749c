// A picture that fills the screen and overflows it (the play field's backdrop) is drawn
// whole and true with every renderer: SDL's software renderer once drew such a quad as two
// triangles that did not meet, and the backdrop showed a seam along its diagonal.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/DrawList.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/platform/VideoBackend.h"
#include "support/VideoCapture.h"

namespace engine {
namespace {

TEST(BackdropQuadTest, AnOverflowingPictureIsDrawnWithoutASeam) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  constexpr int kW = 1280, kH = 720, kTexW = 640, kTexH = 360;
  for (const char* driver : {"software", ""}) {
    SCOPED_TRACE(driver);
    std::string error;
    auto video = testing_support::OpenTestVideo(kW, kH, driver, error);
    if (!video) {
      ASSERT_STRNE(driver, "software") << error;
      continue;
    }
    // Red climbs left to right and green top to bottom, a step every ten texels. The picture
    // is as large as the backdrop's: the fault only showed with large pictures on large quads.
    auto shade = [](int texel, int step) { return texel / 10 * step; };
    auto picture = Texture::Create(kTexW, kTexH, "Gradient");
    for (int y = 0; y < kTexH; ++y)
      for (int x = 0; x < kTexW; ++x)
        picture->SetPixel(x, y, Rgba8{static_cast<uint8_t>(shade(x, 4)), static_cast<uint8_t>(shade(y, 7)), 128, 255});
    picture->Apply();

    // The corners as the backdrop's mesh hands them over: from the bottom left, a little
    // beyond every edge of the screen.
    DrawList still;
    still.SetState(picture.get(), BlendMode::Alpha);
    const Rect quad{-25.6f, -14.4f, kW + 51.2f, kH + 28.8f};
    const Vec2 corners[4] = {{quad.x, quad.yMax()}, {quad.xMax(), quad.yMax()}, {quad.xMax(), quad.y}, {quad.x, quad.y}};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    still.AddQuad(corners, Rgba8{255, 255, 255, 255}, uv);

    RenderFrame f;
    f.clearColor = Color::Black();
    f.still = &still;
    f.stillGeneration = 1;
    video->PumpEvents();
    std::vector<Rgba8> px;
    int w = 0, h = 0;
    ASSERT_TRUE(testing_support::PresentAndCapture(*video, f, px, w, h));
    ASSERT_EQ(w, kW);
    // Every pixel shows the texel under its centre, give or take one texel.
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float u = (x + 0.5f - quad.x) / quad.width * kTexW, v = (y + 0.5f - quad.y) / quad.height * kTexH;
        const Rgba8 p = px[static_cast<size_t>(y) * w + x];
        wrong += std::abs(p.r - shade(static_cast<int>(u), 4)) > 5 || std::abs(p.g - shade(static_cast<int>(v), 7)) > 8;
      }
    EXPECT_EQ(wrong, 0) << "pixels off the picture by more than a texel";
  }
}

}  // namespace
}  // namespace engine
