// Icons: see Icons.h.
//
// [SECTION] Painter: signed distances and coverage
// [SECTION] Glyphs: the marks of the power-ups and artifacts
// [SECTION] Pictures
// [SECTION] Cache
#include "content/art/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace content {
using engine::Color;
using engine::Vec2;

namespace {

// [SECTION] Painter

// Shapes are signed distances in picture units: the picture spans -1..1 on both axes, y
// down, and a distance below 0 is inside. Coverage comes from the distance in pixels, so
// edges are smooth at any size without supersampling.
using Sdf = std::function<float(Vec2)>;

float Len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Like the other shape builders this captures by value, so a shape stays usable after the shapes
// and points it was made from are gone.
Sdf Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return Len(p - c) - r; };
}

// half is the full half size with the rounding included, so radius should not exceed its smaller
// side. A radius equal to the half height gives a pill, as Paddle uses.
Sdf RoundBox(Vec2 c, Vec2 half, float radius) {
  return [=](Vec2 p) {
    // Measures from an inner box shrunk by the radius. For half {0.5, 0.1}, radius 0.1 and a point
    // at x = 0.6 on the axis, q.x is 0.2, and taking off the radius leaves the distance 0.1.
    Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // The first term counts outside the inner box and the second inside it; one of them is 0 at
    // any point.
    return Len(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  // t is the nearest position along the line, held to the segment so points past an end measure to
  // that end. The ends must differ, since the squared length divides.
  float t = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return Len(pa - ba * t);
}

// A line of half thickness r with round ends, which reach r beyond a and b.
Sdf Segment(Vec2 a, Vec2 b, float r) {
  return [=](Vec2 p) { return SegmentDistance(p, a, b) - r; };
}

// A closed polygon: distance to the nearest edge, negative inside (even-odd rule).
Sdf Polygon(std::vector<Vec2> v) {
  return [v = std::move(v)](Vec2 p) {
    float d = 1e9f;
    bool inside = false;
    // j trails one corner behind i and starts at the last, which closes the outline. An empty list
    // skips the loop and leaves a huge distance, so nothing is drawn.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      d = std::min(d, SegmentDistance(p, v[j], v[i]));
      // Counts the edges that cross the point's row to its right; an odd number means inside. The
      // first test also rejects horizontal edges, which would divide by zero, and counts a corner
      // shared by two edges consistently.
      if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
        inside = !inside;
    }
    return inside ? -d : d;
  };
}

// Keeps a band on both sides of the outline, so the line is twice halfThickness wide: a circle of
// 0.76 with 0.05 covers 0.71 to 0.81.
Sdf Ring(Sdf s, float halfThickness) {
  return [=](Vec2 p) { return std::fabs(s(p)) - halfThickness; };
}
// The nearer shape wins. The combined shape still acts as one, so a glow round it does not double
// where its parts meet.
Sdf Union(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
// Negating b turns it inside out, and what lies in both a and the outside of b remains.
Sdf Subtract(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
// Beyond a corner the larger value can be less than the true distance. The sign stays right, which
// is what filling needs.
Sdf Intersect(Sdf a, Sdf b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
// Moves the shape by sampling it at the point moved the opposite way.
Sdf Shift(Sdf s, Vec2 by) {
  return [=](Vec2 p) { return s(p - by); };
}

// Ten corners 36 degrees apart, alternating between the outer and the inner radius. With y down,
// -90 degrees puts the first point at the top.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = (-90.0f + 36.0f * static_cast<float>(i)) * engine::kDeg2Rad;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

// Corners are evenly spaced from startDeg; the gems use -90 to set a corner at the top.
std::vector<Vec2> RegularPolygon(Vec2 c, float r, int sides, float startDeg) {
  std::vector<Vec2> pts;
  for (int i = 0; i < sides; ++i) {
    float a = (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * engine::kDeg2Rad;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

// A picture being painted: premultiplied colour per pixel, composited front over back.
class Canvas {
 public:
  using TexturePtrT = std::shared_ptr<engine::Texture>;
  // Starts fully transparent, so whatever no shape or glow reaches stays clear.
  explicit Canvas(int size) : n_(size), px_(static_cast<size_t>(size) * size, Color(0, 0, 0, 0)) {}

  int size() const { return n_; }
  // Picture units per pixel.
  float unit() const { return 2.0f / static_cast<float>(n_); }

  // Paints a shape in one colour.
  void Fill(const Sdf& s, Color c) {
    Paint(s, [c](Vec2) { return c; });
  }
  // Paints a shape with a colour that varies over the picture.
  void Paint(const Sdf& s, const std::function<Color(Vec2)>& colorAt) {
    ForEach([&](Vec2 p, Color& dst) {
      float cover = Coverage(s(p));
      // Leaves before colorAt is called, so the colour function runs just for pixels the shape
      // touches.
      if (cover <= 0) return;
      Over(dst, colorAt(p), cover);
    });
  }
  // A soft light around a shape, fading over `reach` picture units outside it.
  void Glow(const Sdf& s, Color c, float reach, float strength = 1.0f) {
    ForEach([&](Vec2 p, Color& dst) {
      // Inside the shape the distance counts as 0, so the glow fills it at full strength. That is
      // why a glow is painted before the shape it belongs to.
      float d = std::max(s(p), 0.0f);
      // The strength falls by a factor e per reach and is cut at four reaches, where under 2% is
      // left. With a reach of 0.07, a point 0.14 away gets about 14%.
      float a = strength * std::exp(-d / reach) * (d > reach * 4 ? 0.0f : 1.0f);
      if (a <= 0.002f) return;
      Over(dst, c, a);
    });
  }

  TexturePtrT Finish(const std::string& name) const;

 private:
  // Turns the distance into pixels: the outline itself is half covered, and half a pixel either
  // way reaches full or none. At size 64 a pixel is 0.03125 units, so 0.0078 outside gives a cover
  // of about 0.25.
  float Coverage(float d) const { return std::clamp(0.5f - d / unit(), 0.0f, 1.0f); }
  // src is straight colour and dst premultiplied, so src alone is multiplied by its alpha.
  // Half-opaque red over an empty pixel stores red 0.5 with alpha 0.5.
  static void Over(Color& dst, Color src, float cover) {
    float a = std::clamp(src.a * cover, 0.0f, 1.0f);
    dst.r = src.r * a + dst.r * (1 - a);
    dst.g = src.g * a + dst.g * (1 - a);
    dst.b = src.b * a + dst.b * (1 - a);
    dst.a = a + dst.a * (1 - a);
  }
  template <class F>
  void ForEach(F&& f) {
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_; ++x) {
        // Samples at pixel centres: a picture two pixels wide has them at -0.5 and 0.5. Row 0 is
        // the top, where y is near -1.
        Vec2 p{(static_cast<float>(x) + 0.5f) * unit() - 1.0f, (static_cast<float>(y) + 0.5f) * unit() - 1.0f};
        f(p, px_[static_cast<size_t>(y) * n_ + x]);
      }
  }

  int n_;
  std::vector<Color> px_;  // premultiplied
};

Canvas::TexturePtrT Canvas::Finish(const std::string& name) const {
  auto tex = engine::Texture::Create(n_, n_, name);
  for (int y = 0; y < n_; ++y)
    for (int x = 0; x < n_; ++x) {
      // A fully transparent pixel skips the division that follows, as there is no alpha to divide
      // by.
      Color c = px_[static_cast<size_t>(y) * n_ + x];
      // Stored straight (not premultiplied), as the renderer blends with alpha.
      if (c.a > 0) c = Color(c.r / c.a, c.g / c.a, c.b / c.a, c.a);
      tex->SetPixel(x, y, c);
    }
  tex->Apply();
  return tex;
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
// The white takes the colour's own alpha, so brightening leaves the transparency alone; Darker
// does the same with black.
Color Brighter(Color c, float k) { return Mix(c, Color(1, 1, 1, c.a), k); }
Color Darker(Color c, float k) { return Mix(c, Color(0, 0, 0, c.a), k); }

// [SECTION] Glyphs

// The colour of each power-up kind: the paddle's own colour for the power where it has one.
constexpr std::array<uint32_t, 8> kPowerupColors = {
    0x4fd2ff,  // slow: ice blue
    0x5a7bff,  // wider paddle: the enlarged paddle's blue
    0xff5ad2,  // multiball: magenta
    0x50ff78,  // catch: the catching paddle's green
    0xff4a4a,  // laser: red
    0xff9a2a,  // mega ball: orange
    0xa064ff,  // forcefield: violet
    0xffe94f,  // phantom paddle: the phantom's yellow
};
// Artifact gems, ids 1-8.
constexpr std::array<uint32_t, 8> kArtifactColors = {
    0xffb040,  // extra block: amber
    0x4a8dff,  // extend: sapphire
    0x30d8c4,  // slow: teal
    0xffd84a,  // multiplier: gold
    0xff6fa8,  // divide: rose
    0x9aff4a,  // no alien: lime
    0xff4646,  // heavy hit: ruby
    0xb8c8ff,  // magnet: moonstone
};

// A paddle seen from the front.
Sdf Paddle(Vec2 c, float halfWidth, float halfHeight) { return RoundBox(c, {halfWidth, halfHeight}, halfHeight); }

// dir is 1 for right and -1 for left. The base lies size behind the tip and is 1.5 times size
// high.
Sdf Arrow(Vec2 tip, float dir, float size) {
  return Polygon({tip, {tip.x - dir * size, tip.y - size * 0.75f}, {tip.x - dir * size, tip.y + size * 0.75f}});
}

// As in the other glyphs, s scales the whole mark about the origin, so one drawing serves badges
// at 1 and pills at 0.48.
Sdf ClockGlyph(float s) {
  Sdf face = Ring(Circle({0, 0}, 0.5f * s), 0.07f * s);
  Sdf hands = Union(Segment({0, 0}, {0, -0.32f * s}, 0.065f * s), Segment({0, 0}, {0.24f * s, 0.08f * s}, 0.065f * s));
  // A tiny dot gives the loop something to join the first tick to. It sits on the ring of the
  // face, where it cannot be seen.
  Sdf ticks = Circle({0, -0.5f * s}, 0.001f);
  for (int i = 0; i < 4; ++i) {
    float a = static_cast<float>(i) * std::numbers::pi_v<float> * 0.5f;
    // Swapping sine and cosine starts at twelve o'clock and runs clockwise with y down.
    Vec2 d{std::sin(a), -std::cos(a)};
    ticks = Union(ticks, Segment(d * (0.3f * s), d * (0.4f * s), 0.04f * s));
  }
  return Union(Union(face, hands), ticks);
}

// The arrows' bases stand at 0.42 s and the bar ends at 0.3 s, which leaves a gap that keeps the
// three parts readable.
Sdf ExtendGlyph(float s) {
  Sdf bar = Paddle({0, 0}, 0.3f * s, 0.11f * s);
  return Union(bar, Union(Arrow({0.68f * s, 0}, 1, 0.26f * s), Arrow({-0.68f * s, 0}, -1, 0.26f * s)));
}

Sdf MultiballGlyph(float s) {
  return Union(Circle({0, -0.27f * s}, 0.2f * s),
               Union(Circle({-0.3f * s, 0.25f * s}, 0.2f * s), Circle({0.3f * s, 0.25f * s}, 0.2f * s)));
}

// The ball's lower edge at 0.26 s stops just short of the paddle's top at 0.28 s.
Sdf CatchGlyph(float s) {
  Sdf bar = Paddle({0, 0.38f * s}, 0.5f * s, 0.1f * s);
  Sdf prongs = Union(Segment({-0.46f * s, 0.35f * s}, {-0.5f * s, 0.05f * s}, 0.07f * s),
                     Segment({0.46f * s, 0.35f * s}, {0.5f * s, 0.05f * s}, 0.07f * s));
  return Union(Union(bar, prongs), Circle({0, 0.06f * s}, 0.2f * s));
}

Sdf LaserGlyph(float s) {
  Sdf bar = Paddle({0, 0.45f * s}, 0.5f * s, 0.1f * s);
  Sdf beams = Union(Segment({-0.36f * s, 0.3f * s}, {-0.36f * s, -0.55f * s}, 0.06f * s),
                    Segment({0.36f * s, 0.3f * s}, {0.36f * s, -0.55f * s}, 0.06f * s));
  Sdf tips = Union(Circle({-0.36f * s, -0.58f * s}, 0.1f * s), Circle({0.36f * s, -0.58f * s}, 0.1f * s));
  return Union(Union(bar, beams), tips);
}

Sdf MegaGlyph(float s) {
  Sdf ball = Circle({0, 0}, 0.3f * s);
  // The starting dot for the loop is hidden under the ball.
  Sdf spikes = Circle({0, 0}, 0.001f);
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
    Vec2 d{std::cos(a), std::sin(a)};
    // With their round ends the spikes begin at 0.37 s, clear of the ball's edge at 0.3 s.
    spikes = Union(spikes, Segment(d * (0.43f * s), d * (0.62f * s), 0.06f * s));
  }
  return Union(ball, spikes);
}

Sdf ShieldGlyph(float s) {
  Sdf shield = Polygon({{-0.48f * s, -0.5f * s},
                        {0.48f * s, -0.5f * s},
                        {0.48f * s, 0.02f * s},
                        {0, 0.6f * s},
                        {-0.48f * s, 0.02f * s}});
  Sdf outline = Ring(shield, 0.07f * s);
  // The bar is made slightly wider than the shield and then trimmed by it, so its ends follow the
  // sides exactly.
  Sdf band = Intersect(RoundBox({0, -0.06f * s}, {0.5f * s, 0.07f * s}, 0.0f), shield);
  return Union(outline, band);
}

Sdf PhantomGlyph(float s) {
  // A dashed paddle under a tap mark: the phantom paddle appears where the player taps.
  Sdf outline = Ring(Paddle({0, 0.38f * s}, 0.55f * s, 0.15f * s), 0.055f * s);
  // Not a true distance but vertical stripes that depend on x alone; intersecting them with the
  // outline cuts it into dashes.
  Sdf dashes = [s](Vec2 p) {
    float period = 0.3f * s;
    // fmod keeps the sign of its input, so ten periods are added to keep it positive on the left
    // of the picture. m then runs from minus half to half a period about the middle of a dash.
    float m = std::fmod(p.x + 0.15f * s + 10.0f * period, period) - period * 0.5f;
    // Negative within 0.3 of a period on either side, so a dash fills 60% and the gap the rest.
    return std::fabs(m) - period * 0.3f;
  };
  Sdf target = Ring(Circle({0, -0.22f * s}, 0.24f * s), 0.05f * s);
  Sdf dot = Circle({0, -0.22f * s}, 0.08f * s);
  return Union(Intersect(outline, dashes), Union(target, dot));
}

// Kinds 0 to 6 have their own case; 7 and whatever lies outside the range get the phantom mark.
Sdf PowerupGlyph(int kind, float s) {
  switch (kind) {
    case 0: return ClockGlyph(s);
    case 1: return ExtendGlyph(s);
    case 2: return MultiballGlyph(s);
    case 3: return CatchGlyph(s);
    case 4: return LaserGlyph(s);
    case 5: return MegaGlyph(s);
    case 6: return ShieldGlyph(s);
    default: return PhantomGlyph(s);
  }
}

Sdf SmallBlockGlyph(float s) {
  // Set to the lower left to leave the upper right for the plus sign.
  Sdf block = RoundBox({-0.12f * s, 0.08f * s}, {0.3f * s, 0.18f * s}, 0.06f * s);
  Sdf plus = Union(Segment({0.42f * s, -0.5f * s}, {0.42f * s, -0.14f * s}, 0.07f * s),
                   Segment({0.24f * s, -0.32f * s}, {0.6f * s, -0.32f * s}, 0.07f * s));
  return Union(block, plus);
}

Sdf TimesGlyph(float s) {
  return Union(Segment({-0.3f * s, -0.3f * s}, {0.3f * s, 0.3f * s}, 0.09f * s),
               Segment({-0.3f * s, 0.3f * s}, {0.3f * s, -0.3f * s}, 0.09f * s));
}

Sdf DivideGlyph(float s) {
  return Union(Segment({-0.4f * s, 0}, {0.4f * s, 0}, 0.08f * s),
               Union(Circle({0, -0.32f * s}, 0.11f * s), Circle({0, 0.32f * s}, 0.11f * s)));
}

Sdf NoAlienGlyph(float s) {
  // A little saucer under a prohibition sign.
  Sdf saucer = Union(RoundBox({0, 0.06f * s}, {0.3f * s, 0.07f * s}, 0.07f * s), Circle({0, -0.04f * s}, 0.14f * s));
  Sdf ring = Ring(Circle({0, 0}, 0.5f * s), 0.07f * s);
  Sdf slash = Segment({-0.35f * s, -0.35f * s}, {0.35f * s, 0.35f * s}, 0.07f * s);
  return Union(Union(saucer, ring), slash);
}

Sdf WeightGlyph(float s) {
  Sdf body = Polygon({{-0.3f * s, -0.1f * s}, {0.3f * s, -0.1f * s}, {0.45f * s, 0.48f * s}, {-0.45f * s, 0.48f * s}});
  // The ring dips below the body's top edge, so handle and weight join without a gap.
  Sdf handle = Ring(Circle({0, -0.28f * s}, 0.2f * s), 0.07f * s);
  return Union(body, Subtract(handle, Circle({0, 0.1f * s}, 0.2f * s)));
}

Sdf MagnetGlyph(float s) {
  // A horseshoe magnet, open upward, with its pole tips set off by a gap.
  const float cy = 0.08f * s, r = 0.32f * s, half = 0.12f * s;
  // The half plane is negative below cy, since y grows downward, and so keeps the lower half of
  // the ring as the bend.
  Sdf arc = Intersect(Ring(Circle({0, cy}, r), half), [cy](Vec2 p) { return cy - p.y; });
  // The legs end at cy with the ring's radius and thickness, so they continue the bend without a
  // step.
  Sdf legs = Union(RoundBox({-r, cy - 0.24f * s}, {half, 0.24f * s}, 0.0f), RoundBox({r, cy - 0.24f * s}, {half, 0.24f * s}, 0.0f));
  // One bar wider than the magnet cuts both legs at the same height.
  Sdf gap = RoundBox({0, cy - 0.3f * s}, {0.6f * s, 0.035f * s}, 0.0f);
  return Subtract(Union(arc, legs), gap);
}

Sdf ArtifactGlyph(int id, float s) {
  switch (id) {
    case 1: return SmallBlockGlyph(s);
    // Extend is the widest mark, with tips at 0.68 s, so it is shrunk to sit better within the
    // gem.
    case 2: return ExtendGlyph(s * 0.85f);
    case 3: return ClockGlyph(s);
    case 4: return TimesGlyph(s);
    case 5: return DivideGlyph(s);
    case 6: return NoAlienGlyph(s);
    case 7: return WeightGlyph(s);
    default: return MagnetGlyph(s);
  }
}

// [SECTION] Pictures

using TexturePtr = Icons::TexturePtr;

// A round neon badge: a dark glass disc, a rim in the kind's colour with its glow, the
// glyph bright at the centre with a soft halo.
TexturePtr PowerupBadge(int kind, int n) {
  Canvas c(n);
  // The clamp keeps an unknown kind inside the colour table; PowerupGlyph handles such a kind by
  // itself.
  Color tint = Color::Hex(kPowerupColors[static_cast<size_t>(std::clamp(kind, 0, 7))]);
  Sdf disc = Circle({0, 0}, 0.8f);
  // The disc leaves 0.2 units to the border. With this reach the glow has fallen to about 6% of
  // its strength there, so no square edge stands out.
  c.Glow(disc, tint.WithAlpha(0.55f), 0.07f);
  c.Paint(disc, [&](Vec2 p) {
    float t = (p.y + 0.8f) / 1.6f;
    return Mix(Color::Hex(0x1c2448), Color::Hex(0x070a18), t);
  });
  c.Fill(Ring(Circle({0, 0}, 0.76f), 0.05f), Brighter(tint, 0.15f));
  c.Fill(Ring(Circle({0, 0}, 0.66f), 0.012f), tint.WithAlpha(0.45f));
  // Glass highlight on the upper left.
  c.Paint(Intersect(Circle({-0.18f, -0.36f}, 0.5f), Circle({0, 0}, 0.7f)), [](Vec2 p) {
    // Strongest, at a tenth, from p.y = -0.625 upward and gone at the middle, so the highlight has
    // no lower edge.
    return Color(1, 1, 1, 0.10f * std::clamp(-p.y * 1.6f, 0.0f, 1.0f));
  });
  Sdf glyph = PowerupGlyph(kind, 1.0f);
  // From here on the mark is laid over the finished glass, and its halo must come before its fill.
  c.Glow(glyph, tint.WithAlpha(0.8f), 0.06f);
  c.Fill(glyph, Brighter(tint, 0.55f));
  return c.Finish("Powerup" + std::to_string(kind));
}

TexturePtr PowerupPill(int kind, int h) {
  // Drawn on a square canvas twice the height, then the middle band is kept.
  const int n = 2 * h;
  Canvas c(n);
  Color tint = Color::Hex(kPowerupColors[static_cast<size_t>(std::clamp(kind, 0, 7))]);
  // The half height of 0.44 stays within the band from -0.5 to 0.5 that is kept, with a little
  // room for the glow.
  Sdf pill = RoundBox({0, 0}, {0.94f, 0.44f}, 0.44f);
  c.Glow(pill, tint.WithAlpha(0.45f), 0.04f);
  c.Paint(pill, [](Vec2 p) { return Mix(Color::Hex(0x1c2448, 0.92f), Color::Hex(0x070a18, 0.92f), (p.y + 0.44f) / 0.88f); });
  c.Fill(Ring(pill, 0.02f), tint.WithAlpha(0.9f));
  const Vec2 at{-0.5f, 0};
  const float r = 0.4f;
  c.Paint(Circle(at, r), [&](Vec2 p) { return Mix(Color::Hex(0x26305a), Color::Hex(0x0a0e20), (p.y + r) / (2 * r)); });
  c.Fill(Ring(Circle(at, r * 0.95f), 0.025f), Brighter(tint, 0.15f));
  // The glyph is built about the origin and then moved, because s scales about the origin.
  Sdf glyph = Shift(PowerupGlyph(kind, r * 1.2f), at);
  c.Glow(glyph, tint.WithAlpha(0.8f), 0.03f);
  c.Fill(glyph, Brighter(tint, 0.55f));
  TexturePtr square = c.Finish("PowerupButton" + std::to_string(kind));
  auto tex = engine::Texture::Create(n, h, square->name);
  // Copies the rows from h / 2 on: for h = 64 the canvas is 128 high and rows 32 to 95 are kept.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < n; ++x) tex->SetPixel(x, y, square->GetPixel(x, y + h / 2));
  tex->Apply();
  return tex;
}

// A faceted gem: a hexagonal crystal lit from the upper left, with a white mark of its effect.
TexturePtr ArtifactGem(int id, int n) {
  Canvas c(n);
  // Artifact ids start at 1 and the colour table at 0, hence the step down after the clamp.
  Color tint = Color::Hex(kArtifactColors[static_cast<size_t>(std::clamp(id, 1, 8) - 1)]);
  std::vector<Vec2> hex = RegularPolygon({0, 0}, 0.84f, 6, -90);
  Sdf gem = Polygon(hex);
  c.Glow(gem, tint.WithAlpha(0.5f), 0.07f);
  // Six facets around a flat table: each triangle from the centre to an edge takes its
  // own light from the edge's direction.
  for (size_t i = 0; i < hex.size(); ++i) {
    // The modulo joins the last corner back to the first for the sixth facet.
    Vec2 a = hex[i], b = hex[(i + 1) % hex.size()];
    Vec2 mid = (a + b) * 0.5f;
    // Facets whose middle points up and left get more light. The upper-left one exceeds 1 and is
    // clamped, while the one opposite gets about 0.05.
    float light = std::clamp(0.55f - 0.55f * (mid.x * 0.6f + mid.y * 0.8f) / 0.8f, 0.0f, 1.0f);
    Color facet = Mix(Darker(tint, 0.55f), Brighter(tint, 0.35f), light);
    c.Fill(Polygon({{0, 0}, a, b}), facet);
  }
  std::vector<Vec2> table = RegularPolygon({0, 0}, 0.52f, 6, -90);
  // The table covers the point where the six facets meet, and its own gradient darkens toward the
  // lower right.
  c.Paint(Polygon(table), [&](Vec2 p) { return Mix(Brighter(tint, 0.1f), Darker(tint, 0.35f), (p.y + p.x * 0.5f + 0.5f)); });
  c.Fill(Ring(gem, 0.025f), Brighter(tint, 0.6f));
  c.Fill(Ring(Polygon(table), 0.012f), Brighter(tint, 0.5f).WithAlpha(0.7f));
  Sdf glyph = ArtifactGlyph(id, 0.62f);
  // A black glow works as a soft shadow, so the near-white mark stands out on pale gems too.
  c.Glow(glyph, Color(0, 0, 0, 0.55f), 0.05f);
  c.Fill(glyph, Color::Hex(0xfffaf0));
  return c.Finish("Artifact" + std::to_string(id));
}

TexturePtr EmptyItem(int n) {
  Canvas c(n);
  Sdf ring = Ring(Circle({0, 0}, 0.7f), 0.04f);
  Sdf dashes = [](Vec2 p) {
    float a = std::atan2(p.y, p.x);
    // Divides the full circle into 16 dashes.
    float period = std::numbers::pi_v<float> * 2 / 16;
    // atan2 goes down to -pi; ten periods are about 3.93, enough to keep the fmod input positive.
    float m = std::fmod(a + 10 * period, period) - period * 0.5f;
    // Dashes and gaps take half a period each. Multiplying by the ring's radius 0.7 turns the
    // angle into a length, so the dash ends are smoothed like other edges.
    return (std::fabs(m) - period * 0.25f) * 0.7f;
  };
  c.Fill(Intersect(ring, dashes), Color::Hex(0x8fa3d6, 0.7f));
  return c.Finish("ItemEmpty");
}

TexturePtr ExtraSlot(int n) {
  Canvas c(n);
  Color tint = Color::Hex(0x59c8ff);
  Sdf slot = RoundBox({0, 0}, {0.72f, 0.72f}, 0.2f);
  c.Glow(slot, tint.WithAlpha(0.4f), 0.06f);
  c.Paint(slot, [](Vec2 p) { return Mix(Color::Hex(0x1a2446), Color::Hex(0x080b1c), (p.y + 0.7f) / 1.4f); });
  c.Fill(Ring(slot, 0.04f), tint);
  // Both strokes form one shape, so the halo and the fill have no brighter patch at the crossing.
  Sdf plus = Union(Segment({0, -0.38f}, {0, 0.38f}, 0.1f), Segment({-0.38f, 0}, {0.38f, 0}, 0.1f));
  c.Glow(plus, tint.WithAlpha(0.7f), 0.06f);
  c.Fill(plus, Brighter(tint, 0.6f));
  return c.Finish("ExtraSlot");
}

TexturePtr CoinPicture(int n) {
  Canvas c(n);
  Sdf coin = Circle({0, 0}, 0.82f);
  c.Glow(coin, Color::Hex(0xcfe0ff, 0.45f), 0.06f);
  c.Paint(coin, [](Vec2 p) {
    // Light at the upper left and dark at the lower right, so the rim looks raised. The inner disc
    // runs the other way and looks sunken.
    float t = std::clamp(0.5f + (p.x * 0.5f + p.y * 0.7f) * 0.6f, 0.0f, 1.0f);
    return Mix(Color::Hex(0xf4f8ff), Color::Hex(0x7f8ca6), t);
  });
  c.Paint(Circle({0, 0}, 0.64f), [](Vec2 p) {
    float t = std::clamp(0.5f - (p.x * 0.5f + p.y * 0.7f) * 0.6f, 0.0f, 1.0f);
    return Mix(Color::Hex(0xd8e0ee), Color::Hex(0x9aa6bd), t);
  });
  c.Fill(Ring(Circle({0, 0}, 0.82f), 0.022f), Color::Hex(0x5a6680));
  Sdf star = Polygon(StarPoints({0, 0.02f}, 0.42f, 0.18f));
  // A shadow drawn before the star and shifted down and right, away from the light.
  c.Fill(Shift(star, {0.025f, 0.03f}), Color::Hex(0x667390, 0.8f));
  c.Paint(star, [](Vec2 p) { return Mix(Color::Hex(0xffffff), Color::Hex(0xb6c2d8), (p.y + 0.4f) / 0.8f); });
  // A glint on the rim.
  c.Fill(Intersect(Ring(Circle({0, 0}, 0.74f), 0.035f), Circle({-0.5f, -0.5f}, 0.3f)), Color(1, 1, 1, 0.85f));
  return c.Finish("SilverCoin");
}

// Works in two ways: without into it makes and returns its own texture of size n; with into it
// draws on that canvas, ignores n and returns null. The caller then has to finish the canvas.
TexturePtr StarPicture(bool lit, int n, Vec2 at = {0, 0.04f}, float r = 0.92f, Canvas* into = nullptr) {
  // When drawing into another canvas, the unused one is cut down to a single pixel.
  Canvas own(into ? 1 : n);
  Canvas& c = into ? *into : own;
  Sdf star = Polygon(StarPoints(at, r, r * 0.45f));
  if (lit) {
    c.Glow(star, Color::Hex(0xffc030, 0.65f), 0.07f * r);
    c.Paint(star, [&](Vec2 p) {
      // Runs from 0 at the star's top to 1 one diameter lower, so small stars in a group show the
      // same gradient.
      float t = (p.y - at.y + r) / (2 * r);
      return Mix(Color::Hex(0xfff4b0), Color::Hex(0xff9a10), t);
    });
    // The upper-left half of each point catches the light.
    c.Paint(Intersect(star, [at](Vec2 p) { return (p.x - at.x) + (p.y - at.y) * 0.6f; }),
            [](Vec2) { return Color(1, 1, 1, 0.22f); });
    // The line width follows the star's size: 0.018 at the single star's 0.92, about half that at
    // 0.46.
    c.Fill(Ring(star, 0.018f * r / 0.92f), Color::Hex(0xa85a00));
  } else {
    c.Paint(star, [](Vec2) { return Color::Hex(0x1a2038, 0.7f); });
    c.Fill(Ring(star, 0.03f * r / 0.92f), Color::Hex(0x7d8cb8, 0.85f));
  }
  return into ? nullptr : c.Finish(lit ? "Star" : "StarDim");
}

TexturePtr StarsPicture(int count, bool lit, int n) {
  Canvas c(n);
  // Repeats the clamp made in Icons::Stars, so the texture's name matches the number of stars
  // drawn.
  count = std::clamp(count, 1, 3);
  if (count == 1) {
    StarPicture(lit, n, {0, 0.04f}, 0.92f, &c);
  } else if (count == 2) {
    StarPicture(lit, n, {-0.46f, 0.1f}, 0.52f, &c);
    StarPicture(lit, n, {0.46f, 0.1f}, 0.52f, &c);
  } else {
    StarPicture(lit, n, {-0.55f, 0.3f}, 0.44f, &c);
    StarPicture(lit, n, {0.55f, 0.3f}, 0.44f, &c);
    // Drawn last, so the middle star lies over the glow of the other two.
    StarPicture(lit, n, {0, -0.32f}, 0.5f, &c);
  }
  return c.Finish(std::string(lit ? "Stars" : "StarsDim") + std::to_string(count));
}

TexturePtr LockPicture(int n) {
  Canvas c(n);
  // The half plane keeps the part of the ring above y = -0.2, which forms the arch.
  Sdf shackle = Intersect(Ring(Circle({0, -0.22f}, 0.38f), 0.09f), [](Vec2 p) { return p.y + 0.2f; });
  // The legs start at -0.24, a little above the cut, so no seam shows. Their lower ends vanish
  // behind the body, which is painted later.
  Sdf legs = Union(RoundBox({-0.38f, -0.12f}, {0.09f, 0.12f}, 0.0f), RoundBox({0.38f, -0.12f}, {0.09f, 0.12f}, 0.0f));
  Sdf loop = Union(shackle, legs);
  c.Paint(loop, [](Vec2 p) { return Mix(Color::Hex(0xe8eef8), Color::Hex(0x8792a8), (p.x + 0.5f)); });
  Sdf body = RoundBox({0, 0.34f}, {0.62f, 0.46f}, 0.12f);
  c.Glow(body, Color::Hex(0xffb020, 0.4f), 0.06f);
  c.Paint(body, [](Vec2 p) { return Mix(Color::Hex(0xffe08a), Color::Hex(0xc07812), (p.y + 0.12f) / 0.92f); });
  c.Fill(Ring(body, 0.025f), Color::Hex(0x7a4608));
  // A round hole and a flared slot overlap slightly and are filled as one shape.
  Sdf keyhole = Union(Circle({0, 0.26f}, 0.12f), Polygon({{-0.06f, 0.28f}, {0.06f, 0.28f}, {0.1f, 0.56f}, {-0.1f, 0.56f}}));
  c.Fill(keyhole, Color::Hex(0x3a2004));
  return c.Finish("Lock");
}

TexturePtr BlockPicture(int n) {
  Canvas c(n);
  Color tint = Color::Hex(0x59c8ff);
  Sdf top = Polygon({{-0.78f, -0.22f}, {-0.5f, -0.5f}, {0.86f, -0.5f}, {0.58f, -0.22f}});
  Sdf side = Polygon({{0.58f, -0.22f}, {0.86f, -0.5f}, {0.86f, 0.26f}, {0.58f, 0.54f}});
  Sdf front = RoundBox({-0.1f, 0.16f}, {0.68f, 0.38f}, 0.05f);
  // Joined for the glow alone, so the light goes round the whole block and not round each face.
  Sdf all = Union(Union(top, side), front);
  c.Glow(all, tint.WithAlpha(0.45f), 0.06f);
  c.Fill(top, Color::Hex(0xbfeaff));
  c.Fill(side, Color::Hex(0x1f6fa8));
  // The front is painted after the top and the side, so its edge covers the joints with them.
  c.Paint(front, [](Vec2 p) { return Mix(Color::Hex(0x62c6ff), Color::Hex(0x1d5d9a), (p.y + 0.22f) / 0.76f); });
  c.Fill(Ring(front, 0.02f), Color::Hex(0xd8f4ff, 0.9f));
  c.Fill(RoundBox({-0.3f, -0.02f}, {0.36f, 0.05f}, 0.05f), Color(1, 1, 1, 0.35f));
  return c.Finish("BlockIcon");
}

TexturePtr BallPicture(Color tint, int n, const std::string& name) {
  Canvas c(n);
  Sdf ball = Circle({0, 0}, 0.78f);
  c.Glow(ball, tint.WithAlpha(0.5f), 0.07f);
  c.Paint(ball, [&](Vec2 p) {
    Vec2 light{-0.32f, -0.36f};
    // The distance from the light spot drives two mixes: from near white to the tint, reached at d
    // = 0.625, and from d = 0.55 on toward a dark shade, complete near 1.11.
    float d = Len(p - light) / 1.3f;
    Color lit = Mix(Brighter(tint, 0.85f), tint, std::clamp(d * 1.6f, 0.0f, 1.0f));
    return Mix(lit, Darker(tint, 0.6f), std::clamp((d - 0.55f) * 1.8f, 0.0f, 1.0f));
  });
  c.Fill(Circle({-0.3f, -0.34f}, 0.14f), Color(1, 1, 1, 0.75f));
  return c.Finish(name);
}

TexturePtr BallLevelPicture(int n) {
  Canvas c(n);
  Color tint = Color::Hex(0xffd84a);
  // Placed to the lower left and made smaller, so the chevrons have room at the upper right.
  Sdf ball = Circle({-0.12f, 0.14f}, 0.62f);
  c.Glow(ball, Color::Hex(0x8fb8ff, 0.5f), 0.07f);
  c.Paint(ball, [](Vec2 p) {
    float d = Len(p - Vec2{-0.38f, -0.16f});
    return Mix(Color::Hex(0xffffff), Color::Hex(0x5a6a8c), std::clamp(d * 0.9f, 0.0f, 1.0f));
  });
  Sdf chevrons = Union(Union(Segment({0.28f, -0.3f}, {0.56f, -0.62f}, 0.09f), Segment({0.56f, -0.62f}, {0.84f, -0.3f}, 0.09f)),
                       Union(Segment({0.28f, -0.02f}, {0.56f, -0.34f}, 0.09f), Segment({0.56f, -0.34f}, {0.84f, -0.02f}, 0.09f)));
  c.Glow(chevrons, tint.WithAlpha(0.8f), 0.06f);
  c.Fill(chevrons, Brighter(tint, 0.4f));
  return c.Finish("BallLevel");
}

TexturePtr PausePicture(int n) {
  Canvas c(n);
  // One shape for both bars, so their glows merge evenly in the space between.
  Sdf bars = Union(RoundBox({-0.26f, 0}, {0.13f, 0.5f}, 0.06f), RoundBox({0.26f, 0}, {0.13f, 0.5f}, 0.06f));
  c.Glow(bars, Color::Hex(0x59c8ff, 0.7f), 0.08f);
  c.Fill(bars, Color::Hex(0xf4fbff));
  return c.Finish("Pause");
}

TexturePtr BonusItemPicture(int n) {
  // A brilliant-cut diamond in rose gold light.
  Canvas c(n);
  Color tint = Color::Hex(0xff8ad8);
  std::vector<Vec2> outline = {{-0.8f, -0.25f}, {-0.45f, -0.68f}, {0.45f, -0.68f}, {0.8f, -0.25f}, {0, 0.8f}};
  Sdf gem = Polygon(outline);
  c.Glow(gem, tint.WithAlpha(0.55f), 0.07f);
  const Color light = Color::Hex(0xffe0f6), mid = Color::Hex(0xff7ad0), deep = Color::Hex(0x9a2a7a);
  // The six facets reuse the outline's corners and two inner points, so they tile the gem with no
  // uncovered area. Moving a corner means changing each polygon that shares it.
  c.Fill(Polygon({{-0.8f, -0.25f}, {-0.45f, -0.68f}, {-0.25f, -0.25f}}), light);
  c.Fill(Polygon({{-0.45f, -0.68f}, {0.45f, -0.68f}, {0.25f, -0.25f}, {-0.25f, -0.25f}}), Brighter(mid, 0.45f));
  c.Fill(Polygon({{0.45f, -0.68f}, {0.8f, -0.25f}, {0.25f, -0.25f}}), mid);
  c.Fill(Polygon({{-0.8f, -0.25f}, {-0.25f, -0.25f}, {0, 0.8f}}), Brighter(mid, 0.2f));
  c.Fill(Polygon({{-0.25f, -0.25f}, {0.25f, -0.25f}, {0, 0.8f}}), mid);
  c.Fill(Polygon({{0.25f, -0.25f}, {0.8f, -0.25f}, {0, 0.8f}}), deep);
  // Drawn after the facets, to cover their blended outer edges with a clean line.
  c.Fill(Ring(gem, 0.02f), Color::Hex(0xfff0fa));
  c.Fill(Segment({-0.8f, -0.25f}, {0.8f, -0.25f}, 0.012f), Color(1, 1, 1, 0.7f));
  return c.Finish("BonusItem");
}

// A bar picture: white with a bright core and darker edges across its thickness, rounded ends.
TexturePtr BarPicture(int w, int h, bool vertical, const std::string& name) {
  auto tex = engine::Texture::Create(w, h, name);
  // Length and thickness swap with the direction, so one calculation serves both. The bar must be
  // at least as long as it is thick, or the clamp below would get reversed limits.
  const float len = static_cast<float>(vertical ? h : w), thick = static_cast<float>(vertical ? w : h);
  const float r = thick * 0.5f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float along = (vertical ? static_cast<float>(y) : static_cast<float>(x)) + 0.5f;
      float across = (vertical ? static_cast<float>(x) : static_cast<float>(y)) + 0.5f;
      // The nearest point of the centre line, which stops r short of each end; measuring from it
      // is what rounds the ends.
      float ca = std::clamp(along, r, len - r);
      // The outline is pulled in by half a pixel, so that its smoothing falls within the picture.
      // At 32 thick, the outermost row is half covered.
      float d = Len({along - ca, across - r}) - (r - 0.5f);
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      float t = std::fabs(across - r) / r;  // 0 at the core, 1 at the edge
      float shade = 1.0f - 0.45f * t * t;
      // A narrow extra brightness along the middle. Added to a shade near 1 it would exceed white,
      // so the colour below is capped.
      float core = std::exp(-t * t * 6.0f) * 0.3f;
      Color c(std::min(1.0f, shade + core), std::min(1.0f, shade + core), std::min(1.0f, shade + core), cover);
      tex->SetPixel(x, y, c);
    }
  tex->Apply();
  return tex;
}

// [SECTION] Cache

using Key = std::tuple<std::string, int, uint32_t>;

// The name, the rounded size and param identify a picture. make is used just the first time a key
// is seen, so whatever changes the picture has to be part of the key, and two painters must not
// share a name.
TexturePtr Cached(const std::string& kind, int size, uint32_t param, const std::function<TexturePtr(int)>& make) {
  static std::map<Key, TexturePtr> cache;
  // Rounding before the lookup lets nearby sizes share one texture.
  const int n = Icons::Bucket(size);
  // A missing key is added with an empty pointer, which marks it as not yet made. References into
  // a map stay valid when others are added.
  TexturePtr& t = cache[{kind, n, param}];
  // Drawn when first shown or measured (or in idle time), never in a headless run.
  if (!t) t = engine::Texture::Later([make, n] { return make(n); });
  return t;
}

}  // namespace

// Rounds up to the next multiple of 16 and keeps the result within 16 to 512: 17 gives 32, 40
// gives 48, 600 gives 512. Zero and negative sizes give 16.
int Icons::Bucket(int pixels) { return std::clamp((std::max(pixels, 1) + 15) / 16 * 16, 16, 512); }

TexturePtr Icons::Item(int itemId, int pixels) {
  // Unknown ids become 0 before the lookup, so they share the one empty picture instead of filling
  // the cache with copies.
  if (itemId < 0 || itemId > 20) itemId = 0;
  return Cached("item", pixels, static_cast<uint32_t>(itemId), [itemId](int n) -> TexturePtr {
    if (itemId >= 1 && itemId <= 8) return ArtifactGem(itemId, n);
    // Ids 9 to 16 map to kinds 0 to 7.
    if (itemId >= 9 && itemId <= 16) return PowerupBadge(itemId - 9, n);
    switch (itemId) {
      case 17: return ExtraSlot(n);
      case 18: return CoinPicture(n);
      case 19: return BlockPicture(n);
      case 20: return BallLevelPicture(n);
      default: return EmptyItem(n);
    }
  });
}

// Goes through Item, so a power-up shown as an item and as a badge uses the same cached texture.
TexturePtr Icons::Powerup(int kind, int pixels) { return Item(std::clamp(kind, 0, 7) + 9, pixels); }

TexturePtr Icons::PowerupButton(int kind, int pixelsHigh) {
  // Clamped before the key is built, so out-of-range kinds share the entry of the nearest valid
  // one. The height is rounded by Cached, and the picture is twice as wide.
  kind = std::clamp(kind, 0, 7);
  return Cached("pill", pixelsHigh, static_cast<uint32_t>(kind), [kind](int n) { return PowerupPill(kind, n); });
}

TexturePtr Icons::Star(bool lit, int pixels) {
  return Cached("star", pixels, lit ? 1u : 0u, [lit](int n) { return StarPicture(lit, n); });
}

TexturePtr Icons::Stars(int count, bool lit, int pixels) {
  count = std::clamp(count, 1, 3);
  // Packs both choices into one number from 2 to 7 without clashes: two lit stars give 5, two dim
  // ones 4.
  return Cached("stars", pixels, static_cast<uint32_t>(count * 2 + (lit ? 1 : 0)),
                [count, lit](int n) { return StarsPicture(count, lit, n); });
}

TexturePtr Icons::SilverCoin(int pixels) { return Item(18, pixels); }
TexturePtr Icons::Block(int pixels) { return Item(19, pixels); }
// There is a single variant, so the parameter stays 0 and size alone separates the entries.
TexturePtr Icons::Lock(int pixels) { return Cached("lock", pixels, 0, LockPicture); }
TexturePtr Icons::Pause(int pixels) { return Cached("pause", pixels, 0, PausePicture); }
TexturePtr Icons::BonusItem(int pixels) { return Cached("bonus", pixels, 0, BonusItemPicture); }

TexturePtr Icons::Ball(Color color, int pixels) {
  const engine::Rgba8 q = engine::Rgba8::From(color);
  // Packs the 8-bit channels as red, green, blue: (255, 128, 0) gives 0xff8000. Colours that round
  // to the same bytes share a picture, and alpha takes no part in the key.
  const uint32_t key = (uint32_t{q.r} << 16) | (uint32_t{q.g} << 8) | q.b;
  return Cached("ball", pixels, key, [color, key](int n) { return BallPicture(color, n, "Ball" + std::to_string(key)); });
}

TexturePtr Icons::LevelStatusBar() {
  // Has one fixed size, so it bypasses Cached. It is painted at once on the first call and kept.
  static const TexturePtr t = BarPicture(32, 512, true, "LevelStatusBar");
  return t;
}
TexturePtr Icons::LaserBar() {
  static const TexturePtr t = [] {
    TexturePtr bar = BarPicture(512, 32, false, "LaserBar");
    // A red-hot beam: white core, red edges.
    for (int y = 0; y < bar->height(); ++y)
      for (int x = 0; x < bar->width(); ++x) {
        // BarPicture supplies the shape here: its alpha is kept and its white shading replaced.
        engine::Rgba8 p = bar->GetPixel(x, y);
        // 16 is half the bar's height of 32, so this is near 0 in the middle and near 1 at the
        // edges. A change of the height has to change it too.
        float across = std::fabs((static_cast<float>(y) + 0.5f) / 16.0f - 1.0f);
        // The factor 1.4 reaches full red at about 0.71 of the way out, leaving a solid red
        // margin.
        Color c = Mix(Color::Hex(0xfff0f0), Color::Hex(0xff3030), across * 1.4f);
        bar->SetPixel(x, y, c.WithAlpha(p.a / 255.0f));
      }
    bar->Apply();
    return bar;
  }();
  return t;
}
TexturePtr Icons::BossBar() {
  static const TexturePtr t = [] {
    TexturePtr bar = BarPicture(512, 32, false, "BossBar");
    // Segments every 32 pixels, so the bar reads as a health gauge.
    for (int y = 0; y < bar->height(); ++y)
      for (int x = 0; x < bar->width(); ++x) {
        engine::Rgba8 p = bar->GetPixel(x, y);
        float across = std::fabs((static_cast<float>(y) + 0.5f) / 16.0f - 1.0f);
        Color c = Mix(Color::Hex(0xffd070), Color::Hex(0xd02060), across * 1.3f);
        // Darkens one column at x = 0, 32 and so on up to 480, which divides the 512 pixels into
        // 16 segments.
        if (x % 32 == 0) c = Darker(c, 0.5f);
        // Puts back the alpha of the original bar, so the rounded ends survive the recolouring.
        bar->SetPixel(x, y, c.WithAlpha(p.a / 255.0f));
      }
    bar->Apply();
    return bar;
  }();
  return t;
}

}  // namespace content
