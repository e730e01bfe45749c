/*
 * Builds the shared picture lists that screens search by name, and draws the achievement badges.
 * Each list is a function-local static filled on the first call and then handed out by reference.
 * The lists nest: the achievement list appends the item list, which appends the ball list, so
 * asking for the longest one builds all three. The pictures made here are deferred: the name is
 * set at once and the pixels are drawn later. A badge is drawn back to front, with its colours and
 * mark taken from the Family that its id falls in.
 */
#include "content/art/MenuIcons.h"

#include <cmath>
#include <string>

#include "achievements/Achievement.h"
#include "catalogue/ItemType.h"
#include "content/art/Icons.h"
#include "content/art/PixelCanvas.h"

namespace content {

namespace {

using art::PixelCanvas;
using engine::Color;
using TexturePtr = MenuIcons::TexturePtr;

// The play field's ball colours, ball level 0 to 11.
constexpr uint32_t kBallColors[12] = {0xe8ecf4, 0x9fd4ff, 0x8ff0b0, 0xffe27a, 0xffb070, 0xff8a9a,
                                      0xe0a0ff, 0x80fff0, 0xfff4c0, 0xff6040, 0x60a0ff, 0xffffff};

// A copy of an icon under another name, drawn when first shown or measured (never in a
// headless run); the name is known at once, since screens look icons up by it.
TexturePtr NamedCopy(const TexturePtr& source, const std::string& name) {
  // The lambda holds the source by shared pointer, so the source lives until the copy is made. Its
  // size is read inside the lambda, because asking for it here would make a deferred source draw
  // itself at once.
  auto t = engine::Texture::Later([source] {
    auto copy = engine::Texture::Create(source->width(), source->height());
    copy->pixels() = source->pixels();
    return copy;
  });
  // The name goes on the deferred texture itself, since the copy made inside has none and
  // ItemIcons compares names while it builds its list.
  t->name = name;
  return t;
}

std::string BadgeName(int id);

// Family of an achievement: its ring colour and its mark.
struct Family {
  uint32_t ring, inner;
  int mark;   // 0 pips, 1 planet, 2 star, 3 coin, 4 crown, 5 check
  // For ids 46 to 84 this is an index from 0 to 12 into kTierColors; with mark 0 it is the number
  // of pips.
  int level;  // pips 1-5 or the tier
};

// The tests run in rising order, so each line covers the ids above the previous bound. Id 63, for
// example, passes the first ten bounds and id <= 58, stops at id <= 71 and gets a star with level
// 63 - 59 = 4. Everything above 84 takes the last line.
Family FamilyOf(int id) {
  if (id == 1) return {0x59c8ff, 0x0c2a44, 0, 1};
  if (id <= 4) return {0x8ff0b0, 0x0c3020, 0, id - 1};
  if (id <= 9) return {0xff6040, 0x3a1008, 0, id - 4};
  if (id <= 14) return {0xff60b0, 0x3a0c28, 0, id - 9};
  if (id <= 19) return {0xdfe6ee, 0x202838, 3, id - 14};
  if (id <= 24) return {0xc8d0dc, 0x1a2230, 3, id - 19};
  if (id <= 29) return {0x6fc8ff, 0x0a1e3a, 0, id - 24};
  if (id <= 34) return {0x3a78c2, 0x0a1836, 0, id - 29};
  if (id <= 39) return {0xffcf5c, 0x3a2808, 2, id - 34};
  if (id <= 42) return {0xb080ff, 0x1e0c3a, 0, id - 39};
  if (id <= 45) return {0xffe27a, 0x302008, 0, id - 42};
  if (id <= 58) return {0xffcf5c, 0x2a1a08, 4, id - 46};
  if (id <= 71) return {0xffe066, 0x2a2208, 2, id - 59};
  if (id <= 84) return {0xdfe6ee, 0x1a2230, 3, id - 72};
  return {0xfff4c0, 0x3a3010, 5, id - 84};
}

// One colour per body of the solar system, Mercury to Kuiper.
constexpr uint32_t kTierColors[13] = {0xb8a89a, 0xe8c070, 0x4f9fe8, 0xd8603a, 0x9a8a78, 0xd8a070, 0x9fe0ff,
                                      0xe8d08a, 0xa0c0d0, 0x80e0e0, 0xb0a0c8, 0x4060e8, 0xc8d8ff};

// An id with no achievement still gets a name, built from its number, so a badge can be drawn for
// it.
std::string BadgeName(int id) {
  const Achievement* a = Achievement::GetAchievement(id);
  return a ? a->iconName : "Achievement " + std::to_string(id);
}

}  // namespace

TexturePtr MenuIcons::RenderAchievementBadge(int id, int n) {
  PixelCanvas c(n, n);
  const Family f = FamilyOf(id);
  const Color ring = Color::Hex(f.ring), inner = Color::Hex(f.inner);
  auto disc = [](float x, float y) { return PixelCanvas::Circle(x, y, 0.5f, 0.5f, 0.42f); };
  c.Glow(disc, Color(ring.r, ring.g, ring.b, 0.45f), 0.07f);
  // The top starts with a 35% tint of the ring colour and fades to the plain inner colour at about
  // y = 0.83, where y * 1.2 reaches 1.
  c.Fill(disc, [&](float, float y) { return Color::Lerp(Color::Lerp(inner, ring, 0.35f), inner, engine::Clamp01(y * 1.2f)); });
  c.Fill([](float x, float y) { return PixelCanvas::Ring(x, y, 0.5f, 0.5f, 0.4f, 0.045f); }, ring);
  c.Fill([](float x, float y) { return PixelCanvas::Ring(x, y, 0.5f, 0.5f, 0.33f, 0.012f); }, Color(ring.r, ring.g, ring.b, 0.5f));
  const Color mark = Color::Lerp(ring, Color::White(), 0.45f);
  // These bounds must match the three 13-id ranges in FamilyOf, because f.level indexes the 13
  // entries of kTierColors. A wider range here could read outside the table.
  const bool body = id >= 46 && id <= 84;
  if (body) {
    // The body as a small planet, with the family's mark over it.
    const Color planet = Color::Hex(kTierColors[f.level]);
    auto p = [](float x, float y) { return PixelCanvas::Circle(x, y, 0.5f, 0.56f, 0.2f); };
    c.Fill(p, [&](float x, float y) {
      // k grows from upper left to lower right, so the planet is lit from the upper left; at its
      // centre (0.5, 0.56) k is about 0.35.
      float k = engine::Clamp01((x - 0.38f) * 1.5f + (y - 0.45f) * 1.5f);
      return Color::Lerp(Color::Lerp(planet, Color::White(), 0.3f), Color::Lerp(planet, Color::Black(), 0.55f), k);
    });
    if (f.level == 7 || f.level == 5) {  // ringed giants
      // Halving the x offset before measuring stretches the circle into an ellipse 0.26 wide and
      // 0.13 high from its centre. Taking fabs of the distance keeps just its outline.
      c.Fill([](float x, float y) { return std::fabs(PixelCanvas::Circle((x - 0.5f) * 0.5f + 0.5f, y, 0.5f, 0.56f, 0.13f)) - 0.008f; },
             Color(mark.r, mark.g, mark.b, 0.85f));
    }
  }
  switch (f.mark) {
    case 0: {  // pips: one to five dots along an arc, and a glyph bar
      // The floor keeps one dot for levels below 1, such as the -1 that id 0 would get.
      int pips = std::max(1, f.level);
      for (int i = 0; i < pips; ++i) {
        // The dots are centred on 90 degrees, which is the bottom because y grows downwards, and
        // stand 39.6 degrees apart. Three pips land at about 50, 90 and 130 degrees.
        float a = 3.14159f * (0.5f + (static_cast<float>(i) - (pips - 1) * 0.5f) * 0.22f);
        float px = 0.5f + std::cos(a) * 0.26f, py = 0.5f + std::sin(a) * 0.26f;
        c.Fill([=](float x, float y) { return PixelCanvas::Circle(x, y, px, py, 0.035f); }, mark);
      }
      // The family's glyph in the middle.
      c.Fill([&](float x, float y) {
        // Ids with another mark do not get here, so the ranges hold fewer ids than they seem to:
        // id <= 34 means 25 to 34, id <= 42 means 40 to 42, and the default means 43 to 45.
        switch ((id <= 1) ? 0 : (id <= 4) ? 1 : (id <= 9) ? 2 : (id <= 14) ? 3 : (id <= 34) ? 4 : (id <= 42) ? 5 : 6) {
          case 0: return PixelCanvas::Box(x, y, 0.5f, 0.46f, 0.2f, 0.04f, 0.03f);  // a wide paddle
          case 1: return std::min({PixelCanvas::Circle(x, y, 0.4f, 0.42f, 0.06f), PixelCanvas::Circle(x, y, 0.6f, 0.42f, 0.06f),
                                   PixelCanvas::Circle(x, y, 0.5f, 0.56f, 0.06f)});  // balls
          case 2: return std::min(PixelCanvas::Segment(x, y, 0.42f, 0.3f, 0.42f, 0.6f, 0.035f),
                                  PixelCanvas::Segment(x, y, 0.58f, 0.3f, 0.58f, 0.6f, 0.035f));  // laser beams
          case 3: return PixelCanvas::Star(x, y, 0.5f, 0.46f, 0.17f, 0.07f, 8);  // a burst
          case 4: return std::min(PixelCanvas::Box(x, y, 0.44f, 0.5f, 0.07f, 0.05f, 0.01f),
                                  PixelCanvas::Box(x, y, 0.56f, 0.4f, 0.07f, 0.05f, 0.01f));  // blocks
          case 5: return PixelCanvas::Box(x, y, 0.5f, 0.46f, 0.16f, 0.1f, 0.03f);  // a slot
          default: return PixelCanvas::Circle(x, y, 0.5f, 0.46f, 0.13f);  // a ball
        }
      }, mark);
      break;
    }
    case 2:
      // Over a planet the star shrinks and moves up, so that it overlaps the planet's top edge
      // (0.56 - 0.2 = 0.36) and leaves most of the disc visible.
      c.Fill([&](float x, float y) { return PixelCanvas::Star(x, y, 0.5f, body ? 0.33f : 0.48f, body ? 0.12f : 0.2f, body ? 0.05f : 0.085f, 5); },
             Color::Hex(0xffe27a));
      break;
    case 3:
      c.Fill([&](float x, float y) { return PixelCanvas::Circle(x, y, 0.5f, body ? 0.31f : 0.48f, body ? 0.09f : 0.17f); }, Color::Hex(0xe8ecf4));
      c.Fill([&](float x, float y) { return PixelCanvas::Ring(x, y, 0.5f, body ? 0.31f : 0.48f, body ? 0.06f : 0.12f, 0.015f); },
             Color::Hex(0x8a96a8));
      break;
    case 4:
      c.Fill([](float x, float y) {
        // The outline has two notches, so it is not convex; Polygon signs it by counting
        // crossings, which works for such shapes too.
        return PixelCanvas::Polygon(x, y, {{0.36f, 0.36f}, {0.36f, 0.24f}, {0.43f, 0.3f}, {0.5f, 0.2f}, {0.57f, 0.3f}, {0.64f, 0.24f}, {0.64f, 0.36f}});
      }, Color::Hex(0xffcf5c));
      break;
    default:
      c.Fill([](float x, float y) {
        return std::min(PixelCanvas::Segment(x, y, 0.36f, 0.5f, 0.46f, 0.6f, 0.06f), PixelCanvas::Segment(x, y, 0.46f, 0.6f, 0.66f, 0.36f, 0.06f));
      }, mark);
      break;
  }
  return c.ToTexture(BadgeName(id));
}

const std::vector<TexturePtr>& MenuIcons::BallIcons() {
  static const std::vector<TexturePtr> balls = [] {
    std::vector<TexturePtr> v;
    const ItemType& d = ItemType::Get(ItemType::DifficultyId);
    for (int i = 0; i < 12; ++i) v.push_back(NamedCopy(Icons::Ball(Color::Hex(kBallColors[i])), d.GetIconName(i)));
    return v;
  }();
  return balls;
}

const std::vector<TexturePtr>& MenuIcons::ItemIcons() {
  static const std::vector<TexturePtr> icons = [] {
    std::vector<TexturePtr> v;
    for (int id = 0; id < ItemType::Count; ++id) {
      // The balls are appended after this loop, with a picture for each of their twelve levels
      // instead of one per item.
      if (id == ItemType::DifficultyId) continue;
      const ItemType& t = ItemType::Get(id);
      for (int level = 0; level < 4; ++level) {
        const std::string& name = t.GetIconName(level);
        bool seen = false;
        for (const auto& p : v) seen = seen || p->name == name;
        // The picture depends on the item and not on the level, so levels that share a name need
        // one entry. If two items share a name, the first item's picture is kept.
        if (!seen) v.push_back(NamedCopy(Icons::Item(id), name));
      }
    }
    for (const auto& b : BallIcons()) v.push_back(b);
    return v;
  }();
  return icons;
}

const std::vector<TexturePtr>& MenuIcons::AchievementIcons() {
  static const std::vector<TexturePtr> icons = [] {
    std::vector<TexturePtr> v;
    for (int id = 1; id < Achievement::Count; ++id) {
      // Drawn when first shown (a popup, the achievements screen), never in a headless run.
      auto badge = engine::Texture::Later([id] { return RenderAchievementBadge(id, 96); });
      // This is the same name RenderAchievementBadge gives its texture, so the lookup name and the
      // drawn one agree.
      badge->name = BadgeName(id);
      v.push_back(badge);
    }
    // These are the same shared textures as in the item list, so no second copy is drawn.
    for (const auto& i : ItemIcons()) v.push_back(i);
    return v;
  }();
  return icons;
}

}  // namespace content
