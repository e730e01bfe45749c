#pragma once
// Puts the music player on the song of the body being played: the player fades out
// whatever else plays and goes on with this body's song, whose samples the music worker
// makes in the background (a song asked for before they exist waits at its start).
#include "engine/Component.h"

namespace content {

class BodyMusic final : public engine::Component {
 public:
  int body = 0;  // difficulty tier: 0 Mercury .. 12 Kuiper

  void Update() override;
};

}  // namespace content
