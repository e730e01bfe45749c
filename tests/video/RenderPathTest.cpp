// The two ways a frame reaches the screen without a GPU: SDL's software renderer (what the
// game picks when OpenGL would rasterise on the CPU) and SDL's OpenGL renderer. The same
// frame through either must look the same: lit bevelled blocks, and a textured backdrop far
// larger than the screen (the case SDL's software rasteriser maps wrongly unless it is cut).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/Camera.h"
#include "engine/Lighting.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Texture.h"
#include "engine/platform/VideoBackend.h"
#include "support/VideoCapture.h"
#include "support/LitBlocks.h"

namespace engine {
namespace {

constexpr int kRounding = 3;  // levels of 255

struct Picture {
  std::vector<Rgba8> pixels;
  int w = 0, h = 0;
};

class RenderPathTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    testing_support::AddCameraAndLight(scene);

    // A smooth two-way gradient over a quad that reaches far past every screen edge.
    auto tex = Texture::Create(64, 36, "gradient");
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 64; ++x)
        tex->SetPixel(x, y, Rgba8{static_cast<uint8_t>(40 + x), static_cast<uint8_t>(30 + y), 90, 255});
    GameObject& back = scene.CreateGameObject("backdrop");
    back.transform().SetLocalPosition({0, 0, 20});
    back.transform().SetLocalScale({90, 50, 1});
    auto& br = back.AddComponent<MeshRenderer>();
    br.mesh = Mesh::Quad();
    br.material = Material::Create("backdrop", Color::White());
    br.material->texture = tex;
    br.material->lit = false;
    br.still = true;

    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) {
        GameObject& b = scene.CreateGameObject("block");
        b.transform().SetLocalPosition({-3.5f + x, -1.5f + y, 0});
        b.transform().SetLocalScale({0.95f, 0.9f, 0.5f});
        auto& r = b.AddComponent<MeshRenderer>();
        r.mesh = Mesh::BevelBox(0.1f);
        r.material = Material::Create("m", Color(0.3f + 0.07f * x, 0.9f - 0.12f * y, 0.5f + 0.05f * (x - y)));
        r.still = true;
      }
  }

  // The frame through the named renderer; empty when this machine cannot open it.
  Picture Draw(const char* driver) {
    std::string error;
    // The game's window: the backdrop's triangles span thousands of pixels.
    auto video = testing_support::OpenTestVideo(1280, 720, driver, error);
    if (!video) return {};
    video->PumpEvents();
    Renderer renderer;
    renderer.Build(scene);
    DrawList gui;
    Picture p;
    EXPECT_TRUE(testing_support::PresentAndCapture(*video, renderer.Frame(&gui), p.pixels, p.w, p.h));
    return p;
  }

  Scene scene;
};

TEST_F(RenderPathTest, SoftwareAndOpenGlDrawTheSameFrame) {
  const Picture sw = Draw("software");
  ASSERT_FALSE(sw.pixels.empty()) << "the software renderer must always open";
  const Picture gl = Draw("opengl");
  if (gl.pixels.empty()) GTEST_SKIP() << "no OpenGL renderer on this machine";
  ASSERT_EQ(sw.w, gl.w);
  ASSERT_EQ(sw.h, gl.h);

  // Shading and texel sampling may round differently, and the edges of triangles may fall
  // a pixel apart (a bevel seen edge-on may cover a row of pixels in one and none in the
  // other). A texture shifted across a triangle, or a crack showing the clear colour, is
  // far more than that.
  auto diff = [](Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  };
  int worstBackdrop = 0;
  size_t apart = 0, unmatched = 0;
  for (int y = 0; y < sw.h; ++y)
    for (int x = 0; x < sw.w; ++x) {
      const Rgba8 a = sw.pixels[static_cast<size_t>(y * sw.w + x)];
      const int here = diff(a, gl.pixels[static_cast<size_t>(y * sw.w + x)]);
      // Around the blocks only the backdrop shows: a smooth gradient, rounding only.
      if (x < sw.w / 4 || x > sw.w * 3 / 4 || y < sw.h / 4 || y > sw.h * 3 / 4) worstBackdrop = std::max(worstBackdrop, here);
      if (here <= kRounding) continue;
      ++apart;
      int best = here;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int qx = x + dx, qy = y + dy;
          if (qx >= 0 && qy >= 0 && qx < sw.w && qy < sw.h)
            best = std::min(best, diff(a, gl.pixels[static_cast<size_t>(qy * sw.w + qx)]));
        }
      if (best > kRounding) ++unmatched;
    }
  const double n = static_cast<double>(sw.pixels.size());
  EXPECT_LE(worstBackdrop, kRounding) << "the backdrop differs beyond rounding";
  EXPECT_LT(static_cast<double>(apart) / n, 0.05) << apart << " pixels differ";
  EXPECT_LT(static_cast<double>(unmatched) / n, 0.005) << unmatched << " pixels match nothing a pixel away";
}

}  // namespace
}  // namespace engine
