/*
 * Keeps named GUI styles, draws rounded panel pictures pixel by pixel and builds the plain skin
 * that serves when no other is set. Styles enter through Set and are read back through GetStyle,
 * which answers an unknown name with the skin's fallback style, so drawing code needs no null
 * check. The default skin fills in its fallback first, because most of its styles start as copies
 * of it, then paints panels with MakePanel and registers each finished style. Measuring is passed
 * on to Gui, since the result depends on the matrix current there.
 */
#include "engine/GuiSkin.h"

#include <algorithm>
#include <cmath>

#include "engine/Gui.h"
#include "engine/Log.h"

namespace engine {

// [SECTION] Style measuring

Vec2 GuiStyle::CalcSize(const GuiContent& content) const { return Gui::CalcSize(*this, content); }
Vec2 GuiStyle::CalcSize(std::string_view text) const { return Gui::CalcSize(*this, text); }
float GuiStyle::CalcHeight(std::string_view text, float width) const { return Gui::CalcHeight(*this, text, width); }

// [SECTION] Lookup

GuiStyle& GuiSkin::Set(std::string_view styleName, GuiStyle style) {
  // The key overrides whatever name the caller left in the style, so a copy of "button" stored as
  // "toggle" reports itself as "toggle".
  style.name = std::string(styleName);
  auto it = styles_.find(styleName);
  if (it != styles_.end()) {
    // Assigning into the existing entry keeps its address, so references and pointers handed out
    // earlier now see the new style.
    it->second = std::move(style);
    return it->second;
  }
  return styles_.emplace(std::string(styleName), std::move(style)).first->second;
}

const GuiStyle* GuiSkin::Find(std::string_view styleName) const {
  auto it = styles_.find(styleName);
  return it == styles_.end() ? nullptr : &it->second;
}

GuiStyle* GuiSkin::FindMutable(std::string_view styleName) {
  auto it = styles_.find(styleName);
  return it == styles_.end() ? nullptr : &it->second;
}

const GuiStyle& GuiSkin::GetStyle(std::string_view styleName) const {
  if (const GuiStyle* s = Find(styleName)) return *s;
  // OnGUI code asks for styles every frame; remembering the name limits the warning to one per
  // missing name and skin.
  if (reportedMissing_.find(styleName) == reportedMissing_.end()) {
    reportedMissing_.emplace(styleName);
    Log::Warning("GuiSkin '" + name + "': no style named '" + std::string(styleName) + "', using the fallback style");
  }
  return fallback;
}

// [SECTION] Panels

std::shared_ptr<Texture> GuiSkin::MakePanel(const PanelLook& look, std::string textureName) {
  // At least 4 pixels a side, and the radius stops at half the side, where the panel becomes a
  // full circle.
  int n = std::max(look.size, 4);
  auto tex = Texture::Create(n, n, textureName.empty() ? "panel" : std::move(textureName));
  float R = std::clamp(look.cornerRadius, 0.0f, n * 0.5f);
  float half = n * 0.5f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Signed distance to the rounded rectangle's edge (negative inside), pixel centres.
      float px = std::fabs(x + 0.5f - half), py = std::fabs(y + 0.5f - half);
      // Folding by symmetry leaves one quadrant to solve. With n = 32 and R = 8, the corner pixel
      // has qx = qy = 7.5, so d is about 2.6 and it stays empty; the left edge's middle pixel has
      // d = -0.5 and full coverage.
      float qx = px - (half - R), qy = py - (half - R);
      float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
      float d = outside + std::min(std::max(qx, qy), 0.0f) - R;
      float coverage = Clamp01(0.5f - d);
      if (coverage <= 0) {
        tex->SetPixel(x, y, Rgba8{255, 255, 255, 0});
        continue;
      }
      float v = (y + 0.5f) / n;  // 0 top, 1 bottom
      Color c = Color::Lerp(look.top, look.bottom, v);
      // Gloss: a soft light on the upper half.
      if (look.gloss > 0 && v < 0.5f) {
        // Strongest at the top and zero at mid-height: gloss 0.4 gives 0.1 at v = 0.25.
        float g = look.gloss * (1.0f - v * 2.0f) * 0.5f;
        c = Color::Lerp(c, Color(1, 1, 1, c.a), g);
      }
      // Bevel: light just inside the top edge, shade just inside the bottom edge.
      float inside = -d;  // distance from the edge, pixels
      // With R = 8 and a border of 2, the bevel is full up to 2 pixels inside the edge and gone at
      // 6.
      float bevelBand = std::max(2.0f, R * 0.5f);
      if (look.bevel > 0 && inside < look.borderWidth + bevelBand) {
        float k = look.bevel * (1.0f - Clamp01((inside - look.borderWidth) / bevelBand));
        if (v < 0.5f) c = Color::Lerp(c, Color(1, 1, 1, c.a), k * 0.6f);
        else c = Color::Lerp(c, Color(0, 0, 0, c.a), k * 0.6f);
      }
      // Border line with an anti-aliased inner edge.
      if (look.borderWidth > 0) {
        // Blended after gloss and bevel so that the line covers them. For width 2, b is 1 at 1.5
        // pixels inside, 0.5 at 2 and 0 at 2.5.
        float b = Clamp01(look.borderWidth + 0.5f - inside);
        c = Color::Lerp(c, look.borderColor, b);
      }
      // Coverage comes last so that the outer edge fades whichever colour, border included, ended
      // up there.
      c.a *= coverage;
      tex->SetPixel(x, y, Rgba8::From(c));
    }
  }
  tex->Apply();
  return tex;
}

// [SECTION] The engine's plain skin

const std::shared_ptr<GuiSkin>& GuiSkin::Default() {
  // Built on the first call and shared by every caller afterwards, so a change made through the
  // pointer shows everywhere.
  static const std::shared_ptr<GuiSkin> skin = [] {
    auto s = std::make_shared<GuiSkin>("default");
    s->fallback.font = FontFace::Regular;
    s->fallback.fontSize = 20;
    s->fallback.alignment = TextAnchor::UpperLeft;

    GuiStyle label = s->fallback;
    label.wordWrap = true;
    s->Set("label", label);

    PanelLook boxLook;
    boxLook.top = Color(0.12f, 0.13f, 0.16f, 0.85f);
    boxLook.bottom = Color(0.08f, 0.09f, 0.11f, 0.85f);
    boxLook.borderColor = Color(0.7f, 0.72f, 0.78f, 0.9f);
    boxLook.bevel = 0.1f;
    GuiStyle box = s->fallback;
    box.normal.background = MakePanel(boxLook, "default-box");
    box.border = {16, 16, 16, 16};
    box.padding = {8, 8, 8, 8};
    box.alignment = TextAnchor::UpperCenter;
    s->Set("box", box);

    PanelLook up;
    // Hover and down copy the shape of up and change only the gradient, so the button's outline
    // stays put between states.
    PanelLook hover = up;
    hover.top = Color::Hex(0x5a6678);
    hover.bottom = Color::Hex(0x363d4a);
    PanelLook down = up;
    down.top = Color::Hex(0x22272f);
    down.bottom = Color::Hex(0x3a4250);
    GuiStyle button = s->fallback;
    button.normal.background = MakePanel(up, "default-button");
    button.hover.background = MakePanel(hover, "default-button-hover");
    button.active.background = MakePanel(down, "default-button-active");
    button.active.textColor = Color(0.85f, 0.85f, 0.85f);
    button.border = {16, 16, 16, 16};
    button.padding = {8, 8, 6, 6};
    button.alignment = TextAnchor::MiddleCenter;
    s->Set("button", button);

    GuiStyle toggle = button;
    // The looks are swapped while on: the toggle rests in the pressed picture and shows the raised
    // one while held.
    toggle.onNormal = button.active;
    toggle.onActive = button.normal;
    s->Set("toggle", toggle);

    PanelLook trackLook = boxLook;
    trackLook.cornerRadius = 8;
    trackLook.size = 32;
    GuiStyle track;
    track.normal.background = MakePanel(trackLook, "default-slider");
    // The border equals the corner radius of 8, leaving the middle 16 of the 32 pixels free of
    // rounding.
    track.border = {8, 8, 8, 8};
    s->Set("horizontalslider", track);
    GuiStyle thumb;
    thumb.normal.background = button.normal.background;
    thumb.active.background = button.hover.background;
    thumb.border = {16, 16, 16, 16};
    s->Set("horizontalsliderthumb", thumb);
    return s;
  }();
  return skin;
}

}  // namespace engine
