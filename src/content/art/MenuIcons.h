#pragma once
// The picture lists the menu screens look icons up in by name: every item's icon names
// (the item pictures of Icons, and one ball per ball level), and one badge per achievement
// (1-94) named by its icon name. Made on first use and shared.
#include <memory>
#include <vector>

#include "engine/Texture.h"

namespace content {

class MenuIcons final {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;
  // Every icon name of the item catalogue, each a picture of that name.
  static const std::vector<TexturePtr>& ItemIcons();
  // The twelve balls, ball level 0 to 11, in the play field's ball colours.
  static const std::vector<TexturePtr>& BallIcons();
  // The achievement badges (by achievement icon name), then the item icons.
  static const std::vector<TexturePtr>& AchievementIcons();
  // The badge of one achievement id (1-94), made anew (tests).
  static TexturePtr RenderAchievementBadge(int achievementId, int pixels);
};

}  // namespace content
