#pragma once
// The game's small pictures, drawn by code in the neon-space look of the play field: one
// icon per item id (0-20: artifacts as faceted gems with a mark of their effect, power-ups
// as round neon badges with a glyph, the slot, the currencies and the ball level), stars
// lit and unlit, the silver coin, the lock, the pause sign, the bonus item, balls and the
// HUD's bars.
//
// Every picture is drawn at the size it is asked for (rounded up to a multiple of 16
// pixels) from exact shapes, so it stays crisp from a small row icon to a 4K button.
// Pictures are made on first use and shared; ask again for the same one and get the
// same texture.
#include <memory>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace content {

class Icons {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;
  static constexpr int kDefaultSize = 128;

  // The icon of a catalogue item id (0-20); ids out of range get the empty item's icon.
  static TexturePtr Item(int itemId, int pixels = kDefaultSize);
  // A worn power-up of kind 0-7 (slow, wider paddle, multiball, catch, laser, mega ball,
  // forcefield, phantom paddle): the icon of item id kind + 9.
  static TexturePtr Powerup(int kind, int pixels = kDefaultSize);
  // A worn power-up's button, twice as wide as high: a dark glass pill with a rim in the
  // kind's colour and its badge at the left end. `pixelsHigh` is its height.
  static TexturePtr PowerupButton(int kind, int pixelsHigh = kDefaultSize);
  // One five-pointed star, gold when lit, a dark outline when not.
  static TexturePtr Star(bool lit, int pixels = kDefaultSize);
  // One, two or three stars in one square picture (the level's star marks).
  static TexturePtr Stars(int count, bool lit, int pixels = kDefaultSize);
  static TexturePtr SilverCoin(int pixels = kDefaultSize);
  static TexturePtr Lock(int pixels = kDefaultSize);
  // The block currency: a small bevelled block.
  static TexturePtr Block(int pixels = kDefaultSize);
  static TexturePtr Pause(int pixels = kDefaultSize);
  static TexturePtr BonusItem(int pixels = kDefaultSize);
  // A shaded ball of a colour.
  static TexturePtr Ball(engine::Color color, int pixels = kDefaultSize);
  // Bars, white-based so the GUI colour tints them: a vertical score bar (tall), the
  // laser-time bar and the boss bar (wide).
  static TexturePtr LevelStatusBar();
  static TexturePtr LaserBar();
  static TexturePtr BossBar();

  // The size a picture is drawn at: n rounded up to a multiple of 16, within 16..512.
  static int Bucket(int pixels);
};

}  // namespace content
