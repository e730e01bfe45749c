#pragma once
// A level's rack built in a scene of its own, with the play scene's block theme in the
// colours of the level's body, its capsules, bonus items and placeable objects, and then
// left standing: nothing moves, nothing plays. The content check and the level
// thumbnails look at it. Seeded racks come out as in a play with seed 1, and the game's
// own random numbers are left as they were.
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"

class GameLevel;
class GameManager;
struct LevelDescription;

namespace content {

class LevelRack final {
 public:
  LevelRack(const LevelDescription& level, const std::string& layout);
  ~LevelRack();
  LevelRack(const LevelRack&) = delete;
  LevelRack& operator=(const LevelRack&) = delete;

  engine::Scene& scene() { return *scene_; }
  GameManager& controller() { return *controller_; }
  GameLevel* level() { return level_; }
  // The warning and error lines logged while the rack was built.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::unique_ptr<engine::Scene> scene_;
  GameManager* controller_ = nullptr;
  GameLevel* level_ = nullptr;
  std::vector<std::string> problems_;
};

}  // namespace content
