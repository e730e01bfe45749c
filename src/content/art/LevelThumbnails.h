#pragma once
// Level thumbnails for the map: a small picture of a level's rack as the game builds it,
// each block a bevelled cell in its own colour over the sky of the level's body, with the
// level's bosses and hazards as glows. Pictures are kept in the user's cache folder under
// the level's name and a key of everything that made them (the layout's bytes, the body,
// the picture's own version), so a changed layout gets a new picture and the old one goes.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Texture.h"

struct LevelDescription;

namespace content {

class LevelThumbnails final {
 public:
  LevelThumbnails() = delete;
  // Four pixels per layout cell: 28 x 27 cells.
  static constexpr int kWidth = 112, kHeight = 108;

  // Draws the picture of a level's rack.
  static std::shared_ptr<engine::Texture> Render(const LevelDescription& level, const std::string& layout);
  // The key of what made a level's picture (16 hex digits).
  static std::string Key(const LevelDescription& level, const std::string& layout);
  // The cache file of a level's picture.
  static std::string CachePath(const LevelDescription& level, const std::string& layout);
  // The picture from the cache when it is there and readable; otherwise drawn, written to
  // the cache (older pictures of the level removed) and returned.
  static std::shared_ptr<engine::Texture> Get(const LevelDescription& level, const std::string& layout);
  // The picture of a catalogue level, made when first drawn or measured (from the cache, or
  // drawn and cached): a run that never shows it never reads its layout. A level whose layout
  // cannot be read shows a plain dark picture.
  static std::shared_ptr<engine::Texture> Later(const LevelDescription& level, const std::string& layoutFolder);
  // Only what the cache holds; none when it holds nothing for this key.
  static std::shared_ptr<engine::Texture> FromCache(const LevelDescription& level, const std::string& layout);
};

}  // namespace content
