#pragma once
// The level map's thumbnails: each level's cell shows a picture of its rack. Pictures the
// cache holds appear on the first frame; the others are drawn a few at a time, within a
// small share of each frame, so the map opens at once and fills in as it is looked at.
#include "engine/Component.h"
#include "engine/Object.h"

class ProgressionGUI;

namespace engine {
class Scene;
}

namespace content {

class MapThumbnails final : public engine::Component {
 public:
  engine::Ref<ProgressionGUI> map;
  // Real milliseconds a frame may spend drawing pictures that are not in the cache yet.
  float frameBudgetMs = 4.0f;
  // Headless runs show nothing, so they draw no pictures unless asked to.
  bool drawHeadless = false;

  // How many levels have their picture so far.
  int Filled() const { return static_cast<int>(next_); }
  void Update() override;

 private:
  size_t next_ = 0;
};

// Gives the map's level cells their pictures (the map scene's one entry point).
MapThumbnails& AddLevelThumbnails(engine::Scene& s, ProgressionGUI& map);

}  // namespace content
