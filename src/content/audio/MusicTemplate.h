#pragma once
// The music player's template for the scenes' MusicManagerFactory: an object "Music" with
// an audio source and a MusicManager that plays the game's songs.
#include "engine/Scene.h"

namespace content {

class MusicTemplate final {
 public:
  MusicTemplate() = delete;
  // The songs' samples are made on the music worker, not while the scene is built.
  static engine::Template Get();
};

}  // namespace content
