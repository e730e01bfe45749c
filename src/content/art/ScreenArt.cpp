/*
 * Draws the map tiles, the title scene, the coin-kind icons and small interface pictures pixel by
 * pixel, and keeps them in static caches so that repeated calls return the same textures. A getter
 * hands out a deferred texture, and the picture function behind it runs when the texture is first
 * needed. Those functions work in pixels of the target, laying down solid colour with Over and
 * light with Add, so the order of their calls decides what hides what. Map tiles take their look
 * from their index alone, which lets neighbours agree along a shared edge without reading each
 * other.
 */
#include "content/art/ScreenArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/art/Icons.h"
#include "content/art/SpaceBackdrop.h"

using engine::Color;
using engine::Rgba8;
using engine::Texture;

namespace content {
namespace {

using TexturePtr = ScreenArt::TexturePtr;

// Rises from 0 at e0 to 1 at e1 with a flat start and end; a quarter of the way gives 0.16. The
// two edges must differ, since their distance is the divisor.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Paints over a pixel with a colour of the given coverage (straight alpha "over").
void Over(Texture& t, int x, int y, Color c, float coverage) {
  // This check lets the shapes run past the picture, as the Sun does below the first tile, without
  // clipping of their own.
  if (x < 0 || y < 0 || x >= t.width() || y >= t.height() || coverage <= 0) return;
  const Rgba8 d = t.GetPixel(x, y);
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  const float da = d.a / 255.0f;
  const float oa = a + da * (1 - a);
  // Dividing by oa brings the mix back to straight alpha; the test covers a fully transparent
  // colour over a transparent pixel, where oa is 0.
  auto mix = [&](float s, uint8_t dv) { return oa > 0 ? (s * a + dv / 255.0f * da * (1 - a)) / oa : 0.0f; };
  t.SetPixel(x, y, Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), oa));
}

// Adds light (for glows on an opaque backdrop).
void Add(Texture& t, int x, int y, Color c, float amount) {
  if (x < 0 || y < 0 || x >= t.width() || y >= t.height() || amount <= 0) return;
  const Rgba8 d = t.GetPixel(x, y);
  auto add = [&](float s, uint8_t dv) { return std::min(1.0f, dv / 255.0f + s * amount); };
  // The alpha is written back unchanged, so light added to a transparent pixel stays invisible.
  // Glows need something painted under them first.
  t.SetPixel(x, y, Color(add(c.r, d.r), add(c.g, d.g), add(c.b, d.b), d.a / 255.0f));
}

// A shaded sphere lit from the upper left; `band` stripes it (gas giants).
void Planet(Texture& t, float cx, float cy, float r, Color base, Color shade, float band = 0, uint32_t seed = 1) {
  const int x0 = static_cast<int>(cx - r - 2), x1 = static_cast<int>(cx + r + 2);
  const int y0 = static_cast<int>(cy - r - 2), y1 = static_cast<int>(cy + r + 2);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - cx) / r, dy = (static_cast<float>(y) + 0.5f - cy) / r;
      const float d2 = dx * dx + dy * dy;
      if (d2 > 1.05f) continue;
      // The outer 1.5 pixels of the disc fade out, whatever its size: for r = 22 the fade starts
      // at 0.93 of the radius.
      const float cover = 1 - Smooth(1.0f - 1.5f / r, 1.0f, std::sqrt(d2));
      // z is the height of the sphere's surface towards the viewer, so (dx, dy, z) is the surface
      // direction that the next line compares with the light's.
      const float z = std::sqrt(std::max(0.0f, 1 - d2));
      float light = std::clamp(-0.55f * dx - 0.6f * dy + 0.6f * z, 0.0f, 1.0f);
      // The floor of 0.15 keeps the night side from falling to the pure shade colour. At the
      // centre of the disc the light is 0.15 + 0.85 * 0.6 = 0.66.
      light = 0.15f + 0.85f * light;
      Color c = Color::Lerp(shade, base, light);
      if (band > 0) {
        // The stripes follow dy: 9 radians per radius make nearly three light and dark pairs from
        // top to bottom. The mix below then varies between 0 and band.
        const float s = std::sin(dy * 9.0f + std::sin(dx * 3.0f + static_cast<float>(seed)) * 0.6f);
        c = Color::Lerp(c, Color::Lerp(shade, base, light * 0.75f), band * (0.5f + 0.5f * s));
      }
      c.a = 1;
      Over(t, x, y, c, cover);
      // A thin bright rim on the lit side.
      if (d2 > 0.8f) Add(t, x, y, base, 0.25f * Smooth(0.8f, 1.0f, d2) * std::max(0.0f, -dx - dy));
    }
}

void Glow(Texture& t, float cx, float cy, float r, Color c, float strength) {
  const int x0 = static_cast<int>(cx - r), x1 = static_cast<int>(cx + r);
  const int y0 = static_cast<int>(cy - r), y1 = static_cast<int>(cy + r);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy) / r;
      if (d >= 1) continue;
      // The square concentrates the light in the middle: halfway out a quarter of the strength is
      // left, and it reaches zero at r without an edge.
      const float g = (1 - d) * (1 - d);
      Add(t, x, y, c, strength * g);
    }
}

// An ellipse ring around a planet (Saturn, Chariklo, Uranus).
void Ring(Texture& t, float cx, float cy, float rx, float ry, float width, Color c, bool frontOnly) {
  const int x0 = static_cast<int>(cx - rx - width - 2), x1 = static_cast<int>(cx + rx + width + 2);
  const int y0 = static_cast<int>(cy - ry - width - 2), y1 = static_cast<int>(cy + ry + width + 2);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (static_cast<float>(x) - cx) / rx, dy = (static_cast<float>(y) - cy) / ry;
      // The lower half counts as the near side. Callers draw the whole ring, then the planet, then
      // this half again, so the planet hides the far side and the near side crosses it.
      if (frontOnly && dy < 0) continue;
      // The distance is scaled by rx alone, so the band has its full width at the left and right
      // ends and narrows to width * ry / rx at the top and bottom, as a tilted ring does.
      const float d = std::abs(std::sqrt(dx * dx + dy * dy) - 1) * rx;
      if (d > width) continue;
      // The sine varies the opacity across the band between 0.2 and 1, which draws fine grooves.
      Over(t, x, y, c, (1 - Smooth(width * 0.6f, width, d)) * (0.6f + 0.4f * std::sin(d * 2.1f)));
    }
}

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// Each call advances the caller's state, so adding or removing one draw shifts all later values
// from that seed. The low 24 bits fit a float exactly, and the result stays below 1.
float Rand01(uint32_t& s) {
  s = Hash(s + 0x9e3779b9U);
  return static_cast<float>(s & 0xffffff) / 16777216.0f;
}

// Made when first shown or measured, as its source.
TexturePtr Recolored(const TexturePtr& src, const std::string& name, Color (*f)(Color)) {
  // The source is held by shared pointer until the picture is made. As f is a plain function
  // pointer, a lambda passed for it cannot capture anything.
  return Texture::Later([src, name, f] {
    auto t = Texture::Create(src->width(), src->height(), name);
    for (int y = 0; y < src->height(); ++y)
      for (int x = 0; x < src->width(); ++x) {
        const Rgba8 p = src->GetPixel(x, y);
        t->SetPixel(x, y, f(Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f)));
      }
    t->Apply();
    return t;
  });
}

// The first make given for a key is the one that counts, and a later call with the same key
// ignores its own, so every picture needs a key of its own. Entries stay for the rest of the run.
TexturePtr Cached(const std::string& key, TexturePtr (*make)()) {
  static std::map<std::string, TexturePtr> cache;
  auto& slot = cache[key];
  if (!slot) slot = Texture::Later(make);  // drawn when first shown or measured
  return slot;
}

constexpr int kIcon = 128;

TexturePtr FlagPicture() {
  auto t = Texture::Create(kIcon, kIcon, "CoinKindFinish");
  t->Fill(Rgba8{0, 0, 0, 0});
  for (int y = 14; y < 118; ++y)
    for (int x = 24; x < 32; ++x) Over(*t, x, y, Color::Hex(0xd8e4f0), 1);
  for (int y = 16; y < 72; ++y)
    for (int x = 32; x < 108; ++x) {
      // Each column is shifted by up to 4 pixels, and cy is the row in the flat cloth that shows
      // at this pixel. The checks use cy, so the squares bend with the wave.
      const float wave = std::sin(static_cast<float>(x) * 0.09f) * 4;
      const int cy = static_cast<int>(static_cast<float>(y) - wave);
      if (cy < 16 || cy >= 70) continue;
      // The squares are 13 pixels wide, and an odd sum is dark: x = 50, cy = 20 gives 18 / 13 + 4
      // / 13 = 1 + 0, a dark one.
      const bool dark = ((x - 32) / 13 + (cy - 16) / 13) % 2 == 1;
      Over(*t, x, y, dark ? Color::Hex(0x202838) : Color::Hex(0xf4f8ff), 1);
    }
  t->Apply();
  return t;
}

TexturePtr HiddenPicture() {
  // A coin's outline, dashed, with a question mark's dot: a coin hidden in a block.
  auto t = Texture::Create(kIcon, kIcon, "CoinKindHidden");
  t->Fill(Rgba8{0, 0, 0, 0});
  for (int y = 0; y < kIcon; ++y)
    for (int x = 0; x < kIcon; ++x) {
      const float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
      const float d = std::hypot(dx, dy);
      const float ang = std::atan2(dy, dx);
      // The sine makes ten dashes around the circle, and the limit of -0.2 makes them a little
      // longer than the gaps.
      if (std::abs(d - 46) < 5 && std::sin(ang * 10) > -0.2f) Over(*t, x, y, Color::Hex(0xffe890), 1 - Smooth(3.5f, 5, std::abs(d - 46)));
      const float q = std::hypot(dx, dy + 18);
      // The hook is a circle of radius 16 centred 18 pixels above the middle, with its lower left
      // part left open. The next two tests add the stem and the dot.
      if (std::abs(q - 16) < 4 && (dy < -14 || dx > 0)) Over(*t, x, y, Color::Hex(0xfff4c0), 1);
      if (std::abs(dx) < 4 && dy > -4 && dy < 10) Over(*t, x, y, Color::Hex(0xfff4c0), 1);
      if (std::hypot(dx, dy - 22) < 5) Over(*t, x, y, Color::Hex(0xfff4c0), 1);
    }
  t->Apply();
  return t;
}

TexturePtr AlienPicture() {
  auto t = Texture::Create(kIcon, kIcon, "CoinKindGoldenAlien");
  t->Fill(Rgba8{0, 0, 0, 0});
  // The dome comes first, so that the saucer painted next covers its lower part.
  Planet(*t, 64, 58, 22, Color::Hex(0xfff2a0), Color::Hex(0x8a6010));
  for (int y = 0; y < kIcon; ++y)
    for (int x = 0; x < kIcon; ++x) {
      const float dx = (static_cast<float>(x) - 63.5f) / 52, dy = (static_cast<float>(y) - 72) / 15;
      const float d = dx * dx + dy * dy;
      if (d < 1) {
        // The saucer is brightest along its top edge, where light is 1, and falls to 0.55 at the
        // bottom.
        const float light = 0.55f + 0.45f * (1 - dy) * 0.5f;
        Over(*t, x, y, Color::Lerp(Color::Hex(0x7a5208), Color::Hex(0xffd040), light), 1 - Smooth(0.9f, 1, d));
      }
    }
  // The five lamps at x = 30, 47, 64, 81 and 98 lie on the painted saucer; Add would not show them
  // on the transparent ground.
  for (int i = 0; i < 5; ++i) Glow(*t, 30.0f + 17 * static_cast<float>(i), 76, 5, Color::Hex(0xfff8d0), 0.9f);
  t->Apply();
  return t;
}

TexturePtr ThreeBallsPicture() {
  auto t = Texture::Create(kIcon, kIcon, "ThreeBalls");
  t->Fill(Rgba8{0, 0, 0, 0});
  const float xs[3] = {34, 64, 94}, ys[3] = {78, 46, 78};
  for (int i = 0; i < 3; ++i) Planet(*t, xs[i], ys[i], 22, Color::Hex(0xeef4ff), Color::Hex(0x30405a));
  t->Apply();
  return t;
}

TexturePtr BarPicture() {
  auto t = Texture::Create(256, 32, "ProgressBar");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 256; ++x) {
      // ex and ey are the distances to the nearest side, and the smaller one fades the border over
      // 3 pixels. No clearing is needed first, because every pixel is written.
      const float ex = std::min(static_cast<float>(x) + 0.5f, 255.5f - static_cast<float>(x));
      const float ey = std::min(static_cast<float>(y) + 0.5f, 31.5f - static_cast<float>(y));
      const float edge = Smooth(0, 3, std::min(ex, ey));
      // The shine peaks at row 10 with 1.0 and falls to about 0.68 in the bottom row.
      const float shine = 0.78f + 0.22f * std::cos((static_cast<float>(y) - 10) / 32 * 3.14159f);
      t->SetPixel(x, y, Color(shine, shine, shine, edge));
    }
  t->Apply();
  return t;
}

TexturePtr OutOfRangePicture() {
  auto t = Texture::Create(kIcon, kIcon, "OutOfRange");
  t->Fill(Rgba8{0, 0, 0, 0});
  Planet(*t, 64, 64, 26, Color::Hex(0x5a7aa8), Color::Hex(0x0a1020));
  for (int y = 0; y < kIcon; ++y)
    for (int x = 0; x < kIcon; ++x) {
      const float dx = (static_cast<float>(x) - 63.5f) / 56, dy = (static_cast<float>(y) - 63.5f) / 22;
      const float d = std::abs(std::sqrt(dx * dx + dy * dy) - 1) * 56;
      const float ang = std::atan2(dy, dx);
      // The orbit is cut into fourteen dashes. Its upper half counts as the far side, so it is
      // left out within 27 pixels of the centre, where the planet of radius 26 would hide it.
      if (d < 2.5f && std::sin(ang * 14) > 0 && (dy > 0 || std::hypot(x - 63.5f, y - 63.5f) > 27))
        Over(*t, x, y, Color::Hex(0x60b0ff), 1 - Smooth(1.5f, 2.5f, d));
    }
  t->Apply();
  return t;
}

TexturePtr SparklePicture() {
  auto t = Texture::Create(64, 64, "Sparkle");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = std::abs(static_cast<float>(x) - 31.5f) / 32, dy = std::abs(static_cast<float>(y) - 31.5f) / 32;
      // Each ray is 4 pixels to either side of its axis, since 1 - dx * 8 reaches 0 at dx = 0.125,
      // and it tapers towards its tip.
      const float ray = std::max(std::max(0.0f, 1 - dx * 8) * (1 - dy), std::max(0.0f, 1 - dy * 8) * (1 - dx));
      const float core = std::max(0.0f, 1 - std::hypot(dx, dy) * 2.2f);
      const float a = std::clamp(ray * ray + core * core, 0.0f, 1.0f);
      t->SetPixel(x, y, Color(1, 0.96f, 0.8f, a));
    }
  t->Apply();
  return t;
}

TexturePtr FocusFramePicture() {
  auto t = Texture::Create(128, 128, "FocusFrame");
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // Distance to a rounded rectangle's outline, 10 pixels inside the edge.
      const float qx = std::max(std::abs(static_cast<float>(x) - 63.5f) - 40, 0.0f);
      const float qy = std::max(std::abs(static_cast<float>(y) - 63.5f) - 40, 0.0f);
      // The outline's straight sides lie 40 + 14 = 54 pixels from the centre, with corners of
      // radius 14. In the middle area qx and qy are both 0, so d is 14, beyond the glow's reach of
      // 10, and the inside stays transparent.
      const float d = std::abs(std::hypot(qx, qy) - 14);
      const float line = 1 - Smooth(1.5f, 3.0f, d);
      const float glow = std::max(0.0f, 1 - d / 10) * 0.45f;
      const float a = std::clamp(line + glow * glow, 0.0f, 1.0f);
      t->SetPixel(x, y, Color(0.55f + 0.45f * line, 0.85f + 0.15f * line, 1, a));
    }
  t->Apply();
  return t;
}

// [SECTION] The map backdrop: the Sun at the bottom, then the bodies outward.

struct Body {
  const char* name;
  uint32_t base, shade, nebulaA, nebulaB;
  float radius;  // pixels of a 330-pixel-wide tile (scaled to the tile)
  int kind;      // 0 rocky, 1 banded, 2 ringed, 3 belt, 4 comet, 5 icy dots
};
// The order matters: map tile i draws row i - 1, and the title scene picks its bodies by row
// number. The clamps to 12 in MakeMapTile follow the 13 rows. Belts have radius 0 because their
// rocks get sizes of their own.
constexpr Body kBodies[] = {
    {"Mercury", 0xc8b8a8, 0x2a2018, 0x4a2a18, 0x18304a, 26, 0},
    {"Venus", 0xf0d090, 0x5a3a10, 0x5a4010, 0x3a1a40, 34, 1},
    {"Earth", 0x70b0ff, 0x0a2a50, 0x103a6a, 0x0f5a4a, 36, 0},
    {"Mars", 0xf08050, 0x401008, 0x6a1a10, 0x3a1028, 30, 0},
    {"Belt", 0xa09080, 0x302820, 0x3a3a3a, 0x202a40, 0, 3},
    {"Jupiter", 0xf0c898, 0x5a3018, 0x5a3a20, 0x40201a, 70, 1},
    {"Halley", 0xe0f4ff, 0x406080, 0x1a4a5a, 0x3a1f6e, 10, 4},
    {"Saturn", 0xf0e0a0, 0x5a4a20, 0x5a4a20, 0x2a2040, 54, 2},
    {"Chariklo", 0xb0a090, 0x302820, 0x3a1a4a, 0x1a3a4a, 18, 2},
    {"Uranus", 0x90f0f0, 0x104050, 0x0f4a5a, 0x103040, 44, 2},
    {"Orcus", 0xb0a0c0, 0x201828, 0x2a1a3a, 0x401a2a, 20, 0},
    {"Neptune", 0x6080ff, 0x081050, 0x10206a, 0x1a3a6a, 42, 1},
    {"Kuiper", 0xd0e0ff, 0x203050, 0x2a2a4a, 0x4a1a5a, 0, 5},
};
constexpr int kTileW = 660, kTileH = 650;  // 1320 x 1300 map units at a half

TexturePtr MakeMapTile(int i) {
  BackdropLook look;
  // Tile 0 and the tiles past 13 have no body here; the clamp gives them the first or last row for
  // their cloud tints.
  const int bodyIndex = std::clamp(i - 1, 0, 12);
  const Body& body = kBodies[bodyIndex];
  // The tiles are stacked up the map (tile i + 1 above tile i): each joins its neighbours
  // without a seam. The sky's colour runs on one gradient up the whole map, warm and bright by
  // the Sun, darker and colder outward; the clouds are one pattern across the tiles; their
  // tints blend from this tile's body into the next one's toward the top edge.
  const auto sky = [](int edge) {
    // The colour depends on the edge's number alone, so the top of tile i and the bottom of tile i
    // + 1 both ask for sky(i + 1) and match. The factor 2.2 reaches the darkest colour a little
    // before halfway up the map.
    const float v = static_cast<float>(edge) / static_cast<float>(ScreenArt::kMapBackdropCount);
    return Color::Lerp(Color::Hex(0x3a1808), Color::Hex(0x05060f), std::min(1.0f, v * 2.2f));
  };
  look.bottom = sky(i);
  look.top = sky(i + 1);
  const Body& above = kBodies[std::clamp(i, 0, 12)];
  const auto mix = [](uint32_t a, uint32_t b) { return Color::Lerp(Color::Hex(a), Color::Hex(b), 0.5f); };
  const Body& below = kBodies[std::clamp(i - 2, 0, 12)];
  // Tile 3 shows Earth and blends to an even Earth and Mars mix at its top; tile 4 shows Mars and
  // starts from the same mix at its bottom. Changing one pair of mixes without the other would
  // show a seam.
  look.nebulaA = mix(below.nebulaA, body.nebulaA);
  look.nebulaB = mix(below.nebulaB, body.nebulaB);
  look.nebulaATop = mix(body.nebulaA, above.nebulaA);
  look.nebulaBTop = mix(body.nebulaB, above.nebulaB);
  // The origin's y drops by 2.2 for each tile up the map, because y runs downwards inside a
  // picture. This step is what carries the cloud pattern on from one tile to the next.
  look.cloudOrigin = engine::Vec2{3.1f, 2.2f * static_cast<float>(ScreenArt::kMapBackdropCount - i)};
  look.nebulaStrength = 0.55f;
  look.starCount = 220 + 30 * i;
  auto t = MakeSpaceBackdrop(kTileW, kTileH, 1000u + static_cast<uint32_t>(i) * 31u, look);
  t->name = "MapBackdrop" + std::to_string(i);
  uint32_t seed = 77u + static_cast<uint32_t>(i);
  const float k = kTileW / 330.0f;  // sizes below are given for a 330-pixel tile
  const float side = (i % 2 == 0) ? 0.78f : 0.22f;  // bodies sit beside the path of levels
  if (i == 0) {
    // The Sun rises from the bottom edge.
    Glow(*t, kTileW * 0.5f, kTileH + 40 * k, 330 * k, Color::Hex(0xff9030), 0.9f);
    // The Sun's centre lies 120 pixels below the tile and its radius is 300, so a cap 180 pixels
    // high shows. The glow before it lights the sky behind, and the one after it brightens the
    // disc itself.
    Planet(*t, kTileW * 0.5f, kTileH + 60 * k, 150 * k, Color::Hex(0xfff0a0), Color::Hex(0xff7010));
    Glow(*t, kTileW * 0.5f, kTileH + 60 * k, 200 * k, Color::Hex(0xffd060), 0.5f);
  } else if (i <= 13) {
    // The height stays between 0.35 and 0.65 of the tile, which keeps even the largest disc
    // inside: at the highest it is 227 - 140 = 87 pixels from the top edge.
    const float cx = kTileW * side, cy = kTileH * (0.35f + 0.3f * Rand01(seed));
    const float radius = body.radius * k;
    switch (body.kind) {
      case 3:  // the asteroid belt: a drift of rocks across the tile
        for (int n = 0; n < 90; ++n) {
          const float x = Rand01(seed) * kTileW, y = kTileH * (0.3f + 0.4f * Rand01(seed))  + std::sin(x * 0.02f / k) * 20 * k;
          // Multiplying two random values makes small rocks common and large ones rare, within a
          // range of 3 to 12 pixels in radius.
          Planet(*t, x, y, (1.5f + 4.5f * Rand01(seed) * Rand01(seed)) * k, Color::Hex(body.base), Color::Hex(body.shade));
        }
        break;
      case 4: {  // Halley: a comet with its tail pointing away from the Sun
        for (int n = 0; n < 70; ++n) {
          const float f = static_cast<float>(n) / 70;
          // The tail runs upwards, as the Sun is at the foot of the map. The glows widen and
          // weaken along it, and because they overlap and add up, it is brightest near the head,
          // which is drawn last.
          Glow(*t, cx - 10 * f * k, cy - 110 * f * k, (14 + 28 * f) * k, Color::Hex(0x90d0ff), 0.22f * (1 - f));
        }
        Glow(*t, cx, cy, 26 * k, Color::Hex(0xe0f8ff), 0.9f);
        Planet(*t, cx, cy, radius, Color::Hex(body.base), Color::Hex(body.shade));
        break;
      }
      case 5:  // the Kuiper belt: faint icy worlds
        for (int n = 0; n < 40; ++n)
          Planet(*t, Rand01(seed) * kTileW, Rand01(seed) * kTileH, (1.5f + 5 * Rand01(seed) * Rand01(seed)) * k,
                 Color::Hex(body.base), Color::Hex(body.shade));
        break;
      default:
        Glow(*t, cx, cy, radius * 1.8f, Color::Hex(body.base), 0.18f);
        // The whole ring goes under the planet and the near half is repeated over it at a higher
        // opacity, so this call, the planet and the last call must keep their order.
        if (body.kind == 2) Ring(*t, cx, cy, radius * 1.9f, radius * 0.45f, radius * 0.28f,
                                 Color::Hex(body.base, 0.55f), false);
        Planet(*t, cx, cy, radius, Color::Hex(body.base), Color::Hex(body.shade), body.kind == 1 ? 0.45f : 0,
               seed);
        if (body.kind == 2) Ring(*t, cx, cy, radius * 1.9f, radius * 0.45f, radius * 0.28f,
                                 Color::Hex(body.base, 0.8f), true);
        break;
    }
  } else {
    // Beyond the Kuiper belt: far galaxies, clear of the edges where the tiles meet.
    for (int n = 0; n < 3; ++n)
      Glow(*t, Rand01(seed) * kTileW, (0.25f + 0.5f * Rand01(seed)) * kTileH, (30 + 30 * Rand01(seed)) * k,
           Color::Hex(0x8070ff), 0.12f);
  }
  t->Apply();
  return t;
}

TexturePtr TitleBackdropPicture() {
  BackdropLook look;
  look.top = Color::Hex(0x040612);
  look.bottom = Color::Hex(0x1a0c10);
  look.nebulaA = Color::Hex(0x3a1f6e);
  look.nebulaB = Color::Hex(0x0f4a6a);
  look.nebulaStrength = 0.7f;
  look.starCount = 1400;
  constexpr int W = 1280, H = 720;
  auto t = MakeSpaceBackdrop(W, H, 2026u, look);
  t->name = "TitleBackdrop";
  // The Sun just below the right-hand corner, its light spilling over the scene.
  Glow(*t, W * 0.95f, H * 1.15f, 900, Color::Hex(0xff8030), 0.8f);
  // The centre is at 1.2 * 720 = 864 with a radius of 300, so the disc reaches up to row 564 and
  // its top 156 rows are in the picture.
  Planet(*t, W * 0.95f, H * 1.2f, 300, Color::Hex(0xfff0a0), Color::Hex(0xff6010));
  Glow(*t, W * 0.95f, H * 1.2f, 420, Color::Hex(0xffd060), 0.45f);
  // The bodies strung outward along an arc, smaller with distance.
  const float xs[6] = {0.78f, 0.66f, 0.55f, 0.40f, 0.26f, 0.12f};
  const float ys[6] = {0.80f, 0.70f, 0.62f, 0.58f, 0.50f, 0.36f};
  // Rows of kBodies from the Sun outward: Mercury, Earth, Mars, Jupiter, Saturn and Neptune.
  // Reordering that table would change which bodies appear here.
  const int bodies[6] = {0, 2, 3, 5, 7, 11};
  for (int i = 0; i < 6; ++i) {
    const Body& b = kBodies[bodies[i]];
    const float r = std::max(6.0f, b.radius * 0.9f);
    const float cx = W * xs[i], cy = H * ys[i];
    Glow(*t, cx, cy, r * 2, Color::Hex(b.base), 0.15f);
    if (b.kind == 2) Ring(*t, cx, cy, r * 1.9f, r * 0.45f, r * 0.28f, Color::Hex(b.base, 0.55f), false);
    Planet(*t, cx, cy, r, Color::Hex(b.base), Color::Hex(b.shade), b.kind == 1 ? 0.45f : 0, 3);
    if (b.kind == 2) Ring(*t, cx, cy, r * 1.9f, r * 0.45f, r * 0.28f, Color::Hex(b.base, 0.8f), true);
  }
  t->Apply();
  return t;
}

}  // namespace

TexturePtr ScreenArt::TitleBackdrop() { return Cached("title", TitleBackdropPicture); }

TexturePtr ScreenArt::DimCoin(int pixels) {
  static std::map<int, TexturePtr> cache;
  // Sizes in the same bucket share one texture, made from the size that was asked for first.
  auto& slot = cache[Icons::Bucket(pixels)];
  if (!slot)
    slot = Recolored(Icons::SilverCoin(pixels), "SilverCoinDim", [](Color c) {
      // A white pixel becomes (0.32, 0.336, 0.384), a dark grey with a touch of blue, and a
      // quarter of its opacity goes too.
      const float l = (c.r + c.g + c.b) / 3 * 0.32f;
      return Color(l, l * 1.05f, l * 1.2f, c.a * 0.75f);
    });
  return slot;
}

TexturePtr ScreenArt::MultiCoin(int pixels) {
  static std::map<int, TexturePtr> cache;
  auto& slot = cache[Icons::Bucket(pixels)];
  if (!slot)
    slot = Recolored(Icons::SilverCoin(pixels), "MultiCoin", [](Color c) {
      const float l = (c.r + c.g + c.b) / 3;
      // A light grey of 0.8 becomes (1.0, 0.76, 0.28), an orange gold. The limits are needed for
      // brighter pixels, where 1.25 * l passes 1.
      return Color(std::min(1.0f, l * 1.25f), std::min(1.0f, l * 0.95f), l * 0.35f, c.a);
    });
  return slot;
}

const std::array<TexturePtr, 10>& ScreenArt::CoinKindIcons() {
  static const std::array<TexturePtr, 10> icons = [] {
    std::array<TexturePtr, 10> a;
    a[0] = Cached("flag", FlagPicture);
    for (int n = 1; n <= 3; ++n) a[static_cast<size_t>(n)] = Icons::Stars(n, true);
    a[4] = Icons::Ball(Color::Hex(0xbfe0ff));
    // Two kinds share this one texture, so a change to it shows for both.
    a[5] = a[6] = Cached("hidden", HiddenPicture);
    a[7] = Icons::Block();
    a[8] = Icons::BonusItem();
    a[9] = Cached("alien", AlienPicture);
    return a;
  }();
  return icons;
}

TexturePtr ScreenArt::ThreeBalls() { return Cached("threeBalls", ThreeBallsPicture); }
TexturePtr ScreenArt::ProgressBar() { return Cached("bar", BarPicture); }
TexturePtr ScreenArt::OutOfRange() { return Cached("outOfRange", OutOfRangePicture); }
TexturePtr ScreenArt::FocusFrame() { return Cached("focus", FocusFramePicture); }
TexturePtr ScreenArt::Sparkle() { return Cached("sparkle", SparklePicture); }

TexturePtr ScreenArt::MapBackdrop(int index) {
  static std::array<TexturePtr, kMapBackdropCount> tiles;
  // An index outside the map gives the nearest tile: -3 gives tile 0. The clamped value is also
  // the one the lambda keeps for drawing later.
  const int i = std::clamp(index, 0, kMapBackdropCount - 1);
  auto& slot = tiles[static_cast<size_t>(i)];
  if (!slot) slot = Texture::Later([i] { return MakeMapTile(i); });  // drawn when first shown
  return slot;
}

}  // namespace content
