#pragma once
// Every scene with music carries one: when it first becomes active it makes the music
// player from its template unless one already plays (the player survives scene loads, so
// there is exactly one after the first scene), and sets the game's sound on or off from
// the player's settings.
#include "engine/Component.h"
#include "engine/Scene.h"

class MusicManagerFactory : public engine::Component {
 public:
  engine::Template musicTemplate;  // carries a MusicManager and its AudioSource
  // Sets the listener volume to 0 when the profile's settings are muted, else to 1.
  bool applyMuteSetting = true;

  void Awake() override;
};
