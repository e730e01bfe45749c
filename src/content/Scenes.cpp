#include "content/Scenes.h"

#include "content/scenes/PlayfieldScene.h"
#include "content/scenes/PreviewScene.h"
#include "engine/Scene.h"

namespace content {

void RegisterScenes() {
  engine::SceneManager::Register("Preview", [](engine::Scene& s) { BuildPreviewScene(s); });
  engine::SceneManager::Register("Playfield", [](engine::Scene& s) { BuildPlayfieldScene(s); });
  engine::SceneManager::Register("StressRack", [](engine::Scene& s) { BuildPreviewScene(s, StressRackOptions()); });
}

const char* FirstSceneName() { return "Playfield"; }

}  // namespace content
