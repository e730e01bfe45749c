#pragma once
// What every screen's scene carries for changing screens: one "SceneManager" object with
// the SceneManager and its SceneTransition, which starts as a fade-in out of black and
// becomes the fade-out when the screen is left.
#include <string>

namespace engine {
class Scene;
}
class SceneManager;

namespace content {

struct SceneFlowOptions {
  float faderSpeed = 2;     // the fade-out lasts 1 / faderSpeed seconds
  float fadeInSpeed = 2.5f; // 0: the scene starts without a fade-in
  bool runWhenPaused = true;
};

SceneManager& AddSceneFlow(engine::Scene& s, SceneFlowOptions options = {});

// A plain screen for a scene whose own screen is not in the game yet: its name, a line
// of text, and the way back (Escape or a tap) to `backScene`.
void BuildPlaceholderScene(engine::Scene& s, const std::string& heading, const std::string& backScene);

}  // namespace content
