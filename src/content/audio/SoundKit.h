#pragma once
// Building blocks for the game's synthesised sounds and songs, on top of engine::Synth:
// a table sine, additive notes with vibrato, an envelope, noise, echo, soft clipping and
// the level measurements the sound tests use. Everything is deterministic.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Synth.h"

namespace content {

class SoundKit final {
 public:
  SoundKit() = delete;
  static constexpr int kRate = engine::Synth::kSampleRate;

  // sin(2 pi phase) from a table; phase in turns, any value.
  static float Sin(double phase);
  // Frequency of a MIDI note number (69 = A4 = 440 Hz).
  static float MidiToHz(float midi);

  // A note made of harmonics (amplitude of harmonic k+1 at index k), `hold` seconds plus
  // the envelope's release, with a vibrato of `vibratoCents` at `vibratoHz` fading in after
  // `vibratoDelay` seconds. Higher harmonics die `brightDecay` times faster per harmonic.
  struct Additive {
    std::vector<float> harmonics{1.0f};
    engine::Envelope envelope;
    float vibratoCents = 0;
    float vibratoHz = 5.5f;
    float vibratoDelay = 0.2f;
    float brightDecay = 0;  // per second, extra fade of each harmonic above the first
    float detuneCents = 0;  // a second copy this far sharp (chorus), 0: none
    float fade = 0;         // per second: an exponential fade over the whole note (plucks, bells)
    std::vector<float> ratios;  // frequency ratio of each partial; empty: 1, 2, 3, ... (harmonics)
  };
  static std::vector<float> Render(const Additive& voice, float frequency, float hold, float amplitude = 1);

  // White noise in [-1, 1) from a seed.
  using Noise = engine::SynthNoise;
  // `seconds` of noise with an exponential fade of `decayPerSecond`.
  static std::vector<float> NoiseBurst(float seconds, float decayPerSecond, uint32_t seed);
  // A sine sweeping exponentially from f0 to f1 with an exponential fade: drums, whoops.
  static std::vector<float> SineSweep(float f0, float f1, float sweepSeconds, float seconds, float decayPerSecond);

  // Multiplies by exp(-decay t) from the start.
  static void Fade(std::vector<float>& samples, float decayPerSecond);
  // A short linear fade at both ends so nothing clicks.
  static void Declick(std::vector<float>& samples, float inSeconds = 0.002f, float outSeconds = 0.01f);
  // Echo: a feedback delay mixed under the dry sound; the tail grows the buffer.
  static void Echo(std::vector<float>& samples, float delaySeconds, float feedback, float wet);
  // Soft clipping (a tanh curve) with `drive` (1: gentle), keeping small signals at unit gain.
  static void SoftClip(std::vector<float>& samples, float drive);
  // Folds everything past `length` samples back onto the start (a loop's seamless tail).
  static void WrapTail(std::vector<float>& samples, size_t length);

  // Measurements.
  static float Peak(std::span<const float> samples);
  static float Rms(std::span<const float> samples);
};

}  // namespace content
