/*
 * Walks the level catalogue once, a stretch per frame, filling the map's thumbnail list. Update
 * keeps its place in next_ between frames: cached pictures go in without limit, while drawing new
 * ones is held to a time budget. AddLevelThumbnails puts the component in the scene and points it
 * at the map.
 */
#include "content/scenes/MapThumbnails.h"

#include <chrono>
#include <filesystem>

#include "content/art/LevelThumbnails.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "persistence/LevelCatalogue.h"
#include "screens/ProgressionGUI.h"

namespace content {

void MapThumbnails::Update() {
  ProgressionGUI* gui = map.Get();
  const LevelCatalogue* catalogue = LevelCatalogue::Shared();
  if (!gui || !catalogue || (engine::Application::isHeadless() && !drawHeadless)) return;
  const size_t count = catalogue->levels.size();
  if (gui->thumbnails.size() < count) gui->thumbnails.resize(count);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  bool drewOne = false;
  while (next_ < count) {
    const LevelDescription& level = catalogue->levels[next_];
    if (!gui->thumbnails[next_] && !level.layout.empty()) {
      const auto layout =
          engine::DataFolder::ReadFileAt((std::filesystem::path(catalogue->layoutFolder) / level.layout).string());
      if (layout) {
        if (auto cached = LevelThumbnails::FromCache(level, *layout)) {
          gui->thumbnails[next_] = std::move(cached);
        } else {
          // Drawing costs a few milliseconds: at least one a frame, more while time is left.
          const float spent = std::chrono::duration<float, std::milli>(Clock::now() - start).count();
          // Leaves next_ where it is, so the next frame takes up this same level. With a 4 ms
          // budget and 3 ms drawings, two are drawn (starting at 0 and 3 ms) and the third waits.
          if (drewOne && spent >= frameBudgetMs) return;
          gui->thumbnails[next_] = LevelThumbnails::Get(level, *layout);
          drewOne = true;
        }
      }
    }
    // Levels without a layout or with an unreadable file are passed too, and not tried again.
    ++next_;
  }
}

MapThumbnails& AddLevelThumbnails(engine::Scene& s, ProgressionGUI& map) {
  auto& t = s.CreateGameObject("LevelThumbnails").AddComponent<MapThumbnails>();
  t.map = engine::Ref<ProgressionGUI>(&map);
  return t;
}

}  // namespace content
