#pragma once
// The scenes of the menu screens: "UpgradeStore", "Equip", "Options", "Achievements",
// "Ending" and "Credits", each with its camera, space backdrop, screen component, menu
// frame pictures and the scene flow's fade. Also the pause panel of the play scene.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class GameManager;
class OptionsGUI;

namespace content {

void BuildStoreScene(engine::Scene& s);
void BuildEquipScene(engine::Scene& s);
void BuildOptionsScene(engine::Scene& s);
void BuildAchievementsScene(engine::Scene& s);
void BuildEndingScene(engine::Scene& s);
void BuildCreditsScene(engine::Scene& s);

// Puts the options panel on `panel` as the play scene's pause panel (the object stays
// inactive until play pauses).
OptionsGUI& AddPausePanel(engine::GameObject& panel, GameManager& gameManager);

}  // namespace content
