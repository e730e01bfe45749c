#pragma once
// The named text and panel styles every screen draws with, looked up once from the
// screen's skin when the screen starts. `buttonLeft` is not in the skin: it is a copy of
// `button` with its text middle-left aligned.
#include "engine/GuiSkin.h"

#define VB_STYLE_CACHE_NAMES(X)                                                                  \
  X(AchievementPopupPanel) X(box) X(button) X(ButtonBack) X(ButtonBuy) X(ButtonMain) X(ButtonMisc) \
  X(ButtonNoBackground) X(Check) X(creditDetail1) X(creditHead1) X(CurrentBallPanel)               \
  X(CurrentTabSmallDown) X(CurrentTab) X(DescriptionCenter) X(DescriptionLeft) X(EquipItemPanel)    \
  X(EquippedItemPanel) X(EquipListPanel) X(horizontalscrollbar) X(label) X(LabelLarge)             \
  X(LabelLargeCenter) X(LabelLargeCenterPlain) X(LabelLargeRight) X(LabelLargeRightPlain)          \
  X(LabelMediumCenter) X(LabelMediumCenterError) X(LabelMediumCenterMultiline) X(LabelMediumLeft)  \
  X(LabelMediumRight) X(LabelSmall) X(LabelSmallCenter) X(LabelSmallCenterFancy) X(LabelSmallRight) \
  X(LabelSmallRightFancy) X(LabelVerySmallCenter) X(LabelVerySmallRight) X(LevelCompletePanel)     \
  X(MapMessagePanel) X(StoreListPanel) X(textArea) X(Tip) X(Title) X(verticalscrollbar) X(window)

class StyleCache {
 public:
  // Each style is the skin's style of exactly its own name (a missing one is whatever the
  // skin answers for a name it lacks).
  explicit StyleCache(const engine::GuiSkin& skin);
  // A null skin means the engine's plain skin.
  explicit StyleCache(const engine::GuiSkin* skin);

#define VB_STYLE_FIELD(name) const engine::GuiStyle name;
  VB_STYLE_CACHE_NAMES(VB_STYLE_FIELD)
#undef VB_STYLE_FIELD
  const engine::GuiStyle buttonLeft;
};
