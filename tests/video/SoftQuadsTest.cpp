// Drawing upright rectangles without SDL's triangle filler: which triangles make one, which
// pixels it covers, how its texture is filtered and blended, and the pictures the software
// renderer then shows (panels without seams, magnified textures smooth, not blocky).
#include <gtest/gtest.h>

#include <vector>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/DrawList.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/platform/VideoBackend.h"
#include "support/VideoCapture.h"
#include "engine/platform/sdl/SoftQuads.h"

namespace engine {
namespace {

using softquads::Quad;

TEST(SoftQuadsTest, FindsUprightRectanglesAndNothingElse) {
  const Rgba8 white{255, 255, 255, 255};
  struct Case {
    const char* what;
    Vec2 p[4];
    Vec2 uv[4];
    int idx[6];
    bool colorsDiffer;
    bool matches;
  } cases[] = {
      {"upright", {{10, 20}, {30, 20}, {30, 40}, {10, 40}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}, false, true},
      {"mirrored texture", {{10, 20}, {30, 20}, {30, 40}, {10, 40}}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {0, 1, 2, 0, 2, 3}, false, true},
      {"other diagonal", {{10, 20}, {30, 20}, {30, 40}, {10, 40}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 3, 1, 2, 3}, false, true},
      {"turned", {{20, 10}, {30, 20}, {20, 30}, {10, 20}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}, false, false},
      {"texture turned on it", {{10, 20}, {30, 20}, {30, 40}, {10, 40}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 0, 2, 3}, false, false},
      {"triangles overlap", {{10, 20}, {30, 20}, {30, 40}, {10, 40}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 1, 2, 3}, false, false},
      {"shaded corners", {{10, 20}, {30, 20}, {30, 40}, {10, 40}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {c.p[i], white, c.uv[i]};
    if (c.colorsDiffer) v[2].color = {200, 10, 10, 255};
    Quad q{};
    ASSERT_EQ(softquads::MatchQuad(v, 4, c.idx, q), c.matches);
    if (!c.matches) continue;
    EXPECT_EQ(q.x0, 10);
    EXPECT_EQ(q.y0, 20);
    EXPECT_EQ(q.x1, 30);
    EXPECT_EQ(q.y1, 40);
    EXPECT_EQ(q.uLeft, c.uv[0].x);
    EXPECT_EQ(q.uRight, c.uv[1].x);
  }
}

TEST(SoftQuadsTest, ATurnedSquareOfARoundPictureIsItsUprightSquare) {
  const float r = 5 * std::sqrt(2.0f);  // a square of side 10 turned 45 degrees around (50, 50)
  const DrawVertex v[4] = {{{50, 50 - r}, {255, 200, 100, 255}, {0, 0}},
                           {{50 + r, 50}, {255, 200, 100, 255}, {1, 0}},
                           {{50, 50 + r}, {255, 200, 100, 255}, {1, 1}},
                           {{50 - r, 50}, {255, 200, 100, 255}, {0, 1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  Quad q{};
  ASSERT_TRUE(softquads::MatchTurnedSquare(v, 4, idx, q));
  EXPECT_NEAR(q.x0, 45, 1e-3);
  EXPECT_NEAR(q.x1, 55, 1e-3);
  EXPECT_NEAR(q.y0, 45, 1e-3);
  EXPECT_NEAR(q.y1, 55, 1e-3);

  // A soft round glow passes; a square picture and a cross do not.
  const int n = 32;
  std::vector<Rgba8> glow(n * n), square(n * n, Rgba8{255, 255, 255, 255}), cross(n * n, Rgba8{255, 255, 255, 0});
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
      glow[y * n + x] = {255, 255, 255, static_cast<uint8_t>(a * a * (3 - 2 * a) * 255)};
      const bool onCross = std::fabs(dx) < 0.15f || std::fabs(dy) < 0.15f;
      if (onCross && dx * dx + dy * dy < 0.9f) cross[y * n + x].a = 255;
    }
  EXPECT_TRUE(softquads::LooksRound(glow.data(), n, n));
  EXPECT_FALSE(softquads::LooksRound(square.data(), n, n));
  EXPECT_FALSE(softquads::LooksRound(cross.data(), n, n));
}

TEST(SoftQuadsTest, PiecesSharingAnEdgeCoverEveryPixelOnce) {
  // Pixels whose centres lie inside: edges anywhere between pixel centres.
  for (float edge : {10.0f, 10.49f, 10.5f, 10.51f, 10.99f}) {
    SCOPED_TRACE(edge);
    const Quad left{2.3f, 0, edge, 1, 0, 1, 0, 1, {}}, right{edge, 0, 17.7f, 1, 0, 1, 0, 1, {}};
    const softquads::PixelRect a = softquads::Cover(left), b = softquads::Cover(right);
    EXPECT_EQ(a.x1, b.x0) << "a gap or an overlap where the pieces meet";
    EXPECT_EQ(a.x1, static_cast<int>(std::ceil(edge - 0.5f)));
  }
}

TEST(SoftQuadsTest, ResamplingFiltersAsOpenGlDoes) {
  // Two texels, black and white, across 8 pixels.
  const Rgba8 texels[2] = {{0, 0, 0, 255}, {255, 255, 255, 255}};
  const Quad q{0, 0, 8, 1, 0, 1, 0, 1, {}};
  Rgba8 out[8];
  softquads::Resample(texels, 2, 1, false, q, 8, 1, {}, out, 8);
  // Pixel centres at texel coordinates 0.125 .. 1.875: flat beyond the texel centres,
  // a ramp between them.
  const int expected[8] = {0, 0, 32, 96, 159, 223, 255, 255};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[i].r, expected[i], 1) << i;
  softquads::Resample(texels, 2, 1, true, q, 8, 1, {}, out, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i].r, i < 4 ? 0 : 255) << i;
  // At its own size the picture is the texture.
  softquads::Resample(texels, 2, 1, false, q, 2, 1, {}, out, 2);
  EXPECT_EQ(out[0], texels[0]);
  EXPECT_EQ(out[1], texels[1]);
}

TEST(SoftQuadsTest, AWindowSizedPictureMadeOnSeveralThreadsIsTheSameAsRowByRow) {
  // A small noisy texture magnified to more pixels than one thread takes.
  constexpr int tw = 37, th = 23, W = 700, H = 420;
  static_assert(int64_t{W} * H >= softquads::kThreadedResamplePixels);
  std::vector<Rgba8> texels(tw * th);
  for (int i = 0; i < tw * th; ++i)
    texels[i] = {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 11), static_cast<uint8_t>(i * 5), static_cast<uint8_t>(255 - i)};
  const Quad q{0, 0, W, H, 0.1f, 0.9f, 0.05f, 1.0f, {}};
  std::vector<Rgba8> whole(W * H), rows(W * H);
  softquads::Resample(texels.data(), tw, th, false, q, W, H, {}, whole.data(), W);
  for (int y = 0; y < H; ++y)
    softquads::Resample(texels.data(), tw, th, false, q, W, H, {0, y, W, y + 1}, rows.data() + y * W, W);
  int differing = 0;
  for (int i = 0; i < W * H; ++i) differing += !(whole[i] == rows[i]);
  EXPECT_EQ(differing, 0);
}

// Pictures are made several pixels at a time where the processor can; made one column at a
// time they must be the same: magnified and shrunk, mirrored, clamped past the texture's
// edges, bilinear and nearest.
TEST(SoftQuadsTest, WideRowsResampleExactlyAsSingleColumns) {
  constexpr int tw = 13, th = 7;
  std::vector<Rgba8> texels(tw * th);
  for (int i = 0; i < tw * th; ++i)
    texels[i] = {static_cast<uint8_t>(i * 71), static_cast<uint8_t>(255 - i * 13), static_cast<uint8_t>(i * i),
                 static_cast<uint8_t>(i % 3 ? 255 - i * 7 : 0)};
  struct Case {
    int width, height;
    Quad q;
  } cases[] = {
      {41, 19, {0, 0, 41, 19, 0, 1, 0, 1, {}}},           // magnified
      {6, 3, {0, 0, 6, 3, 0, 1, 0, 1, {}}},               // shrunk
      {33, 12, {0, 0, 33, 12, 0.9f, 0.1f, 1, -0.2f, {}}},  // mirrored, past the edges
  };
  for (const Case& c : cases)
    for (bool nearest : {false, true}) {
      std::vector<Rgba8> wide(c.width * c.height), narrow(c.width * c.height);
      softquads::Resample(texels.data(), tw, th, nearest, c.q, c.width, c.height, {}, wide.data(), c.width);
      for (int x = 0; x < c.width; ++x)
        softquads::Resample(texels.data(), tw, th, nearest, c.q, c.width, c.height, {x, 0, x + 1, c.height},
                            narrow.data() + x, c.width);
      EXPECT_EQ(0, std::memcmp(wide.data(), narrow.data(), wide.size() * sizeof(Rgba8)))
          << c.width << "x" << c.height << " nearest " << nearest;
    }
}

TEST(SoftQuadsTest, BlendsAsSdlDoes) {
  struct Case {
    BlendMode blend;
    Rgba8 texel, mod;
    uint32_t before, after;
  } cases[] = {
      {BlendMode::Opaque, {200, 100, 50, 10}, {255, 255, 255, 255}, 0xff102030, 0xffc86432},
      {BlendMode::Alpha, {255, 0, 0, 128}, {255, 255, 255, 255}, 0xff0000ff, 0xff80007f},
      {BlendMode::Alpha, {255, 255, 255, 255}, {255, 0, 0, 0}, 0xff00ff00, 0xff00ff00},  // clear by its colour
      {BlendMode::Additive, {100, 200, 40, 255}, {255, 255, 255, 128}, 0xff80f000, 0xffb2ff14},
  };
  for (const Case& c : cases) {
    uint32_t px = c.before;
    softquads::Blend(&c.texel, 1, &px, 1, 1, 1, c.mod, c.blend);
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(static_cast<int>(px >> shift & 0xff), static_cast<int>(c.after >> shift & 0xff), 1)
          << static_cast<int>(c.blend) << " channel at " << shift;
  }
}

// Rows are blended several pixels at a time where the processor can: every pixel must come
// out as blending it alone does, for each mode, tinted or not, clear and opaque texels mixed.
TEST(SoftQuadsTest, WideRowsBlendExactlyAsSinglePixels) {
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
  constexpr int kW = 37, kH = 3;
  std::vector<Rgba8> texels(kW * kH);
  std::vector<uint32_t> under(kW * kH);
  for (int i = 0; i < kW * kH; ++i) {
    const uint32_t r = next();
    const uint8_t a = i % 5 == 0 ? 0 : i % 7 == 0 ? 255 : static_cast<uint8_t>(r >> 24);
    texels[i] = {static_cast<uint8_t>(r), static_cast<uint8_t>(r >> 8), static_cast<uint8_t>(r >> 16), a};
    under[i] = 0xff000000u | (next() & 0xffffffu);
  }
  for (int i = 0; i < 8; ++i) texels[static_cast<size_t>(i)].a = 0;  // a run of clear texels
  for (int i = kW; i < 2 * kW; ++i) texels[static_cast<size_t>(i)].a = 255;  // a row of opaque ones
  for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Opaque})
    for (Rgba8 mod : {Rgba8{255, 255, 255, 255}, Rgba8{200, 90, 255, 170}}) {
      std::vector<uint32_t> wide = under, single = under;
      softquads::Blend(texels.data(), kW, wide.data(), kW, kW, kH, mod, blend);
      for (int i = 0; i < kW * kH; ++i) softquads::Blend(&texels[i], 1, &single[i], 1, 1, 1, mod, blend);
      EXPECT_EQ(wide, single) << "blend " << static_cast<int>(blend) << " tinted " << (mod.r != 255);
      std::vector<uint32_t> filled = under, one = under;
      softquads::Fill(filled.data(), kW, kW, kH, mod, blend);
      for (int i = 0; i < kW * kH; ++i) softquads::Fill(&one[i], 1, 1, 1, mod, blend);
      EXPECT_EQ(filled, one) << "fill " << static_cast<int>(blend);
    }
}

// Triangles are filled several pixels at a time where the processor can; drawn one column
// at a time (each span a single pixel) they must give the same pixels: shaded and flat,
// textured (past the texture's edges too) and not, in every blend mode.
TEST(SoftQuadsTest, WideSpansFillExactlyAsSinglePixels) {
  constexpr int kW = 48, kH = 40, kT = 5;
  std::vector<Rgba8> texture(kT * kT);
  for (int i = 0; i < kT * kT; ++i)
    texture[i] = {static_cast<uint8_t>(i * 53), static_cast<uint8_t>(255 - i * 31), static_cast<uint8_t>(i * 97),
                  static_cast<uint8_t>(i % 4 == 0 ? 0 : i % 3 == 0 ? 255 : i * 41)};
  auto vertex = [](float x, float y, Rgba8 c, float u, float v) {
    DrawVertex d;
    d.pos = {x, y};
    d.color = c;
    d.uv = {u, v};
    return d;
  };
  const DrawVertex a = vertex(1.3f, 2.7f, {250, 20, 90, 255}, -0.2f, 0.1f);
  const DrawVertex b = vertex(46.6f, 9.2f, {30, 240, 130, 140}, 1.3f, -0.1f);
  const DrawVertex c = vertex(17.1f, 38.4f, {90, 60, 250, 30}, 0.4f, 1.2f);
  const DrawVertex flat = vertex(46.6f, 9.2f, {250, 20, 90, 255}, 1.3f, -0.1f);
  for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Opaque})
    for (bool textured : {false, true})
      for (bool shaded : {false, true}) {
        std::vector<uint32_t> wide(kW * kH), narrow;
        for (int i = 0; i < kW * kH; ++i) wide[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        narrow = wide;
        const DrawVertex& second = shaded ? b : flat;
        const Rgba8* t = textured ? texture.data() : nullptr;
        softquads::FillTriangle(wide.data(), kW, {0, 0, kW, kH}, a, second, c, t, kT, kT, blend);
        for (int x = 0; x < kW; ++x)
          softquads::FillTriangle(narrow.data(), kW, {x, 0, x + 1, kH}, a, second, c, t, kT, kT, blend);
        EXPECT_EQ(wide, narrow) << "blend " << static_cast<int>(blend) << " textured " << textured << " shaded " << shaded;
      }
}

// The software renderer, drawing a panel's nine pieces at fractional places, and a small
// picture magnified eight times.
TEST(SoftQuadsTest, TheSoftwareRendererShowsPanelsWithoutSeamsAndMagnifiesSmoothly) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  auto video = testing_support::OpenTestVideo(320, 200, "software", error);
  ASSERT_TRUE(video) << error;

  auto panel = Texture::Create(12, 12, "Panel");
  panel->Fill(Rgba8{40, 160, 220, 200});
  panel->Apply();
  auto checker = Texture::Create(2, 2, "Checker");
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) checker->SetPixel(x, y, (x + y) % 2 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255});
  checker->Apply();

  DrawList gui;
  gui.SetState(panel.get(), BlendMode::Alpha);
  // Nine pieces, 4-texel corners, cut at fractional pixels as a scaled layout places them.
  const float xs[4] = {10.3f, 16.7f, 93.45f, 99.9f}, ys[4] = {12.6f, 19.1f, 70.55f, 77.2f};
  const float us[4] = {0, 4 / 12.0f, 8 / 12.0f, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      gui.AddQuad(Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, Rgba8{255, 255, 255, 255}, {us[i], us[j]},
                  {us[i + 1], us[j + 1]});
  gui.SetState(checker.get(), BlendMode::Alpha);
  gui.AddQuad(Rect{200, 40, 64, 64}, Rgba8{255, 255, 255, 255});

  RenderFrame f;
  f.clearColor = Color::Black();
  f.gui = &gui;
  video->PumpEvents();
  std::vector<Rgba8> px;
  int w = 0, h = 0;
  ASSERT_TRUE(testing_support::PresentAndCapture(*video, f, px, w, h));
  ASSERT_EQ(w, 320);
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * w + x]; };

  // Every pixel of the panel shows the panel's colour once: no darker gap, no brighter overlap.
  const Rgba8 inside = at(50, 40);
  EXPECT_NEAR(inside.b, 220 * 200 / 255, 2);
  int seams = 0;
  for (int y = 13; y < 77; ++y)
    for (int x = 10; x < 100; ++x) seams += at(x, y).b != inside.b;
  EXPECT_EQ(seams, 0);

  // Across the magnified checker the shade ramps through greys (bilinear), not two blocks.
  int greys = 0;
  for (int x = 200; x < 264; ++x) greys += at(x, 50).r > 40 && at(x, 50).r < 215;
  EXPECT_GT(greys, 16) << "magnified nearest: blocky";
}

}  // namespace
}  // namespace engine
