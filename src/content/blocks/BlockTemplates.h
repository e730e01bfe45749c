#pragma once
// The block theme: 72 block templates, 24 wide, 24 tall and 24 single in block token order
// ("V I B A G Y O R P K E W 1 2 3 4 5 6 D 0 * @ C S").
//
//   V I B   plain blocks, 10 points        A G Y   30 points
//   O R P   50 points                      K E W   70 points
//   1 .. 6  silver blocks: 2, 2, 3, 3, 4, 5 hits, 90 .. 210 points, look worn as they wear
//   D       ghost block: impervious, vanishes for 10 s when hit and fades back
//   0       gold block: impervious, only the mega ball (or a bomb) breaks it
//   *       bomb block: its debris carries a bomb blast that breaks the blocks around it
//   @       charged block: only a charged (or mega) ball breaks it
//   C       ball charger: impervious, gives balls passing through its glow the charge
//   S       shield block: impervious, rainbow-coloured
//
// A template is a pivot with one child, the block body, which carries the BlockManager,
// its trigger box and its still renderer.
#include <functional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace content {

class BlockTemplates final {
 public:
  struct Sounds {
    engine::AudioClipPtr blockSound;       // the note of an ordinary hit
    engine::AudioClipPtr heavyBlockSound;  // the note of a heavy hit
  };
  // Hooks for pieces that other parts of the game define: they are called on the object
  // they equip (the bomb debris, the charger's glow). Empty: nothing is added.
  struct Hooks {
    std::function<void(engine::GameObject& debris)> addBombBlast;
    std::function<void(engine::GameObject& glow)> addBallCharger;
  };

  static constexpr int kKinds = 24;
  static constexpr int kTemplates = 72;

  // The 72 templates of the theme, in BlockTheme order; with a body (tier 0..12) the plain
  // blocks wear that body's colours, below 0 the rainbow.
  static std::vector<engine::Template> Build(const Sounds& sounds, const Hooks& hooks = {}, int body = -1);
  // Names of the templates: "Block" + token name + shape ("BlockRedWide").
  static std::string KindName(int token);
  // The points level, note step and hits of a token (what its BlockManager gets).
  static int BlockLevel(int token);
  static int BlockPitch(int token);
  static int NumHits(int token);
};

}  // namespace content
