#pragma once
// The enemies' own sounds, synthesised once at first use: the gas cloud's soft whump (a
// C, so the note player can pitch it), the crunch of a breaking asteroid and the burst of
// a destroyed saucer.
#include "engine/AudioClip.h"

namespace content {

class EnemySounds final {
 public:
  engine::AudioClipPtr gasPuff;
  engine::AudioClipPtr rockBreak;
  engine::AudioClipPtr saucerBurst;

  static const EnemySounds& Get();
  static EnemySounds Render();
};

}  // namespace content
