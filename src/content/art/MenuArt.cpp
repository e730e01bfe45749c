#include "content/art/MenuArt.h"

#include <cmath>

#include "content/art/Icons.h"
#include "content/art/PixelCanvas.h"
#include "content/audio/MenuSounds.h"
#include "engine/Synth.h"
#include "screens/MenuFrame.h"

namespace content {

namespace {

using art::PixelCanvas;
using engine::Color;

// The side panel, 120 x 502 pixels (the frame draws it 239 x 1000 units). `left` puts the
// glowing edge on the right, towards the screen's middle.
std::shared_ptr<engine::Texture> SidePanel(bool left) {
  const int w = 120, h = 502;
  PixelCanvas c(w, h);
  const float H = static_cast<float>(h) / static_cast<float>(w);  // height in picture units
  auto mirror = [left](float x) { return left ? x : 1.0f - x; };
  // Deep space glass, darker towards the outer edge.
  c.Paint([&](float x, float y) {
    float inner = mirror(x);
    Color top = Color::Hex(0x0c1330), bottom = Color::Hex(0x060914);
    Color base = Color::Lerp(top, bottom, y / H);
    return Color::Lerp(Color::Hex(0x020308), base, 0.35f + 0.65f * inner);
  });
  // Faint stars.
  engine::SynthNoise rng(left ? 7u : 11u);
  for (int i = 0; i < 40; ++i) {
    float sx = 0.1f + 0.75f * (rng.Next() * 0.5f + 0.5f), sy = H * (rng.Next() * 0.5f + 0.5f);
    float r = 0.006f + 0.01f * (rng.Next() * 0.5f + 0.5f);
    float a = 0.25f + 0.5f * (rng.Next() * 0.5f + 0.5f);
    c.Fill([=](float x, float y) { return PixelCanvas::Circle(x, y, mirror(sx), sy, r); }, Color::Hex(0xcfe3ff, a));
  }
  // The neon edge: a cyan line with its glow, and a thin magenta line beside it.
  float edge = mirror(0.93f), edge2 = mirror(0.84f);
  auto line = [=](float ex, float thick) {
    return [=](float x, float y) { return PixelCanvas::Segment(x, y, ex, 0.02f, ex, H - 0.02f, thick); };
  };
  c.Glow(line(edge, 0.02f), Color::Hex(0x59c8ff, 0.55f), 0.12f);
  c.Fill(line(edge, 0.022f), Color::Hex(0xbfeaff));
  c.Glow(line(edge2, 0.008f), Color::Hex(0xff60b0, 0.35f), 0.05f);
  c.Fill(line(edge2, 0.008f), Color::Hex(0xff9ad0, 0.8f));
  // Chevrons pointing inwards near the top and bottom, like the field's edge markers.
  for (float cy : {0.35f, 0.47f, H - 0.47f, H - 0.35f}) {
    float dir = left ? 1.0f : -1.0f;
    float cx = mirror(0.6f);
    auto chev = [=](float x, float y) {
      return std::min(PixelCanvas::Segment(x, y, cx - 0.08f * dir, cy - 0.08f, cx + 0.02f * dir, cy, 0.035f),
                      PixelCanvas::Segment(x, y, cx + 0.02f * dir, cy, cx - 0.08f * dir, cy + 0.08f, 0.035f));
    };
    c.Glow(chev, Color::Hex(0x59c8ff, 0.4f), 0.05f);
    c.Fill(chev, Color::Hex(0x9fdcff, 0.9f));
  }
  return c.ToTexture(left ? "MenuLeftSide" : "MenuRightSide");
}

// A golden cup on a glow: the achievements button.
std::shared_ptr<engine::Texture> Trophy() {
  const int n = 128;
  PixelCanvas c(n, n);
  auto cup = [](float x, float y) {
    float bowl = std::max(PixelCanvas::Circle(x, y, 0.5f, 0.3f, 0.27f), 0.3f - y);  // lower half-disc
    bowl = std::min(bowl, PixelCanvas::Box(x, y, 0.5f, 0.26f, 0.27f, 0.05f, 0.01f));
    float stem = PixelCanvas::Box(x, y, 0.5f, 0.66f, 0.045f, 0.1f);
    float base = PixelCanvas::Box(x, y, 0.5f, 0.8f, 0.17f, 0.045f, 0.02f);
    float plinth = PixelCanvas::Box(x, y, 0.5f, 0.86f, 0.22f, 0.03f, 0.01f);
    float handles = std::min(std::max(PixelCanvas::Ring(x, y, 0.24f, 0.38f, 0.1f, 0.04f), x - 0.3f),
                             std::max(PixelCanvas::Ring(x, y, 0.76f, 0.38f, 0.1f, 0.04f), 0.7f - x));
    return std::min({bowl, stem, base, plinth, handles});
  };
  c.Glow(cup, Color::Hex(0xffcf5c, 0.45f), 0.1f);
  c.Fill(cup, [](float x, float y) {
    Color light = Color::Hex(0xfff1b0), mid = Color::Hex(0xffc640), dark = Color::Hex(0xb0701a);
    float k = engine::Clamp01(0.5f + (x - 0.5f) * 1.6f + (y - 0.4f) * 0.6f);
    return k < 0.5f ? Color::Lerp(light, mid, k * 2) : Color::Lerp(mid, dark, (k - 0.5f) * 2);
  });
  // A star on the bowl and a shine.
  c.Fill([](float x, float y) { return PixelCanvas::Star(x, y, 0.5f, 0.38f, 0.11f, 0.045f, 5); }, Color::Hex(0xfffbe8));
  c.Fill([](float x, float y) { return PixelCanvas::Segment(x, y, 0.33f, 0.3f, 0.36f, 0.44f, 0.03f); }, Color::Hex(0xffffff, 0.6f));
  return c.ToTexture("AchievementIcon");
}

}  // namespace

MenuArt MenuArt::Render() {
  MenuArt a;
  // Drawn when a menu first shows them (or in idle time), never in a headless run.
  a.menuLeftSide = engine::Texture::Later([] { return SidePanel(true); });
  a.menuRightSide = engine::Texture::Later([] { return SidePanel(false); });
  a.achievementIcon = engine::Texture::Later(Trophy);
  return a;
}

const MenuArt& MenuArt::Get() {
  static const MenuArt art = Render();
  return art;
}

void ConfigureMenuFrame(MenuFrame& frame) {
  const MenuArt& a = MenuArt::Get();
  frame.menuLeftSide = a.menuLeftSide;
  frame.menuRightSide = a.menuRightSide;
  frame.achievementIcon = a.achievementIcon;
  frame.blockIcon = Icons::Block();
  frame.silverCoin = Icons::SilverCoin();
  frame.selectSound = MenuSounds::Get().select;
}

}  // namespace content
