#pragma once
// Small sound generators for the game's effects and for tests: oscillators with an ADSR
// envelope and a frequency sweep, one-pole filters, layering, and two ready-made pleasant
// notes (a pluck and a bell) that the game pitches by musical steps. Everything is
// deterministic: noise comes from a seeded generator, so the same call gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain is a level in [0, 1].
// Seeded white noise in [-1, 1) (xorshift32): tiny, fast, and the same on every platform.
struct SynthNoise {
  uint32_t state;
  explicit SynthNoise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.8f;
  float release = 0.05f;
  // Level at `t` seconds into a note held for `hold` seconds (the release starts at hold).
  float Level(float t, float hold) const;
};

struct Tone {
  Waveform wave = Waveform::Sine;
  float frequency = 440;     // Hz at the start; for noise, how often the value changes (0: every sample)
  float endFrequency = 0;    // Hz at the end of the sound: a sweep; 0 keeps `frequency`
  bool exponentialSweep = true;  // equal musical intervals per second; false: linear in Hz
  float duration = 0.25f;    // seconds held before the release
  float amplitude = 0.5f;    // peak, 0..1
  float duty = 0.5f;         // square only: share of each period spent high
  Envelope envelope;
  uint32_t seed = 1;         // noise only
};

class Synth final {
 public:
  static constexpr int kSampleRate = AudioClip::kDefaultSampleRate;

  // The tone's samples: duration + release seconds long.
  static std::vector<float> Render(const Tone& tone, int sampleRate = kSampleRate);

  // One-pole filters, in place.
  static void LowPass(std::vector<float>& samples, float cutoffHz, int sampleRate = kSampleRate);
  static void HighPass(std::vector<float>& samples, float cutoffHz, int sampleRate = kSampleRate);

  // Adds `layer` × gain into `into` from `offsetSeconds` on, growing `into` as needed.
  static void Mix(std::vector<float>& into, const std::vector<float>& layer, float gain = 1,
                  float offsetSeconds = 0, int sampleRate = kSampleRate);
  // Scales so the loudest sample is `peak` (silence stays silence).
  static void Normalize(std::vector<float>& samples, float peak = 0.9f);
  // Multiplies by gain.
  static void Scale(std::vector<float>& samples, float gain);

  // A plucked-string note: bright at first, mellowing as it fades over `duration` seconds.
  // brightness 0..1 sets how many overtones ring.
  static std::vector<float> Pluck(float frequency, float duration = 0.6f, float brightness = 0.5f,
                                  uint32_t seed = 1, int sampleRate = kSampleRate);
  // A soft bell / glockenspiel note with a few inharmonic partials.
  static std::vector<float> Bell(float frequency, float duration = 1.0f, int sampleRate = kSampleRate);

  // Wraps samples as a shared clip.
  static AudioClipPtr Clip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);
};

}  // namespace engine
