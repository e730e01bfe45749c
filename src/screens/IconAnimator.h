#pragma once
// Flies one icon across a screen: its top-left corner travels from the source to the
// destination (canvas points) in `speed` seconds while it shrinks from 150 to 20 units,
// drawn above the screens at depth 1. A new flight replaces the one in progress.
#include <memory>

#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Math.h"
#include "engine/Texture.h"

class IconAnimator : public engine::Component {
 public:
  std::shared_ptr<engine::GuiSkin> skin;
  float speed = 0.5f;  // flight duration, seconds
  std::shared_ptr<engine::Texture> animateIcon;
  engine::Vec2 sourcePosition;
  engine::Vec2 destinationPosition;
  float animateTimer = 0;  // seconds left

  void Animate(std::shared_ptr<engine::Texture> icon, engine::Vec2 source, engine::Vec2 destination);
  // The rectangle the icon is drawn in now; empty while nothing flies.
  [[nodiscard]] bool CurrentRect(engine::Rect& out) const;

  void Update() override;
  void OnGUI() override;
};
