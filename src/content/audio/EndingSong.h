#pragma once
// "Homecoming", the ending's music: a slow, warm F major hymn at 72 beats per minute, a
// bell melody over held strings, a walking bass and a soft drum on the bar, sixteen bars
// that loop without a seam. Its samples are made on the sound worker (they take most of a
// second), so the ending's first frames do not wait for them.
#include <future>

#include "engine/AudioClip.h"

namespace content {

class EndingSong final {
 public:
  EndingSong() = delete;
  // The song, shared; ready at once, its samples made later (see engine::AudioClip::Deferred).
  static std::shared_future<engine::AudioClipPtr> Get();
  // Renders it afresh (tests).
  static engine::AudioClipPtr Render();
};

}  // namespace content
