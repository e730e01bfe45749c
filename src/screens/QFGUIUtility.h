#pragma once
// Drawing and touch helpers the screens share: labels with a drop shadow, a transparent
// texture, and the tap test that texture buttons use.
#include <memory>
#include <string_view>

#include "engine/GuiSkin.h"
#include "engine/Math.h"
#include "engine/Texture.h"

class QFGUIUtility {
 public:
  static std::shared_ptr<engine::Texture> blankTex;
  static bool blankTexCreated;
  static engine::Color shadowColor;  // opaque black
  // Reused for every shadow of a text-with-image label, so drawing one allocates nothing.
  static engine::GuiContent cachedShadowContent;

  // The label with a shadow 3 units right and down. The shadow is opaque whatever the
  // current GUI colour's alpha, so a label that fades in shows its full shadow at once.
  static void ShadowLabel(engine::Rect r, std::string_view text, const engine::GuiStyle& style);
  // The same for text beside an image: the shadow shows only the text, placed exactly
  // where the real text sits, because its image is the (transparent) blank texture.
  static void ShadowLabel(engine::Rect r, const engine::GuiContent& content, const engine::GuiStyle& style);
  // A 256 x 256 fully transparent texture, made on first use and reused.
  static const std::shared_ptr<engine::Texture>& GetBlankTex();
  // Draws the texture and answers TapIsInRect for the same rectangle.
  static bool TouchButton(engine::Rect r, const std::shared_ptr<engine::Texture>& texture);
  // True if a touch ends this frame inside the rectangle. The touch position goes through
  // the inverse GUI transform and then has its y negated, which turns the bottom-origin
  // touch y into canvas y under the centred canvas transform every screen uses.
  static bool TapIsInRect(engine::Rect r);
};
