#pragma once
// The menus' sounds, synthesised once at first use: the select click of buttons and tabs,
// the chime of an earned achievement and the firework bursts of the ending. They share
// the play scene's C major world.
#include "engine/AudioClip.h"

namespace content {

class MenuSounds final {
 public:
  engine::AudioClipPtr select;       // a soft glassy tick with a short upward blip
  engine::AudioClipPtr achievement;  // a bright rising triad with a bell on top
  engine::AudioClipPtr firework;     // a thump, a burst and a crackling tail (pitched by the note player)

  static const MenuSounds& Get();
  static MenuSounds Render();
};

}  // namespace content
