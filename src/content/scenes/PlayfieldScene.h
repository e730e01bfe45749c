#pragma once
// "Playfield": the play scene of one level. Camera with its shaker, light, the level's
// space backdrop, the paddle, side walls, ceiling, the ball killer below the field, the
// forcefield, phantom paddle and worn items, the capsules, bonus items and laser shot, the
// block theme, twelve ball templates, the pools and templates the play controller uses, and a small overlay that shows the score, the
// launch hint, pause and "Level Complete!".
#include <optional>
#include <string>
#include <vector>

#include "engine/Scene.h"

class GameManager;
namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace content {

struct PlayfieldOptions {
  bool autoplay = false;                  // the built-in bot plays
  bool attract = false;                   // a demo behind the title: no tally, nothing reported
  std::optional<std::string> layoutText;  // a layout to play instead of the level's own
  bool recordPlays = true;                // false: a rack from outside the game, tallied but never saved
};

// What the next "Playfield" build uses (the command line and tests set it).
PlayfieldOptions& PlayfieldSettings();

// A level of that name can be played: it is in the level catalogue, or its layout file
// lies in the level folder.
bool PlayfieldHasLevel(const std::string& name);

// The body of the solar system (tier 0..12) a level of that name is played on; -1 for a
// level that is not on the map (the rainbow level, a layout file of its own).
int PlayedBody(const std::string& levelName);
// The block theme of a body (-1: the rainbow colours), as the play scene builds its racks.
std::vector<engine::Template> PlayfieldBlockTemplates(int body);
// What a layout may place besides blocks: the hazards and bosses by template name, the
// capsules by power-up kind and the bonus items by bonus item type.
void ConfigureLevelContent(GameManager& gm);

// The look of the ball of a ball level (0..11) without its rules: for showing it on a screen.
engine::Template BallModelTemplate(int level);
// Gives `paddle` the paddle's model (returned) and its glow, as children.
engine::MeshRenderer& AddPaddleLook(engine::GameObject& paddle);

void BuildPlayfieldScene(engine::Scene& s);

}  // namespace content
