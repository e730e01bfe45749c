#pragma once
// Pictures of the menu screens, drawn by code to match the play field's neon-space look:
// the unearned and the boss coin, the marks of the ten coin kinds, the boss's three-ball
// mark, the completion bar, the out-of-range sign, and the level map's backdrop, a journey
// outward from the Sun past every body of the system. Made on first use and shared.
#include <array>
#include <memory>
#include <vector>

#include "engine/Texture.h"

namespace content {

class ScreenArt {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;
  // The silver coin, dark: a coin not earned yet.
  static TexturePtr DimCoin(int pixels = 128);
  // The boss coin: a gold coin worth five.
  static TexturePtr MultiCoin(int pixels = 128);
  // One mark per coin kind, in coin order (finish, one to three stars, no ball lost, the two
  // hidden coins, all blocks, all bonus items, the golden alien).
  static const std::array<TexturePtr, 10>& CoinKindIcons();
  // Three balls: a boss level's no-death coin allows three.
  static TexturePtr ThreeBalls();
  // A soft white rounded bar, tinted by the GUI colour.
  static TexturePtr ProgressBar();
  // A dim planet behind a dashed orbit: a level out of range.
  static TexturePtr OutOfRange();
  // The map's backdrop tiles, bottom (the Sun) first, each 1320 x 1300 map units; a tile is
  // painted the first time it is asked for.
  static constexpr int kMapBackdropCount = 16;
  static TexturePtr MapBackdrop(int index);
  // The keyboard focus around a map cell or a button: a glowing rounded frame.
  static TexturePtr FocusFrame();
  // The title's backdrop: the Sun's light from below right and the planets strung outward.
  static TexturePtr TitleBackdrop();
  // A sparkle for the reveal of a new level.
  static TexturePtr Sparkle();
};

}  // namespace content
