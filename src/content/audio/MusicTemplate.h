#pragma once
// The music player's template for the scenes' MusicManagerFactory: an object "Music" with
// an audio source and a MusicManager that plays the game's songs.
#include "engine/Scene.h"

namespace content {

class MusicTemplate final {
 public:
  MusicTemplate() = delete;
  // The songs are synthesised the first time a copy is built (a few tenths of a second).
  static engine::Template Get();
};

}  // namespace content
