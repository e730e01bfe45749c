#pragma once
// The scenes of the menu screens: "UpgradeStore", "Equip", "Options" and "Achievements",
// each with its camera, space backdrop, screen component, menu frame pictures and the
// scene flow's fade; the equip screen also shows the player's paddle wearing the equipped
// items, with the chosen ball beside it. Also the pause panel of the play scene.
#include <memory>

#include "engine/Scene.h"
#include "engine/Texture.h"

namespace engine {
class GameObject;
}  // namespace engine
class GameManager;
class OptionsGUI;

namespace content {

// The menus' camera with a space picture far behind everything as the sky.
void AddSkyCamera(engine::Scene& s, std::shared_ptr<engine::Texture> sky);

void BuildStoreScene(engine::Scene& s);
void BuildEquipScene(engine::Scene& s);
void BuildOptionsScene(engine::Scene& s);
void BuildAchievementsScene(engine::Scene& s);

// The achievement pop-up: the template a scene's level catalogue (Progression) makes a
// pop-up from for each newly earned achievement.
engine::Template AchievementPopupTemplate();

// Puts the options panel on `panel` as the play scene's pause panel (the object stays
// inactive until play pauses).
OptionsGUI& AddPausePanel(engine::GameObject& panel, GameManager& gameManager);

}  // namespace content
