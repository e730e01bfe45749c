/*
 * Paints the backdrops of the solar system's bodies and derives their block and glow colours, all
 * from one table of looks. A tier is clamped to a row of that table. To make a backdrop, the row's
 * space colours go to MakeSpaceBackdrop, the result is copied into a floating-point Canvas,
 * PaintBody draws the body over it, and Store writes the pixels back, so Store has to come last.
 * Backdrop wraps this in a deferred texture per body and the art cache. The colour functions read
 * the table alone and need no picture.
 */
#include "content/art/BodyLooks.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/art/SpaceBackdrop.h"
#include "engine/ArtCache.h"

namespace content {
using engine::Color;

namespace {

// Selects the scene in PaintBody and the surface pattern in SurfaceAt, so a new kind needs a case
// in both switches. Rows can share a kind: Uranus and Neptune are both IceGiant and are told apart
// by their colour a.
enum class Kind { Rocky, Clouds, Earth, Mars, Belt, Banded, Comet, Ringed, Chariklo, IceGiant, Orcus, Kuiper };

struct Body {
  // Also goes into the texture's name and the art cache key, so it must be unique among the rows.
  const char* name;
  Kind kind;
  uint32_t top, bottom, nebulaA, nebulaB;  // the space around it
  float nebulaStrength;
  // Colour a does more than paint: it seeds the craters and the scattered rocks, and it identifies
  // the two ice giants. Changing it moves those details, and the ice giants must not share a
  // value.
  uint32_t a, b, c;          // the body's own colours
  // The Belt and Kuiper rows have radius 0, because their scenes place many small rocks and ignore
  // the centre and radius.
  float x, y, radius;        // centre in fractions of the picture, radius in fractions of its height
  // Values past 360 are allowed, as Hsv wraps them: Chariklo's 375 becomes 15.
  float hueFrom, hueTo;      // the plain blocks' hues (degrees)
  float saturation;          // of the plain blocks, 1: full
};

// Placed clear of the field, which covers the middle two fifths of the picture.
const Body kBodies[BodyLooks::kBodies] = {
    {"Mercury", Kind::Rocky, 0x0a0705, 0x1c0f08, 0x5a3018, 0x3a2a20, 0.65f, 0x9a8f86, 0x5e5650, 0xd8cbbd, 0.84f, 0.30f, 0.20f, 18, 44, 0.6f},
    {"Venus", Kind::Clouds, 0x0c0904, 0x261a06, 0x6a4a12, 0x4a2a10, 0.7f, 0xf0d28a, 0xc89a48, 0xfff0c0, 0.16f, 0.34f, 0.24f, 44, 62, 1.0f},
    {"Earth", Kind::Earth, 0x030812, 0x061a2a, 0x0f3a6a, 0x0f4a3a, 0.7f, 0x1c5ab8, 0x3c8a3a, 0xffffff, 0.83f, 0.36f, 0.26f, 105, 210, 0.9f},
    {"Mars", Kind::Mars, 0x0c0403, 0x240806, 0x6a1a10, 0x3a1018, 0.7f, 0xc8562c, 0x7a2c18, 0xf4e8e0, 0.17f, 0.30f, 0.21f, 352, 22, 0.95f},
    {"Belt", Kind::Belt, 0x07070a, 0x141418, 0x34302c, 0x202a40, 0.55f, 0x8a7e70, 0x4e463e, 0xb8aa98, 0.5f, 0.5f, 0.0f, 25, 215, 0.4f},
    {"Jupiter", Kind::Banded, 0x0a0604, 0x1e120a, 0x5a3a20, 0x40201a, 0.6f, 0xe8cfa8, 0xb0764a, 0xc8482c, 0.86f, 0.38f, 0.34f, 0, 40, 1.0f},
    {"Halley", Kind::Comet, 0x02060c, 0x06141e, 0x14465a, 0x2a1a5e, 0.75f, 0xffffff, 0x9fe8ff, 0xfff0c0, 0.13f, 0.20f, 0.05f, 175, 225, 0.7f},
    {"Saturn", Kind::Ringed, 0x0a0805, 0x1a1408, 0x4a3e1c, 0x2a2040, 0.6f, 0xe8d6a0, 0xc0a064, 0xd8c898, 0.84f, 0.32f, 0.2f, 34, 54, 0.42f},
    {"Chariklo", Kind::Chariklo, 0x08040a, 0x1a0a1a, 0x4a1a4a, 0x1a3a4a, 0.65f, 0x7a5a58, 0x4a3436, 0xd0b0a0, 0.16f, 0.28f, 0.10f, 320, 375, 0.75f},
    {"Uranus", Kind::IceGiant, 0x030a0c, 0x08201f, 0x0f4a5a, 0x103a40, 0.65f, 0xa8e8ea, 0x7ccad4, 0xd8ffff, 0.85f, 0.34f, 0.22f, 160, 200, 0.65f},
    {"Orcus", Kind::Orcus, 0x05040a, 0x100a1a, 0x2a1a3a, 0x3a1a2a, 0.6f, 0x5a5468, 0x2e2a38, 0xa8a4c0, 0.15f, 0.32f, 0.15f, 255, 305, 0.6f},
    {"Neptune", Kind::IceGiant, 0x02040e, 0x040c26, 0x10206a, 0x1a3a6a, 0.7f, 0x2a5ae0, 0x1a3aa8, 0xe0f0ff, 0.84f, 0.33f, 0.23f, 205, 250, 0.95f},
    {"Kuiper", Kind::Kuiper, 0x030308, 0x0a0816, 0x22224a, 0x3a1a4a, 0.5f, 0xd8c8e8, 0x9a8aa8, 0xfff4e0, 0.5f, 0.5f, 0.0f, 280, 345, 0.5f},
};

// Out-of-range tiers get the nearest end row: -1 gives Mercury and 20 gives Kuiper, so the index
// stays inside the table.
const Body& Of(int tier) { return kBodies[std::clamp(tier, 0, BodyLooks::kBodies - 1)]; }

// Builds the colour from its strongest channel c, its second channel x and a grey lift m. For hue
// 90 with s and v at 1, x is 1 - |1.5 - 1| = 0.5, which gives (0.5, 1, 0).
Color Hsv(float hueDegrees, float s, float v) {
  float h = std::fmod(hueDegrees, 360.0f);
  // fmod keeps the sign of its input, so -30 stays -30 and needs a full turn added to become 330.
  if (h < 0) h += 360;
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  if (h < 60) r = c, g = x;
  else if (h < 120) r = x, g = c;
  else if (h < 180) g = c, b = x;
  else if (h < 240) g = x, b = c;
  else if (h < 300) r = x, b = c;
  else r = c, b = x;
  return {r + m, g + m, b + m, 1};
}

// Small local generator, so making a picture never disturbs the game's random numbers.
struct Lcg {
  uint32_t s;
  float Next() {
    // Unsigned overflow wraps by definition, which gives the modulo 2^32 that the generator relies
    // on.
    s = s * 1664525u + 1013904223u;
    // Drops the low eight bits and divides the remaining 24 by 2^24. A float holds 24 bits
    // exactly, so the result is from 0 up to but not including 1.
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

struct V3 {
  float x, y, z;
};
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The vector must not be zero, since its length is the divisor.
V3 Normalised(V3 v) {
  const float l = std::sqrt(Dot(v, v));
  return {v.x / l, v.y / l, v.z / l};
}
// Doubles the frequency and halves the strength at each octave. The result is signed around 0,
// which is why callers shift it, cut it off at 0 or pass it through Mix.
float Fbm(V3 p, int octaves = 5) { return stb_perlin_fbm_noise3(p.x, p.y, p.z, 2.0f, 0.5f, octaves); }
// Clamping t lets callers pass raw noise expressions that stray outside 0 to 1 without
// overshooting either colour.
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

// Light falls from the upper left and a little from in front.
const V3 kLight = Normalised({-0.62f, -0.42f, 0.66f});

// A floating-point working copy of a texture, so that many blends and glows can pile up without
// rounding to 8 bits after each step. It keeps a reference to the texture, which must outlive it,
// and the texture stays unchanged until Store.
class Canvas {
 public:
  Canvas(engine::Texture& t) : tex_(t), w_(t.width()), h_(t.height()), px_(t.pixels().size()) {
    for (size_t i = 0; i < px_.size(); ++i) {
      const engine::Rgba8 p = t.pixels()[i];
      px_[i] = Color(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1);
    }
  }
  int w() const { return w_; }
  int h() const { return h_; }
  // Does no bounds check; Blend and Add test the coordinates before calling it.
  Color& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  void Blend(int x, int y, Color c, float alpha) {
    // Clipping here lets shapes hang over the border. At 640 by 360 Jupiter is centred at x = 550
    // with a radius of 122, so its right side falls outside.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
    Color& p = at(x, y);
    p = Color::Lerp(p, c, std::min(alpha, 1.0f));
  }
  // Sums light without a cap, so overlapping glows build up. Whatever this does to alpha, Store
  // sets it back to 1.
  void Add(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Color& p = at(x, y);
    p = p + c;
  }
  void Store() {
    for (size_t i = 0; i < px_.size(); ++i) {
      Color c = px_[i];
      c.a = 1;
      tex_.pixels()[i] = engine::Rgba8::From(c);
    }
    tex_.Apply();
  }

 private:
  engine::Texture& tex_;
  int w_, h_;
  std::vector<Color> px_;
};

// The colour of a body's surface at a point n of its unit sphere (n.z toward the viewer).
using Surface = Color (*)(const Body& b, V3 n);

// Gives the ground colour at n with craters laid over it, later craters on top of earlier ones.
// craterScale multiplies the crater radii: 1 for Rocky and Chariklo, 0.8 for Orcus and 0.5 for
// Mars.
Color RockySurface(const Body& b, V3 n, float craterScale) {
  const Color a = Color::Hex(b.a), dark = Color::Hex(b.b), light = Color::Hex(b.c);
  Color col = Mix(dark, a, 0.5f + 0.8f * Fbm({n.x * 2.5f, n.y * 2.5f, n.z * 2.5f}));
  // Craters at fixed places on the sphere: dark floors, bright rims.
  Lcg rng{static_cast<uint32_t>(b.a)};
  // The generator restarts from the same seed at each surface point, so neighbouring pixels agree
  // on where the craters are. The random draws must therefore stay ahead of the continue below, or
  // the sequence would depend on the point.
  for (int k = 0; k < 34; ++k) {
    // Braced initialisers run left to right, so x, y and z take their draws in a fixed order.
    const V3 c = Normalised({rng.Next() * 2 - 1, rng.Next() * 2 - 1, rng.Next() * 2 - 1});
    // An angle in radians, from 0.06 to just under 0.28 before scaling. Multiplying two draws
    // makes small craters more common than large ones.
    const float size = (0.06f + 0.22f * rng.Next() * rng.Next()) * craterScale;
    // Rounding can push the dot product slightly past 1, where acos would return NaN, hence the
    // clamp.
    const float d = std::acos(std::clamp(Dot(n, c), -1.0f, 1.0f));
    if (d > size) continue;
    const float f = d / size;
    // The inner 80% is floor. Across the rim the light colour rises from 0 to one half: at f = 0.9
    // the mix is 0.25.
    col = f < 0.8f ? col * 0.78f : Mix(col, light, (f - 0.8f) * 2.5f);
  }
  return col;
}

// Here n.y grows downward like the picture's rows, so negative values are the upper half of the
// body.
Color SurfaceAt(const Body& b, V3 n) {
  const Color a = Color::Hex(b.a), bb = Color::Hex(b.b), c = Color::Hex(b.c);
  switch (b.kind) {
    case Kind::Rocky:
    case Kind::Chariklo:
      return RockySurface(b, n, 1.0f);
    case Kind::Orcus:
      return Mix(RockySurface(b, n, 0.8f), c, std::max(0.0f, Fbm({n.x * 4, n.y * 4, n.z * 4}) - 0.2f));
    case Kind::Clouds: {
      // Latitude sets the stripes and the noise bends them, so the sine below gives wavy cloud
      // bands instead of straight ones.
      const float t = n.y * 5 + Fbm({n.x * 1.8f, n.y * 1.8f, n.z * 1.8f}) * 2.2f;
      return Mix(Mix(bb, a, 0.5f + 0.5f * std::sin(t * 2.2f)), c, std::max(0.0f, Fbm({n.x * 5, n.y * 3, n.z * 5}, 4)));
    }
    case Kind::Earth: {
      const float land = Fbm({n.x * 1.9f + 3, n.y * 1.9f, n.z * 1.9f});
      // Noise above 0.08 is land, turning browner as it rises: 0.28 gives an even mix. Below that
      // is sea, darker as the noise sinks. From 0 to 0.08, -land is not positive and clamps to the
      // plain sea colour.
      Color col = land > 0.08f ? Mix(bb, Color::Hex(0x9a8050), (land - 0.08f) * 2.5f) : Mix(a, Color::Hex(0x0a2a6a), -land);
      if (std::fabs(n.y) > 0.86f) col = c;
      // The offset of 7 samples another part of the noise than the land does, so clouds do not
      // follow the coastlines. Cover starts at 0.12 and is complete near 0.57.
      const float cloud = Fbm({n.x * 3.5f, n.y * 5.0f, n.z * 3.5f + 7}, 4);
      return Mix(col, c, (cloud - 0.12f) * 2.2f);
    }
    case Kind::Mars: {
      Color col = RockySurface(b, n, 0.5f);
      col = Mix(col, bb, (Fbm({n.x * 2.2f + 5, n.y * 2.2f, n.z * 2.2f}) - 0.05f) * 2.0f);
      // The factor 12 makes the cap complete at n.y = -0.923, leaving a narrow soft border.
      if (n.y < -0.84f) col = Mix(col, c, (-n.y - 0.84f) * 12);  // the polar cap at the top
      return col;
    }
    case Kind::Banded: {
      // The noise changes faster along y than along x and z, which stretches the swirls along the
      // bands.
      const float t = n.y * 10 + Fbm({n.x * 2.5f, n.y * 6, n.z * 2.5f}) * 1.4f;
      Color col = Mix(a, bb, 0.5f + 0.5f * std::sin(t));
      // The great red spot, in the southern half.
      const float dx = (n.x + 0.25f) / 0.2f, dy = (n.y - 0.38f) / 0.1f;
      const float spot = dx * dx + dy * dy;
      // The spot is an ellipse where the value 1 is its outline. It is solid below 0.375 and fades
      // from there to the edge.
      if (spot < 1) col = Mix(col, c, (1 - spot) * 1.6f);
      return col;
    }
    case Kind::Ringed: {
      const float t = n.y * 7 + Fbm({n.x * 2, n.y * 5, n.z * 2}, 3) * 0.8f;
      // A swing of 0.35 keeps the mix between 0.15 and 0.85, so these bands are softer than those
      // of the Banded kind, which use the full range.
      return Mix(a, bb, 0.5f + 0.35f * std::sin(t));
    }
    case Kind::IceGiant: {
      const float t = n.y * 6 + Fbm({n.x * 2, n.y * 4, n.z * 2}, 3) * 0.6f;
      Color col = Mix(a, bb, 0.5f + 0.3f * std::sin(t));
      // Relies on Neptune staying at index 11 of the table, as PaintBody relies on Uranus at index
      // 9.
      if (b.a == kBodies[11].a) {  // Neptune: a dark spot and bright streaks of cloud
        const float dx = (n.x - 0.2f) / 0.16f, dy = (n.y + 0.2f) / 0.08f;
        if (dx * dx + dy * dy < 1) col = col * 0.55f;
        // Noise that varies far faster in y than in x comes out as thin streaks along the
        // latitude.
        col = Mix(col, c, (Fbm({n.x * 8, n.y * 30, n.z * 8}, 3) - 0.3f) * 1.5f);
      }
      return col;
    }
    case Kind::Belt:
    case Kind::Comet:
    case Kind::Kuiper:
      break;
  }
  // Reached by the kinds that break out of the switch; PaintBody does not draw those three with
  // Sphere.
  return a;
}

// Draws a lit sphere of radius r at (cx, cy); `atmosphere` brightens the limb in its colour.
void Sphere(Canvas& cv, const Body& b, float cx, float cy, float r, Color atmosphere, float atmosphereStrength,
            Color (*surface)(const Body&, V3) = SurfaceAt) {
  // Two pixels of margin make room for the halo, which extends 1.5 pixels beyond the rim.
  const int x0 = static_cast<int>(cx - r - 2), x1 = static_cast<int>(cx + r + 2);
  const int y0 = static_cast<int>(cy - r - 2), y1 = static_cast<int>(cy + r + 2);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float edge = (1 - d) * r;  // pixels inside the rim
      if (edge < -1.5f) continue;
      if (edge < 0) {
        // The halo is half the atmosphere's strength at the rim and 0 at 1.5 pixels out; at 0.75
        // pixels it is a quarter. With strength 0, as for the moons, it adds nothing.
        cv.Add(x, y, atmosphere * (atmosphereStrength * 0.5f * (1 + edge / 1.5f)));
        continue;
      }
      // Recovers the depth of the unit sphere from the flat position. The max guards the root
      // against a tiny negative value at the rim.
      const V3 n{dx, dy, std::sqrt(std::max(0.0f, 1 - dx * dx - dy * dy))};
      const float light = std::max(0.0f, Dot(n, kLight));
      // 5% of the colour remains on the night side, and the power 0.8 lifts the half-lit zone:
      // light 0.5 counts as about 0.57.
      Color col = surface(b, n) * (0.05f + 0.95f * std::pow(light, 0.8f));
      // The cube keeps the haze near 0 at the centre and strongest at the limb. The 0.3 leaves a
      // faint rim on the dark side as well.
      col = col + atmosphere * (atmosphereStrength * std::pow(1 - n.z, 3.0f) * (0.3f + light));
      cv.Blend(x, y, col, std::min(1.0f, edge + 0.5f));
    }
}

// A lumpy little rock: a sphere whose outline wobbles.
void Rock(Canvas& cv, float cx, float cy, float r, Color color, uint32_t seed) {
  // Turns the lobes of the outline and shifts the grain, so different seeds give different rocks.
  // Seeds equal modulo 97 give the same phase.
  const float phase = static_cast<float>(seed % 97);
  // The two waves can push the outline out to 1.34 r, so the box reaches 1.4 r.
  for (int y = static_cast<int>(cy - r * 1.4f); y <= static_cast<int>(cy + r * 1.4f); ++y)
    for (int x = static_cast<int>(cx - r * 1.4f); x <= static_cast<int>(cx + r * 1.4f); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float ang = std::atan2(dy, dx);
      const float rr = r * (1 + 0.22f * std::sin(ang * 3 + phase) + 0.12f * std::sin(ang * 5 + phase * 1.7f));
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > rr + 1) continue;
      // Dividing by the wobbling radius rather than r makes the surface turn edge-on exactly at
      // the lumpy outline.
      const float nx = dx / rr, ny = dy / rr;
      const V3 n{nx, ny, std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny))};
      const float grain = 0.85f + 0.3f * stb_perlin_noise3(x * 0.3f + phase, y * 0.3f, 1.0f, 0, 0, 0);
      const float light = std::max(0.0f, Dot(n, kLight));
      cv.Blend(x, y, color * (grain * (0.08f + 0.92f * light)), std::clamp(rr + 1 - d, 0.0f, 1.0f));
    }
}

// A ring seen at a slant: drawn in two halves around the body it circles.
struct Ring {
  float cx, cy, inner, outer, squash, tilt;  // radii in pixels; squash: minor / major
  Color color;
  float opacity;
  float bands;  // how many light and dark rings across its width
};

// A ring is drawn with the back half first, then the body, then the front half. The front half is
// where v is positive, the lower side when the tilt is small.
void DrawRing(Canvas& cv, const Ring& ring, bool frontHalf) {
  const float ca = std::cos(ring.tilt), sa = std::sin(ring.tilt);
  const int reach = static_cast<int>(ring.outer + 2);
  for (int y = static_cast<int>(ring.cy) - reach; y <= static_cast<int>(ring.cy) + reach; ++y)
    for (int x = static_cast<int>(ring.cx) - reach; x <= static_cast<int>(ring.cx) + reach; ++x) {
      const float dx = x + 0.5f - ring.cx, dy = y + 0.5f - ring.cy;
      // Undoes the tilt and stretches the short axis, so the ellipse becomes a circle that can be
      // measured by radius. With squash 0.3 and no tilt, a pixel 30 below the centre has v = 100.
      const float u = dx * ca + dy * sa, v = (-dx * sa + dy * ca) / ring.squash;
      // Gives each pixel to exactly one half, so the translucent ring is not blended twice along
      // the seam.
      if ((v > 0) != frontHalf) continue;
      const float rho = std::sqrt(u * u + v * v);
      if (rho < ring.inner || rho > ring.outer) continue;
      const float f = (rho - ring.inner) / (ring.outer - ring.inner);
      // The first sine makes the stripes and the second varies their contrast across the width.
      const float band = 0.6f + 0.4f * std::sin(f * ring.bands * 6.2831853f) * std::sin(f * 3.1415927f * 1.3f + 0.4f);
      const float gap = std::fabs(f - 0.62f) < 0.035f ? 0.15f : 1.0f;  // a dark division
      cv.Blend(x, y, ring.color * (0.6f + 0.4f * band), ring.opacity * gap * std::min(1.0f, std::min(rho - ring.inner, ring.outer - rho)));
    }
}

// A bright soft glow, added.
void Glow(Canvas& cv, float cx, float cy, float radius, Color color) {
  // At three radii the glow has fallen to exp(-9), about 0.0001, so the square cut-off cannot be
  // seen.
  const int r = static_cast<int>(radius * 3);
  for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
    for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      cv.Add(x, y, color * std::exp(-(dx * dx + dy * dy) / (radius * radius)));
    }
}

void PaintBody(Canvas& cv, const Body& b) {
  const float h = static_cast<float>(cv.h()), w = static_cast<float>(cv.w());
  // The radius follows the height while x follows the width, so a body stays round at other
  // picture shapes.
  const float cx = b.x * w, cy = b.y * h, r = b.radius * h;
  // A fixed seed per body repeats the same rocks each time. The Belt and Kuiper scenes are the
  // ones that draw from it.
  Lcg rng{static_cast<uint32_t>(b.a) * 2654435761u + 99u};
  switch (b.kind) {
    case Kind::Rocky:
    case Kind::Mars:
    case Kind::Banded:
      Sphere(cv, b, cx, cy, r, Color::Hex(b.kind == Kind::Mars ? 0xff9070 : 0xffe0b0), b.kind == Kind::Rocky ? 0.1f : 0.35f);
      break;
    case Kind::Clouds:
      Sphere(cv, b, cx, cy, r, Color::Hex(0xffe8a0), 0.9f);
      break;
    case Kind::Earth:
      // The Moon that follows is drawn from Mercury's row, which lends it a cratered grey surface,
      // with no atmosphere.
      Sphere(cv, b, cx, cy, r, Color::Hex(0x60b0ff), 1.1f);
      // The Moon, small and grey, off to one side.
      Sphere(cv, kBodies[0], cx - r * 1.55f, cy + r * 0.9f, r * 0.27f, Color::Black(), 0);
      break;
    case Kind::Orcus:
      Sphere(cv, b, cx, cy, r, Color::Hex(0x8080c0), 0.15f);
      Sphere(cv, b, cx + r * 1.7f, cy - r * 0.8f, r * 0.32f, Color::Black(), 0);  // its moon Vanth
      break;
    case Kind::IceGiant: {
      const bool uranus = b.a == kBodies[9].a;
      // The tilt is in radians: 1.35 stands Uranus's ring almost upright, about 77 degrees, while
      // Neptune's leans slightly the other way.
      const Ring ring{cx, cy, r * 1.45f, r * 1.75f, uranus ? 0.22f : 0.12f, uranus ? 1.35f : -0.35f,
                      Color::Hex(uranus ? 0xbfe8f0 : 0x8fa8e0), uranus ? 0.35f : 0.18f, 3};
      DrawRing(cv, ring, false);
      Sphere(cv, b, cx, cy, r, Color::Hex(uranus ? 0xd0ffff : 0x6090ff), 0.8f);
      DrawRing(cv, ring, true);
      break;
    }
    case Kind::Ringed: {
      const Ring ring{cx, cy, r * 1.25f, r * 2.25f, 0.3f, -0.32f, Color::Hex(b.c), 0.9f, 5};
      DrawRing(cv, ring, false);
      Sphere(cv, b, cx, cy, r, Color::Hex(0xfff0c0), 0.4f);
      DrawRing(cv, ring, true);
      break;
    }
    case Kind::Chariklo: {
      // Two narrow rings with a clear gap. At a height of 360 the body's radius is 36, so they
      // span about 67 to 72 and 81 to 84 pixels.
      const Ring inner{cx, cy, r * 1.85f, r * 2.0f, 0.32f, 0.25f, Color::Hex(0xe8c8b8), 0.8f, 1};
      const Ring outer{cx, cy, r * 2.25f, r * 2.33f, 0.32f, 0.25f, Color::Hex(0xe8c8b8), 0.6f, 1};
      // Both back halves must precede the body and both front halves follow it, or a ring would
      // cut through the sphere.
      DrawRing(cv, inner, false);
      DrawRing(cv, outer, false);
      Sphere(cv, b, cx, cy, r, Color::Black(), 0);
      DrawRing(cv, inner, true);
      DrawRing(cv, outer, true);
      break;
    }
    case Kind::Comet: {
      // Two tails streaming away from the Sun (down and to the right): a broad curved one of
      // dust and a straight blue one of gas.
      const float len = w * 0.75f;
      for (int y = 0; y < cv.h(); ++y)
        for (int x = 0; x < cv.w(); ++x) {
          const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
          for (int tail = 0; tail < 2; ++tail) {
            const float ang = tail == 0 ? 0.42f : 0.3f;
            const float ux = std::cos(ang), uy = std::sin(ang);
            // t is the distance along the tail and s the signed offset to its side. Negative t
            // lies ahead of the head, where there is no tail.
            const float t = dx * ux + dy * uy;
            if (t < 0) continue;
            float s = -dx * uy + dy * ux;
            // The bend grows with the square of the distance: in a picture 640 wide it is about 55
            // pixels at t = 240.
            if (tail == 0) s -= t * t / (len * 2.2f);  // the dust tail bends
            const float width = (tail == 0 ? 5.0f : 2.5f) + t * (tail == 0 ? 0.2f : 0.07f);
            // Dust fades faster along its length than gas, with decay lengths of 0.32 and 0.45 of
            // len.
            const float fade = std::exp(-t / (len * (tail == 0 ? 0.32f : 0.45f)));
            const float k = std::exp(-(s * s) / (width * width)) * fade;
            cv.Add(x, y, (tail == 0 ? Color::Hex(0xfff0c0) : Color::Hex(0x70c8ff)) * (k * (tail == 0 ? 0.55f : 0.5f)));
          }
        }
      Glow(cv, cx, cy, r * 0.9f, Color::Hex(b.b) * 0.8f);  // the coma
      Glow(cv, cx, cy, r * 0.25f, Color::Hex(b.a) * 1.2f);  // the nucleus
      break;
    }
    case Kind::Belt: {
      // A dusty band of rocks across the picture, large ones near, small ones far.
      for (int k = 0; k < 70; ++k) {
        const float t = rng.Next();
        // t drives both coordinates, so the band slopes from 0.18 of the height at the left to
        // 0.68 at the right, with a scatter of 0.14 either way.
        const float x = t * w, y = h * (0.18f + 0.5f * t) + (rng.Next() - 0.5f) * h * 0.28f;
        if (std::fabs(x - w * 0.5f) < w * 0.2f && rng.Next() < 0.7f) continue;  // keep the field clear
        // Cubing the draw makes most rocks small: 0.5 gives a radius of 2.95, while the largest
        // stay below 15.2.
        const float size = 1.2f + 14.0f * std::pow(rng.Next(), 3.0f);
        const Color col = Mix(Color::Hex(b.b), Color::Hex(b.c), rng.Next());
        Rock(cv, x, y, size, col, static_cast<uint32_t>(k * 7919));
      }
      break;
    }
    case Kind::Kuiper: {
      // A far, small Sun, and a swarm of icy worlds around it in the dark.
      Glow(cv, w * 0.9f, h * 0.12f, 5.0f, Color::Hex(0xfff4e0) * 1.4f);
      Glow(cv, w * 0.9f, h * 0.12f, 16.0f, Color::Hex(0xffd8a0) * 0.35f);
      for (int k = 0; k < 45; ++k) {
        const float x = rng.Next() * w, y = rng.Next() * h;
        // Drops whatever falls between 0.28 and 0.72 of the width, so fewer than 45 worlds may
        // appear.
        if (std::fabs(x - w * 0.5f) < w * 0.22f) continue;
        const float size = 0.8f + 5.5f * std::pow(rng.Next(), 3.0f);
        const Color col = Mix(Color::Hex(b.b), Color::Hex(b.a), rng.Next());
        Rock(cv, x, y, size, col, static_cast<uint32_t>(k * 104729));
        // Every ninth world gets a smaller companion. The centres are about 1.4 sizes apart and
        // the radii add up to 1.8, so the two overlap as a touching pair.
        if (k % 9 == 0) Rock(cv, x + size * 1.3f, y + size * 0.5f, size * 0.8f, col, static_cast<uint32_t>(k * 31));
      }
      break;
    }
  }
}

}  // namespace

const char* BodyLooks::Name(int tier) { return Of(tier).name; }

std::shared_ptr<engine::Texture> BodyLooks::MakeBackdrop(int tier, int width, int height) {
  const Body& b = Of(tier);
  BackdropLook look;
  look.top = Color::Hex(b.top);
  look.bottom = Color::Hex(b.bottom);
  look.nebulaA = Color::Hex(b.nebulaA);
  look.nebulaB = Color::Hex(b.nebulaB);
  look.nebulaStrength = b.nebulaStrength;
  look.starCount = b.kind == Kind::Kuiper ? 1400 : 900;
  // The tier is clamped before the cast, since a negative one would turn into a huge seed.
  auto tex = MakeSpaceBackdrop(width, height, 11u + static_cast<uint32_t>(std::clamp(tier, 0, kBodies - 1)) * 7u, look);
  tex->name = std::string("Backdrop") + b.name;
  // Copies the pixels at this moment, so the space picture has to be complete first.
  Canvas canvas(*tex);
  PaintBody(canvas, b);
  canvas.Store();
  return tex;
}

const std::shared_ptr<engine::Texture>& BodyLooks::Backdrop(int tier) {
  // A fixed array, so the references handed out stay valid for the life of the program.
  static std::array<std::shared_ptr<engine::Texture>, kBodies> made;
  const int b = std::clamp(tier, 0, kBodies - 1);
  auto& t = made[static_cast<size_t>(b)];
  // Made when first drawn or measured (never in a headless run) and kept in the art cache.
  if (!t)
    t = engine::Texture::Later([b] {
      // The key holds the body's name and the size, but not the colours or the drawing. A change
      // to the table or the painting leaves it as it was unless the number in it is changed too.
      const std::string key = std::string("BodyBackdrop 1 ") + Of(b).name + " " + std::to_string(kBackdropWidth) + "x" +
                              std::to_string(kBackdropHeight);
      return engine::ArtCache::GetOrMake(key, [b] { return MakeBackdrop(b, kBackdropWidth, kBackdropHeight); });
    });
  return t;
}

Color BodyLooks::BlockColor(int tier, int token) {
  const Body& b = Of(tier);
  // Splits the token into four groups of three: token 7 is group 2, k 1.
  const int group = std::clamp(token, 0, 11) / 3, k = std::clamp(token, 0, 11) % 3;
  // Three hues across the body's range, from deeper to lighter, tell the blocks of a group
  // apart; the group (the worth) goes from deep and saturated to light and pale.
  static constexpr float kSaturation[4] = {0.95f, 0.8f, 0.62f, 0.4f};
  static constexpr float kValue[4] = {0.72f, 0.84f, 0.93f, 1.0f};
  // Odd groups are shifted by 0.17 of the range, so neighbouring groups do not repeat the same
  // hues. On Earth (105 to 210) token 4 gets 105 + 105 * 0.67, about 175.
  const float hue = b.hueFrom + (b.hueTo - b.hueFrom) * (static_cast<float>(k) / 2.0f + 0.17f * static_cast<float>(group % 2));
  // The body's own saturation scales the result between 0.55 and 1, so a muted body still shows
  // colour. Each step of k then takes off another 22%: token 4 on Earth gets 0.8 * 0.955 * 0.78,
  // about 0.6.
  const float sat = std::clamp(kSaturation[group] * (0.55f + 0.45f * b.saturation) * (1.0f - 0.22f * static_cast<float>(k)), 0.0f, 1.0f);
  const float value = kValue[group] * (0.8f + 0.1f * static_cast<float>(k));
  return Hsv(hue, sat, std::min(value, 1.0f));
}

Color BodyLooks::EdgeGlow(int tier) {
  const Body& b = Of(tier);
  // Takes the middle of the body's hue range, so Earth's edges glow at 157.5 degrees.
  Color c = Hsv((b.hueFrom + b.hueTo) * 0.5f, 0.6f, 1.0f);
  c.a = 0.85f;
  return c;
}

}  // namespace content
