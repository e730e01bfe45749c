#pragma once
// The game's two songs for the music player, synthesised on the music worker once a sound
// card plays (or when first asked for their samples): "Mercury Drift", a bright C major tune at 112 beats per minute, and "Quiet
// Orbit", a dreamy A minor one at 92. Each is a melody over chords, bass and a soft beat,
// sixteen bars long, and loops without a seam (the last notes ring on into the start).
#include <vector>

#include "engine/AudioClip.h"

namespace content {

class Songs final {
 public:
  Songs() = delete;
  // Both songs, shared; their samples are made later (see engine::AudioClip::Deferred).
  static const std::vector<engine::AudioClipPtr>& Get();
  // Renders them afresh (tests and benchmarks).
  static engine::AudioClipPtr RenderMercuryDrift();
  static engine::AudioClipPtr RenderQuietOrbit();

  // Each body of the solar system has a song of its own mood, written from its tempo, key,
  // scale, chords, lead voice and beat: from Mercury's bright drift through Mars's driving
  // minor and Saturn's glassy dance to the slow, far echoes of the Kuiper belt.
  static constexpr int kBodies = 13;
  // The song of a body (tier 0..12), shared; its samples are made on the music worker (see
  // engine::AudioClip::Deferred).
  static engine::AudioClipPtr ForBody(int tier);
  static engine::AudioClipPtr RenderBody(int tier);
};

}  // namespace content
