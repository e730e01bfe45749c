#pragma once
// Looks of the immediate-mode GUI: a GuiStyle says how one kind of label, button or panel
// is drawn (face, size, alignment, colours per state, 9-slice background, padding, wrap,
// clipping); a GuiSkin is a set of styles looked up by name. Sizes are in GUI units (the
// game's canvas is 1000 units high); the GUI bakes glyphs at the final pixel size.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/FontLibrary.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// Insets of a rectangle, in GUI units (for a 9-slice border: in texture pixels, drawn at
// the same number of GUI units).
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr RectOffset() = default;
  constexpr RectOffset(float l, float r, float t, float b) : left(l), right(r), top(t), bottom(b) {}
  constexpr Rect Remove(Rect r) const { return {r.x + left, r.y + top, r.width - left - right, r.height - top - bottom}; }
  constexpr bool operator==(const RectOffset&) const = default;
};

// What a label or button shows: text, an image beside it, or both.
struct GuiContent {
  std::string text;
  std::shared_ptr<Texture> image;  // may be null
  GuiContent() = default;
  explicit GuiContent(std::string t, std::shared_ptr<Texture> i = nullptr) : text(std::move(t)), image(std::move(i)) {}
};

// One visual state of a style.
struct GuiStyleState {
  std::shared_ptr<Texture> background;  // 9-slice panel; null draws no panel
  Color textColor = Color::White();
};

struct GuiStyle {
  std::string name;
  GuiStyleState normal;
  GuiStyleState hover;     // a finger over the control
  GuiStyleState active;    // pressed (the finger began on it and is still on it)
  GuiStyleState onNormal;  // toggles that are on
  GuiStyleState onActive;
  RectOffset border;       // 9-slice borders of the background, texture pixels = GUI units
  RectOffset padding;      // content inset from the rectangle
  FontFace font = FontFace::Regular;
  float fontSize = 20;     // em size, GUI units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool clipping = false;   // true: text is cut at the padded rectangle; false: it may overflow
  Vec2 contentOffset;      // GUI units
  float imageSpacing = 0;  // gap between an image and its text, GUI units
  float fixedWidth = 0;    // sliders: thumb width (0: as wide as the track is high)
  float fixedHeight = 0;

  // Size of the content when drawn with this style at the GUI's current scale, padding
  // included (GUI units).
  Vec2 CalcSize(const GuiContent& content) const;
  Vec2 CalcSize(std::string_view text) const;
  // Height of the content wrapped to a width (padding included).
  float CalcHeight(std::string_view text, float width) const;
};

class GuiSkin {
 public:
  GuiSkin() = default;
  explicit GuiSkin(std::string skinName) : name(std::move(skinName)) {}

  std::string name;
  // What a lookup of a name the skin lacks answers.
  GuiStyle fallback;

  // Adds or replaces a style (its name is set to `styleName`).
  GuiStyle& Set(std::string_view styleName, GuiStyle style);
  // The style of that name, or null (no log).
  const GuiStyle* Find(std::string_view styleName) const;
  GuiStyle* FindMutable(std::string_view styleName);
  // The style of that name; a missing name answers `fallback` and is logged once.
  const GuiStyle& GetStyle(std::string_view styleName) const;
  size_t size() const { return styles_.size(); }

  // The engine's plain skin, used while no skin is set.
  static const std::shared_ptr<GuiSkin>& Default();

  // Panel picture for 9-slice backgrounds: a rounded rectangle with a vertical gradient,
  // a bevel (light top edge, dark bottom edge) and a border line. Pixels outside the
  // rounded corners are transparent.
  struct PanelLook {
    int size = 64;            // texture is size x size pixels
    float cornerRadius = 14;  // pixels
    Color top = Color::Hex(0x4a5568);
    Color bottom = Color::Hex(0x2a303c);
    Color borderColor = Color::Hex(0xc8d0dc);
    float borderWidth = 2;    // pixels
    float bevel = 0.25f;      // strength of the top highlight and bottom shade, 0..1
    float gloss = 0.0f;       // extra light on the upper half, 0..1
  };
  static std::shared_ptr<Texture> MakePanel(const PanelLook& look, std::string textureName = {});

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, GuiStyle, Hash, std::equal_to<>> styles_;
  mutable std::unordered_set<std::string, Hash, std::equal_to<>> reportedMissing_;
};

}  // namespace engine
