#pragma once
// Pictures of the menu screens, drawn by code in the play field's neon-space look: the
// frame's side panels (dark glass with a glowing inner edge and a few stars), the
// achievements trophy, and the frame set-up every menu scene uses.
#include <memory>

#include "engine/Texture.h"

class MenuFrame;

namespace content {

class MenuArt final {
 public:
  std::shared_ptr<engine::Texture> menuLeftSide;
  std::shared_ptr<engine::Texture> menuRightSide;
  std::shared_ptr<engine::Texture> achievementIcon;  // a golden trophy

  // The shared set, made on first use.
  static const MenuArt& Get();
  static MenuArt Render();
};

// Gives a menu frame its pictures, currency icons and select sound.
void ConfigureMenuFrame(MenuFrame& frame);

}  // namespace content
