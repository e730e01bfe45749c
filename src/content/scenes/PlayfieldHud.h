#pragma once
// The play scene's HUD, with the game's skin and pictures.
#include <vector>

#include "engine/Math.h"

namespace engine {
class Scene;
}
class ArtifactWearer;
class GameManager;
class HudGUI;

namespace content {

// Adds the HUD to the scene; its pause button opens the controller's pause panel.
// `ballColors` are the balls' colours by ball level, for the used-ball icon.
HudGUI& AddPlayfieldHud(engine::Scene& s, GameManager& gm, ArtifactWearer& wearer,
                        const std::vector<engine::Color>& ballColors);

}  // namespace content
