#pragma once
// Procedural space backdrops: a deep gradient, nebula clouds in two tints, and stars of
// several sizes with a few bright ones that have a soft halo.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace content {

struct BackdropLook {
  engine::Color top = engine::Color::Hex(0x060818);
  engine::Color bottom = engine::Color::Hex(0x140a26);
  engine::Color nebulaA = engine::Color::Hex(0x3a1f6e);
  engine::Color nebulaB = engine::Color::Hex(0x0f5a7a);
  float nebulaStrength = 0.8f;
  int starCount = 900;
  // The clouds' tints at the top edge, blending down to nebulaA / nebulaB at the bottom;
  // none: one tint all the way.
  std::optional<engine::Color> nebulaATop, nebulaBTop;
  // Where the cloud pattern lies (in units of the picture's height / 2.2); none: from the
  // seed. Pictures stacked with origins 2.2 apart in y continue one another's clouds.
  std::optional<engine::Vec2> cloudOrigin;
};

std::shared_ptr<engine::Texture> MakeSpaceBackdrop(int width, int height, uint32_t seed, const BackdropLook& look = {});
// The same picture, made when first drawn (never in a headless run) and kept in the art
// cache, so later starts read it back instead of making it again.
std::shared_ptr<engine::Texture> CachedSpaceBackdrop(int width, int height, uint32_t seed, const BackdropLook& look = {});

}  // namespace content
