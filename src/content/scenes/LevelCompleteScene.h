#pragma once
// The play scene's end: the level-complete tally with its pictures and sounds, and the
// level catalogue (Progression) that the profile's checks and the achievement pop-ups use.
namespace engine {
class Scene;
}
class GameManager;
class LevelCompleteGUI;

namespace content {

LevelCompleteGUI& AddLevelComplete(engine::Scene& s, GameManager& gm);
// The level catalogue object every screen that reports to the profile carries, with the
// achievement pop-up template.
void AddLevelCatalogue(engine::Scene& s);

}  // namespace content
