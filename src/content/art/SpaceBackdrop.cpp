/*
 * Paints a space picture into a float colour buffer, in layers: a vertical gradient with two noise
 * clouds and dust, then added stars, then a conversion to 8-bit pixels. Rows are independent, so
 * threads may share them, but the stars need the finished rows and one fixed random sequence, so
 * they come after the join. The cached variant spells the inputs out as a text key and defers the
 * painting until the texture's maker runs.
 */
#include "content/art/SpaceBackdrop.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/ArtCache.h"

namespace content {
using engine::Color;

namespace {
// Small local generator so a backdrop never disturbs the game's random sequence.
struct Lcg {
  uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result stays in 0 to just below 1.
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};
}  // namespace

std::shared_ptr<engine::Texture> MakeSpaceBackdrop(int w, int h, uint32_t seed, const BackdropLook& look) {
  auto tex = engine::Texture::Create(w, h, "SpaceBackdrop");
  std::vector<Color> px(static_cast<size_t>(w) * h);
  // Seed 1000 gives 3 * 0.37 = 1.11 here and 222 * 0.71 = 157.62 below.
  const float ox = look.cloudOrigin ? look.cloudOrigin->x : static_cast<float>(seed % 997) * 0.37f;
  const float oy = look.cloudOrigin ? look.cloudOrigin->y : static_cast<float>(seed % 389) * 0.71f;
  // The clouds of each row depend on nothing else: a few threads share the rows (the same
  // picture, a fraction of the wait on a first start, when nothing is cached yet).
  auto rows = [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      float v = static_cast<float>(y) / (h - 1);
      Color base = Color::Lerp(look.top, look.bottom, v);
      const Color tintA = look.nebulaATop ? Color::Lerp(*look.nebulaATop, look.nebulaA, v) : look.nebulaA;
      const Color tintB = look.nebulaBTop ? Color::Lerp(*look.nebulaBTop, look.nebulaB, v) : look.nebulaB;
      for (int x = 0; x < w; ++x) {
        // Both axes divide by the height, so clouds keep their proportions at any width: a picture
        // twice as wide as high spans 4.4 units across and 2.2 down.
        float fx = static_cast<float>(x) / h * 2.2f + ox, fy = static_cast<float>(y) / h * 2.2f + oy;
        float n1 = stb_perlin_fbm_noise3(fx, fy, 0.5f, 2.0f, 0.5f, 5);
        float n2 = stb_perlin_fbm_noise3(fx * 1.7f + 13.1f, fy * 1.7f - 7.3f, 2.5f, 2.0f, 0.55f, 5);
        // The clamp must come before the power, since a negative base with a fractional exponent
        // gives NaN. Noise of 0 leaves about 0.10 before the strength; below about -0.39 there is
        // no cloud.
        float a = std::pow(engine::Clamp01(n1 * 0.9f + 0.35f), 2.2f) * look.nebulaStrength;
        float b = std::pow(engine::Clamp01(n2 * 0.9f + 0.25f), 2.6f) * look.nebulaStrength;
        Color c = base + tintA * a + tintB * b;
        // Faint dust lanes darken the clouds a little.
        float dust = engine::Clamp01(stb_perlin_ridge_noise3(fx * 3, fy * 3, 4.0f, 2.0f, 0.5f, 1.0f, 4) - 0.55f);
        c = c * (1 - dust * 0.5f);
        px[static_cast<size_t>(y) * w + x] = c;
      }
    }
  };
#ifdef __EMSCRIPTEN__
  rows(0, h);
#else
  // The hardware count may be reported as 0, which the clamp turns into 1.
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) {
    try {
      // Neighbouring bands share their bound, so no row is missed or painted twice: 10 rows on 4
      // threads split at 2, 5 and 7.
      helpers.emplace_back(rows, h * t / threads, h * (t + 1) / threads);
    } catch (const std::system_error&) {
      rows(h * t / threads, h * (t + 1) / threads);  // no thread to spare: these rows here
    }
  }
  rows(0, h / threads);
  // The helpers hold references to this function's locals, so they must end before it returns.
  for (auto& t : helpers) t.join();
#endif
  Lcg rng{seed * 2654435761u + 12345u};
  auto addStar = [&](float cx, float cy, float radius, Color col) {
    int r = static_cast<int>(std::ceil(radius * 3));
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        int x = static_cast<int>(cx) + dx, y = static_cast<int>(cy) + dy;
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        float d2 = (x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy);
        float core = std::exp(-d2 / (radius * radius * 0.5f));
        float halo = std::exp(-d2 / (radius * radius * 6.0f)) * 0.25f;
        Color& p = px[static_cast<size_t>(y) * w + x];
        p = p + col * (core + halo);
      }
  };
  // Each star takes five draws in a fixed order; adding or swapping one changes the sky of every
  // seed.
  for (int i = 0; i < look.starCount; ++i) {
    float x = rng.Next() * w, y = rng.Next() * h;
    float m = rng.Next();
    // The cube keeps most stars small: 0.5 gives a size of 0.65, 0.9 gives about 1.62.
    float size = 0.45f + m * m * m * 1.6f;
    float warm = rng.Next();
    Color col = warm < 0.3f ? Color(1.0f, 0.85f, 0.7f) : (warm > 0.8f ? Color(0.7f, 0.8f, 1.0f) : Color(1, 1, 1));
    float bright = 0.35f + rng.Next() * 0.65f;
    addStar(x, y, size, col * bright);
  }
  for (size_t i = 0; i < px.size(); ++i) {
    Color c = px[i];
    c.a = 1;
    tex->pixels()[i] = engine::Rgba8::From(c);
  }
  tex->Apply();
  return tex;
}

std::shared_ptr<engine::Texture> CachedSpaceBackdrop(int w, int h, uint32_t seed, const BackdropLook& look) {
  // The key holds everything the picture is made from.
  std::string key = "SpaceBackdrop " + std::to_string(w) + "x" + std::to_string(h) + " seed " + std::to_string(seed);
  for (const engine::Color& c : {look.top, look.bottom, look.nebulaA, look.nebulaB}) {
    char part[64];
    // Hexadecimal floats are exact, so even slightly different colours get different keys.
    std::snprintf(part, sizeof part, " %a %a %a %a", c.r, c.g, c.b, c.a);
    key += part;
  }
  char tail[48];
  std::snprintf(tail, sizeof tail, " %a %d", look.nebulaStrength, look.starCount);
  key += tail;
  for (const auto* c : {&look.nebulaATop, &look.nebulaBTop})
    if (*c) {
      char part[64];
      std::snprintf(part, sizeof part, " top %a %a %a %a", (*c)->r, (*c)->g, (*c)->b, (*c)->a);
      key += part;
    }
  if (look.cloudOrigin) {
    char part[48];
    std::snprintf(part, sizeof part, " at %a %a", look.cloudOrigin->x, look.cloudOrigin->y);
    key += part;
  }
  // Captured by value, because the maker can run after the caller's look is gone.
  return engine::Texture::Later([w, h, seed, look, key] {
    return engine::ArtCache::GetOrMake(key, [&] { return MakeSpaceBackdrop(w, h, seed, look); });
  });
}

}  // namespace content
