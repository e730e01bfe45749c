/*
 * Connects scene names to the functions that fill those scenes. RegisterScenes only hands over the
 * lambdas; a builder runs when it is called with a Scene. Registration has to come before a scene
 * is opened by name, including the one from FirstSceneName.
 */
#include "content/Scenes.h"

#include "content/scenes/EndingScenes.h"
#include "content/scenes/MapScene.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/PlayfieldScene.h"
#include "content/scenes/PreviewScene.h"
#include "content/scenes/ScreenShotterScene.h"
#include "content/scenes/SceneFlow.h"
#include "content/scenes/TitleScene.h"
#include "engine/Scene.h"

namespace content {

void RegisterScenes() {
  using engine::Scene;
  // The game's screens. A screen still shown by BuildPlaceholderScene has its scene name
  // (and so every way in and out) already; its own builder replaces the placeholder.
  engine::SceneManager::Register("Title", [](Scene& s) { BuildTitleScene(s); });
  // The name is the lookup key and need not resemble its builder: "Progression" opens the map.
  engine::SceneManager::Register("Progression", [](Scene& s) { BuildMapScene(s); });
  engine::SceneManager::Register("UpgradeStore", [](Scene& s) { BuildStoreScene(s); });
  engine::SceneManager::Register("Equip", [](Scene& s) { BuildEquipScene(s); });
  engine::SceneManager::Register("Options", [](Scene& s) { BuildOptionsScene(s); });
  engine::SceneManager::Register("Achievements", [](Scene& s) { BuildAchievementsScene(s); });
  engine::SceneManager::Register("Playfield", [](Scene& s) { BuildPlayfieldScene(s); });
  engine::SceneManager::Register("Ending", [](Scene& s) { BuildEndingScene(s); });
  engine::SceneManager::Register("Credits", [](Scene& s) { BuildCreditsScene(s); });
  engine::SceneManager::Register("ScreenShotter", [](Scene& s) { BuildScreenShotterScene(s); });
  engine::SceneManager::Register("TitleAttract", [](Scene& s) { BuildTitleAttractScene(s); });
  // Development scenes.
  engine::SceneManager::Register("Preview", [](Scene& s) { BuildPreviewScene(s); });
  // Shares its builder with "Preview" and differs only in the options, which are made afresh each
  // time the scene is built.
  engine::SceneManager::Register("StressRack", [](Scene& s) { BuildPreviewScene(s, StressRackOptions()); });
}

// Must match a name registered above, letter for letter.
const char* FirstSceneName() { return "Title"; }

}  // namespace content
