/*
 * Fills the style fields from the same name list that declares them, so the two stay in step.
 */
#include "screens/StyleCache.h"

namespace {
engine::GuiStyle LeftAligned(engine::GuiStyle s) {
  s.alignment = engine::TextAnchor::MiddleLeft;
  return s;
}
}  // namespace

// The trailing comma lets buttonLeft follow the list; button is declared earlier, so it is ready
// to copy.
#define VB_STYLE_INIT(name) name(skin.GetStyle(#name)),
StyleCache::StyleCache(const engine::GuiSkin& skin) : VB_STYLE_CACHE_NAMES(VB_STYLE_INIT) buttonLeft(LeftAligned(button)) {}
#undef VB_STYLE_INIT

StyleCache::StyleCache(const engine::GuiSkin* skin) : StyleCache(skin ? *skin : *engine::GuiSkin::Default()) {}
