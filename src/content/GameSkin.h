#pragma once
// The game's GUI skin: every named style the screens use, drawn for a dark space
// backdrop. Titles and large labels use the display face (Bebas Neue), body text Play;
// text is warm white and gold; buttons are generated gradient panels with a bevel and
// rounded corners, one tint per kind (main, back, buy, misc); panels are dark,
// semi-transparent, with a light border. Sizes are canvas units (1000 per screen height).
#include <memory>

#include "engine/GuiSkin.h"

class GameSkin {
 public:
  // Builds a new skin (textures are generated here; no font is loaded until text draws).
  static std::shared_ptr<engine::GuiSkin> Build();
  // One shared skin, built on first use.
  static const std::shared_ptr<engine::GuiSkin>& Get();
};
