#pragma once
// "Homecoming", the ending's music: a slow, warm F major hymn at 72 beats per minute, a
// bell melody over held strings, a walking bass and a soft drum on the bar, sixteen bars
// that loop without a seam. Synthesised on first use.
#include "engine/AudioClip.h"

namespace content {

class EndingSong final {
 public:
  EndingSong() = delete;
  static const engine::AudioClipPtr& Get();
  // Renders it afresh (tests).
  static engine::AudioClipPtr Render();
};

}  // namespace content
