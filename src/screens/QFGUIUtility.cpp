/*
 * Draws each shadowed label twice, first offset in the shadow colour and then in place in the
 * caller's colour, and tests finished touches against GUI rectangles. Both label forms do nothing
 * outside a drawing pass. The form that takes an image swaps it for one shared transparent
 * texture, which is built on the first request, so text placement stays the same while the picture
 * casts no shadow.
 */
#include "screens/QFGUIUtility.h"

#include "engine/Gui.h"
#include "engine/Input.h"

std::shared_ptr<engine::Texture> QFGUIUtility::blankTex;
bool QFGUIUtility::blankTexCreated = false;
engine::Color QFGUIUtility::shadowColor = engine::Color::Black();
engine::GuiContent QFGUIUtility::cachedShadowContent;

void QFGUIUtility::ShadowLabel(engine::Rect r, std::string_view text, const engine::GuiStyle& style) {
  if (!engine::Gui::drawing()) return;  // a label is only drawn
  engine::Color saved = engine::Gui::color;
  engine::Gui::color = shadowColor;
  // The shadow goes first so that the real label covers it where they overlap.
  engine::Gui::Label({r.x + 3, r.y + 3, r.width, r.height}, text, style);
  engine::Gui::color = saved;
  engine::Gui::Label(r, text, style);
}

void QFGUIUtility::ShadowLabel(engine::Rect r, const engine::GuiContent& content, const engine::GuiStyle& style) {
  if (!engine::Gui::drawing()) return;  // a label is only drawn
  cachedShadowContent.text.assign(content.text);
  // Only the shared pointer changes here, and only when it differs, as on the first call or after
  // the texture was rebuilt.
  if (cachedShadowContent.image != GetBlankTex()) cachedShadowContent.image = GetBlankTex();
  engine::Color saved = engine::Gui::color;
  engine::Gui::color = shadowColor;
  engine::Gui::Label({r.x + 3, r.y + 3, r.width, r.height}, cachedShadowContent, style);
  engine::Gui::color = saved;
  engine::Gui::Label(r, content, style);
}

const std::shared_ptr<engine::Texture>& QFGUIUtility::GetBlankTex() {
  // The pointer is tested as well as the flag, so a texture that was released gets rebuilt instead
  // of returned as null.
  if (!blankTexCreated || !blankTex) {
    blankTex = engine::Texture::Create(256, 256, "blank");
    blankTex->Fill(engine::Rgba8{0, 0, 0, 0});
    blankTex->Apply();
    blankTexCreated = true;
  }
  return blankTex;
}

bool QFGUIUtility::TouchButton(engine::Rect r, const std::shared_ptr<engine::Texture>& texture) {
  engine::Gui::DrawTexture(r, texture);
  return TapIsInRect(r);
}

bool QFGUIUtility::TapIsInRect(engine::Rect r) {
  for (const engine::Touch& t : engine::Input::touches()) {
    // A touch counts when it lifts, so a finger resting or sliding on the rectangle gives no tap.
    if (t.phase != engine::TouchPhase::Ended) continue;
    engine::Vec2 p = engine::Gui::ScreenToGUIPoint(t.position);
    p.y = -p.y;
    if (r.Contains(p)) return true;
  }
  return false;
}
