/*
 * Assembles the GUI skin as a set of named styles whose background textures are drawn in code.
 * Text makes the base style; Button and PanelStyle start from it and add textures, which
 * ButtonPanel, Panel and CheckBox generate from a PanelLook. Build then stores the results under
 * the names that screens look up, so a renamed style must be renamed at its users too. Get keeps
 * one built skin for everyone, while Build makes another on each call.
 */
#include "content/GameSkin.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Color;
using engine::FontFace;
using engine::GuiSkin;
using engine::GuiStyle;
using engine::RectOffset;
using engine::TextAnchor;
using PanelLook = engine::GuiSkin::PanelLook;

// Text colours: warm white for reading, gold for headings and fancy labels.
constexpr Color kWhite = Color::Hex(0xFFF7E6);
constexpr Color kGold = Color::Hex(0xFFCF5C);
constexpr Color kGoldBright = Color::Hex(0xFFE7A3);
constexpr Color kPale = Color::Hex(0xD9DEEA);
constexpr Color kError = Color::Hex(0xFF6B57);
constexpr Color kPressed = Color::Hex(0xE8D9B0);

// Moves the colour the fraction k towards white. The white target carries c's own alpha, so a
// translucent colour stays equally translucent. With k = 0.5 a channel of 0.4 becomes 0.7.
Color Lighter(Color c, float k) { return Color::Lerp(c, Color(1, 1, 1, c.a), k); }
Color Darker(Color c, float k) { return Color::Lerp(c, Color(0, 0, 0, c.a), k); }

// Derives the hover and active colours from the base colour, 30% and 50% towards white, while the
// "on" states keep the base colour. Callers that want other colours overwrite them afterwards, as
// Button does.
GuiStyle Text(FontFace face, float size, TextAnchor align, Color color, bool wrap = false) {
  GuiStyle s;
  s.font = face;
  s.fontSize = size;
  s.alignment = align;
  s.normal.textColor = color;
  s.hover.textColor = Lighter(color, 0.3f);
  s.active.textColor = Lighter(color, 0.5f);
  s.onNormal.textColor = color;
  s.onActive.textColor = color;
  s.wordWrap = wrap;
  return s;
}

// A button tint: its panel colours and border.
struct Tint {
  // Packed 0xRRGGBB values; ButtonPanel expands them with Color::Hex.
  uint32_t top, bottom, border;
};

// Draws the panel for one button state: 0 is normal, 1 hover, 2 pressed. The look is first filled
// in for the normal state and then adjusted, so any other value yields the normal panel.
std::shared_ptr<engine::Texture> ButtonPanel(const Tint& t, int state, const char* name) {
  PanelLook look;
  look.size = 64;
  look.cornerRadius = 16;
  look.borderWidth = 2.5f;
  look.bevel = 0.45f;
  look.gloss = 0.35f;
  look.top = Color::Hex(t.top);
  look.bottom = Color::Hex(t.bottom);
  look.borderColor = Color::Hex(t.border);
  if (state == 1) {  // hover: brighter
    look.top = Lighter(look.top, 0.18f);
    look.bottom = Lighter(look.bottom, 0.12f);
  } else if (state == 2) {  // pressed: darker, light from below
    // The gradient is turned over by swapping top and bottom. Both colours are read from the tint
    // again because look.top is overwritten here; taking the next line's colour from look.top
    // would use the already darkened bottom. For a blue channel of 0x70 (112), darkening by 0.25
    // gives 84.
    look.top = Darker(Color::Hex(t.bottom), 0.25f);
    look.bottom = Darker(Color::Hex(t.top), 0.1f);
    look.gloss = 0;
    look.bevel = 0.2f;
  }
  return GuiSkin::MakePanel(look, name);
}

GuiStyle Button(const Tint& t, FontFace face, float size, const char* name) {
  GuiStyle s = Text(face, size, TextAnchor::MiddleCenter, kWhite);
  s.normal.background = ButtonPanel(t, 0, name);
  s.hover.background = ButtonPanel(t, 1, name);
  s.active.background = ButtonPanel(t, 2, name);
  // Replaces the lighter whites that Text derived, so the label turns gold under the pointer and
  // dull gold when pressed.
  s.hover.textColor = kGoldBright;
  s.active.textColor = kPressed;
  // Larger than the panel's corner radius of 16, so the rounded corners lie inside the border; 64
  // - 2 * 20 leaves 24 texture pixels between opposite borders. Raise this along with the radius
  // in ButtonPanel.
  s.border = {20, 20, 20, 20};
  s.padding = {14, 14, 8, 8};
  s.contentOffset = {0, 2};  // the display face sits a little high in its line
  s.imageSpacing = 8;
  return s;
}

// Dark glass panel with a light border.
std::shared_ptr<engine::Texture> Panel(float alpha, uint32_t border, float radius, const char* name) {
  PanelLook look;
  look.size = 64;
  look.cornerRadius = radius;
  look.borderWidth = 2;
  look.bevel = 0.15f;
  look.gloss = 0.08f;
  // The alpha argument thins only the fill. The rim keeps 0.9, so even the faintest panel, at 0.6,
  // has a clear outline.
  look.top = Color::Hex(0x1B2440, alpha);
  look.bottom = Color::Hex(0x0C1022, alpha);
  look.borderColor = Color::Hex(border, 0.9f);
  return GuiSkin::MakePanel(look, name);
}

// Sets a background for the normal state only. The texture is shared, not redrawn, so several
// styles can be made from one panel.
GuiStyle PanelStyle(const std::shared_ptr<engine::Texture>& tex) {
  GuiStyle s = Text(FontFace::Regular, 28, TextAnchor::UpperCenter, kWhite);
  s.normal.background = tex;
  s.border = {20, 20, 20, 20};
  s.padding = {16, 16, 12, 12};
  return s;
}

// Both versions start from the same panel and differ only in the tick, so the box itself does not
// change when it is toggled.
std::shared_ptr<engine::Texture> CheckBox(bool on) {
  const int n = 64;
  PanelLook look;
  look.size = n;
  look.cornerRadius = 12;
  look.borderWidth = 3;
  look.top = Color::Hex(0x223055, 0.9f);
  look.bottom = Color::Hex(0x121a33, 0.9f);
  look.borderColor = Color::Hex(0xFFCF5C);
  auto tex = GuiSkin::MakePanel(look, on ? "check-on" : "check-off");
  if (on) {
    // A tick: two thick strokes, anti-aliased by distance to the segments.
    auto seg = [](float px, float py, float ax, float ay, float bx, float by) {
      float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
      // Position of the nearest point along the segment, 0 at a and 1 at b. Clamping makes points
      // beyond an end measure to that end, which rounds the stroke ends. The two end points must
      // differ, or this divides by zero.
      float t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
      float dx = wx - vx * t, dy = wy - vy * t;
      return std::sqrt(dx * dx + dy * dy);
    };
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Distances are measured from the pixel's centre, hence the half.
        float px = x + 0.5f, py = y + 0.5f;
        // Taking the nearer of the two strokes joins them at (27, 45) without painting the overlap
        // twice.
        float d = std::min(seg(px, py, 16, 33, 27, 45), seg(px, py, 27, 45, 49, 18));
        // Coverage is full up to 3.5 pixels from the stroke's centre line and reaches zero at 4.5,
        // so the edge fades over one pixel: d = 4 gives 0.5.
        float a = engine::Clamp01(4.5f - d);
        if (a <= 0) continue;
        // GetPixel returns byte channels, while Color works from 0 to 1.
        Color base = Color(tex->GetPixel(x, y).r / 255.0f, tex->GetPixel(x, y).g / 255.0f,
                           tex->GetPixel(x, y).b / 255.0f, tex->GetPixel(x, y).a / 255.0f);
        Color c = Color::Lerp(base, kGoldBright, a);
        // The larger alpha wins, so a faint edge pixel with a = 0.2 keeps the panel's 0.9 instead
        // of opening a hole in it.
        c.a = std::max(base.a, a);
        tex->SetPixel(x, y, c);
      }
    // Called once, after the last pixel is set.
    tex->Apply();
  }
  return tex;
}

}  // namespace

// Runs all the texture drawing again on each call, a cost that Get() pays only once.
std::shared_ptr<GuiSkin> GameSkin::Build() {
  auto skin = std::make_shared<GuiSkin>("GameSkin");
  GuiSkin& k = *skin;
  k.fallback = Text(FontFace::Regular, 30, TextAnchor::MiddleLeft, kWhite);

  // Headings and large labels: the display face.
  k.Set("Title", Text(FontFace::Display, 90, TextAnchor::MiddleCenter, kGold));
  k.Set("LabelLarge", Text(FontFace::Display, 60, TextAnchor::MiddleLeft, kGold));
  k.Set("LabelLargeCenter", Text(FontFace::Display, 60, TextAnchor::MiddleCenter, kGoldBright));
  k.Set("LabelLargeRight", Text(FontFace::Display, 60, TextAnchor::MiddleRight, kGold));
  k.Set("LabelLargeCenterPlain", Text(FontFace::Bold, 50, TextAnchor::MiddleCenter, kWhite));
  k.Set("LabelLargeRightPlain", Text(FontFace::Bold, 50, TextAnchor::MiddleRight, kWhite));

  // Medium: numbers and row texts in Play Bold.
  k.Set("LabelMediumCenter", Text(FontFace::Bold, 40, TextAnchor::MiddleCenter, kWhite));
  k.Set("LabelMediumCenterError", Text(FontFace::Bold, 40, TextAnchor::MiddleCenter, kError));
  k.Set("LabelMediumCenterMultiline", Text(FontFace::Bold, 34, TextAnchor::MiddleCenter, kWhite, true));
  k.Set("LabelMediumLeft", Text(FontFace::Bold, 40, TextAnchor::MiddleLeft, kGoldBright));
  k.Set("LabelMediumRight", Text(FontFace::Bold, 40, TextAnchor::MiddleRight, kWhite));

  // Small and very small: Play, with fancy variants in the display face.
  k.Set("LabelSmall", Text(FontFace::Regular, 30, TextAnchor::MiddleLeft, kPale));
  k.Set("LabelSmallCenter", Text(FontFace::Regular, 30, TextAnchor::MiddleCenter, kWhite, true));
  k.Set("LabelSmallRight", Text(FontFace::Regular, 30, TextAnchor::MiddleRight, kPale));
  k.Set("LabelSmallCenterFancy", Text(FontFace::Display, 34, TextAnchor::MiddleCenter, kGold));
  k.Set("LabelSmallRightFancy", Text(FontFace::Display, 30, TextAnchor::MiddleRight, kGold));
  k.Set("LabelVerySmallCenter", Text(FontFace::Regular, 24, TextAnchor::MiddleCenter, kWhite, true));
  k.Set("LabelVerySmallRight", Text(FontFace::Regular, 24, TextAnchor::MiddleRight, kWhite));

  // Descriptions, tips and credits.
  k.Set("DescriptionLeft", Text(FontFace::Regular, 26, TextAnchor::UpperLeft, kPale, true));
  k.Set("DescriptionCenter", Text(FontFace::Regular, 28, TextAnchor::MiddleCenter, kPale, true));
  k.Set("Tip", Text(FontFace::Regular, 28, TextAnchor::MiddleCenter, kGoldBright, true));
  {
    // The two columns of a credit meet at the middle; each keeps a little space from it.
    GuiStyle head = Text(FontFace::Bold, 32, TextAnchor::MiddleRight, kGold);
    head.padding.right = 18;
    k.Set("creditHead1", head);
    GuiStyle detail = Text(FontFace::Regular, 32, TextAnchor::MiddleLeft, kWhite);
    detail.padding.left = 18;
    k.Set("creditDetail1", detail);
  }
  {
    GuiStyle label = Text(FontFace::Regular, 30, TextAnchor::UpperLeft, kWhite, true);
    k.Set("label", label);
  }

  // Buttons, one tint per kind.
  const Tint mainTint{0x3A78C2, 0x1A3C70, 0x9CCBFF};
  const Tint backTint{0xB8433A, 0x611717, 0xFFB09C};
  const Tint buyTint{0x3AA856, 0x175C28, 0xA6F5B8};
  const Tint miscTint{0x8250B8, 0x3D1F68, 0xD8B8FF};
  const Tint plainTint{0x56627A, 0x2A3040, 0xD0D8E6};
  k.Set("ButtonMain", Button(mainTint, FontFace::Display, 54, "button-main"));
  k.Set("ButtonBack", Button(backTint, FontFace::Display, 60, "button-back"));
  k.Set("ButtonBuy", Button(buyTint, FontFace::Bold, 32, "button-buy"));
  k.Set("ButtonMisc", Button(miscTint, FontFace::Bold, 36, "button-misc"));
  k.Set("button", Button(plainTint, FontFace::Bold, 40, "button"));
  {
    GuiStyle s = Text(FontFace::Display, 50, TextAnchor::MiddleCenter, kWhite);
    // With no background in any state, the text colour alone shows hover and press.
    s.hover.textColor = kGoldBright;
    s.active.textColor = kGold;
    k.Set("ButtonNoBackground", s);
  }

  // The current tab: a sunken gold-rimmed panel in the tab bar.
  {
    PanelLook look;
    look.cornerRadius = 16;
    look.borderWidth = 2.5f;
    look.bevel = 0.2f;
    // Dark above and lighter below, the reverse of a resting button, which makes the tab look
    // sunken.
    look.top = Color::Hex(0x0E1630, 0.92f);
    look.bottom = Color::Hex(0x24345E, 0.92f);
    look.borderColor = Color::Hex(0xFFCF5C);
    auto tab = GuiSkin::MakePanel(look, "tab-current");
    GuiStyle s = Text(FontFace::Display, 54, TextAnchor::MiddleCenter, kGold);
    s.normal.background = tab;
    s.border = {20, 20, 20, 20};
    s.padding = {14, 14, 8, 8};
    s.contentOffset = {0, 2};
    k.Set("CurrentTab", s);
    // Changes the style already stored as CurrentTab, so this must stay after that Set; moved
    // above it, both tabs would get the larger padding.
    s.padding = {14, 14, 14, 14};
    k.Set("CurrentTabSmallDown", s);
  }

  // Panels.
  auto glass = Panel(0.78f, 0xB8C8F0, 18, "panel");
  auto glassGold = Panel(0.86f, 0xFFD98A, 18, "panel-gold");
  auto row = Panel(0.6f, 0x8FA3D6, 14, "panel-row");
  auto dialog = Panel(0.7f, 0xE0E8FF, 22, "panel-dialog");
  // The styles in a group share one texture, so editing its pixels for one panel would change the
  // whole group.
  for (const char* name : {"box", "window", "EquipListPanel", "StoreListPanel", "CurrentBallPanel"})
    k.Set(name, PanelStyle(glass));
  for (const char* name : {"LevelCompletePanel", "MapMessagePanel", "AchievementPopupPanel"})
    k.Set(name, PanelStyle(glassGold));
  for (const char* name : {"EquipItemPanel", "EquippedItemPanel", "StoreItemPanel"}) k.Set(name, PanelStyle(row));
  k.Set("textArea", PanelStyle(dialog));

  // The check box: an empty box, ticked when on.
  {
    GuiStyle s = Text(FontFace::Regular, 30, TextAnchor::MiddleLeft, kWhite);
    s.normal.background = CheckBox(false);
    // The box looks the same in the normal, hover and active states; only the label colour from
    // Text reacts to the pointer.
    s.hover.background = s.normal.background;
    s.active.background = s.normal.background;
    s.onNormal.background = CheckBox(true);
    s.onActive.background = s.onNormal.background;
    s.border = {16, 16, 16, 16};
    k.Set("Check", s);
  }

  // Slider and scroll bars.
  {
    PanelLook trackLook;
    trackLook.size = 32;
    trackLook.cornerRadius = 10;
    trackLook.borderWidth = 2;
    trackLook.bevel = 0.3f;
    trackLook.top = Color::Hex(0x070B18, 0.9f);
    trackLook.bottom = Color::Hex(0x1A2444, 0.9f);
    trackLook.borderColor = Color::Hex(0x8FA3D6);
    GuiStyle track;
    track.normal.background = GuiSkin::MakePanel(trackLook, "slider-track");
    track.border = {12, 12, 12, 12};
    // One track look serves the slider and both scroll bars.
    k.Set("horizontalslider", track);
    k.Set("horizontalscrollbar", track);
    k.Set("verticalscrollbar", track);
    GuiStyle thumb;
    thumb.normal.background = ButtonPanel({0xFFD66B, 0xB07A1E, 0xFFF1C4}, 0, "slider-thumb");
    // State 1 is the brighter hover look, so a held thumb lights up instead of darkening like a
    // pressed button.
    thumb.active.background = ButtonPanel({0xFFD66B, 0xB07A1E, 0xFFF1C4}, 1, "slider-thumb");
    thumb.border = {20, 20, 20, 20};
    // Leaves 20 units between the two side borders of 20.
    thumb.fixedWidth = 60;
    k.Set("horizontalsliderthumb", thumb);
  }
  return skin;
}

const std::shared_ptr<engine::GuiSkin>& GameSkin::Get() {
  // Initialised on the first call, and only once even if threads race. Callers share the skin
  // itself, so a style changed through this pointer changes for all of them.
  static const std::shared_ptr<engine::GuiSkin> skin = Build();
  return skin;
}
