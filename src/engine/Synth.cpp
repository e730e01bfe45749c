/*
 * Computes sounds as plain float vectors, sample by sample. Render multiplies one oscillator by an
 * amplitude and an envelope, while Pluck and Bell sum decaying sine partials, fade in the start
 * and normalise the peak to 0.7. The filters, Mix, Normalize and Scale work in place, so they can
 * be chained on any of these results. No state outlives a call: each noise generator is local and
 * seeded by the caller.
 */
#include "engine/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

using Noise = SynthNoise;

// Softens the jump of a square or saw at a phase wrap, so high notes do not buzz.
double PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    // Just after the wrap the correction climbs from -1 to 0, and just before it from 0 to 1. With
    // dt 0.1, t 0.05 gives -0.25 and t 0.95 gives 0.25; a rising edge adds this, a falling edge
    // subtracts it.
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

int SampleCount(float seconds, int sampleRate) {
  return seconds > 0 ? static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate)) : 0;
}

}  // namespace

float Envelope::Level(float t, float hold) const {
  // A stage of zero length is skipped by its own test, so neither division can be by zero.
  auto held = [this](float u) {
    if (u < 0) return 0.0f;
    if (u < attack) return u / attack;
    u -= attack;
    if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
    return sustain;
  };
  if (t < hold) return held(t);
  // The release starts from the level reached at `hold`, even in mid-attack. With attack 0.005 and
  // hold 0.0025 it starts at 0.5 and is at 0.25 halfway through.
  float from = held(hold);
  if (release <= 0) return 0.0f;
  float r = (t - hold) / release;
  return r >= 1 ? 0.0f : from * (1.0f - r);
}

std::vector<float> Synth::Render(const Tone& tone, int sampleRate) {
  const float total = std::max(tone.duration, 0.0f) + std::max(tone.envelope.release, 0.0f);
  const int n = SampleCount(total, sampleRate);
  std::vector<float> out(static_cast<size_t>(n));
  const double f0 = std::max(tone.frequency, 0.0f);
  const double f1 = tone.endFrequency > 0 ? tone.endFrequency : f0;
  // The exponential form needs a ratio of two positive frequencies; otherwise the sweep is linear.
  // From 220 to 880 Hz, the midpoint is 440 exponentially and 550 linearly.
  const bool expo = tone.exponentialSweep && f0 > 0 && f1 > 0 && f0 != f1;
  const double duty = std::clamp(static_cast<double>(tone.duty), 0.01, 0.99);
  Noise noise(tone.seed);
  float held = noise.Next();
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    // Runs from 0 at the first sample to exactly 1 at the last, so the sweep goes on through the
    // release.
    const double u = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
    const double f = expo ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
    const double dt = f / sampleRate;  // phase step
    double s = 0;
    switch (tone.wave) {
      case Waveform::Sine: s = std::sin(kTwoPi * phase); break;
      case Waveform::Square: {
        s = phase < duty ? 1.0 : -1.0;
        s += PolyBlep(phase, dt);
        // Shifts the phase so that the falling edge at `duty` lands on 0, where PolyBlep expects a
        // jump. With duty 0.25, phase 0.25 becomes 0.
        s -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
        break;
      }
      case Waveform::Triangle: s = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
      case Waveform::Saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
      case Waveform::Noise: s = f > 0 ? held : noise.Next(); break;
    }
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    out[static_cast<size_t>(i)] = static_cast<float>(s) * tone.amplitude * tone.envelope.Level(t, tone.duration);
    // Phase is accumulated, not derived from the sample index, so a changing frequency never makes
    // the wave jump. Taking off the floor also handles steps longer than a whole period.
    phase += dt;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      if (tone.wave == Waveform::Noise) held = noise.Next();
    }
  }
  return out;
}

void Synth::LowPass(std::vector<float>& samples, float cutoffHz, int sampleRate) {
  if (cutoffHz <= 0) return;
  // The share of the gap to the input closed per sample: near 1 for a high cutoff, near 0 for a
  // low one.
  const float a = 1.0f - std::exp(-2.0f * kPi * cutoffHz / static_cast<float>(sampleRate));
  float y = 0;
  for (float& x : samples) {
    y += a * (x - y);
    x = y;
  }
}

void Synth::HighPass(std::vector<float>& samples, float cutoffHz, int sampleRate) {
  if (cutoffHz <= 0) return;
  const float rc = 1.0f / (2.0f * kPi * cutoffHz);
  const float dt = 1.0f / static_cast<float>(sampleRate);
  const float a = rc / (rc + dt);
  float prevX = 0, y = 0;
  for (float& x : samples) {
    // Passes on changes in the input; a constant input fades by the factor `a` each sample. The
    // input must be saved in prevX before x is overwritten.
    y = a * (y + x - prevX);
    prevX = x;
    x = y;
  }
}

void Synth::Mix(std::vector<float>& into, const std::vector<float>& layer, float gain, float offsetSeconds,
                int sampleRate) {
  // A negative offset counts as 0, so the layer then starts at the beginning.
  const size_t offset = static_cast<size_t>(SampleCount(offsetSeconds, sampleRate));
  if (into.size() < offset + layer.size()) into.resize(offset + layer.size(), 0.0f);
  for (size_t i = 0; i < layer.size(); ++i) into[offset + i] += layer[i] * gain;
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
  float top = 0;
  for (float s : samples) top = std::max(top, std::fabs(s));
  if (top > 0) Scale(samples, peak / top);
}

void Synth::Scale(std::vector<float>& samples, float gain) {
  for (float& s : samples) s *= gain;
}

std::vector<float> Synth::Pluck(float frequency, float duration, float brightness, uint32_t seed, int sampleRate) {
  const int n = SampleCount(duration, sampleRate);
  std::vector<float> out(static_cast<size_t>(n), 0.0f);
  if (n == 0 || frequency <= 0) return out;
  brightness = Clamp01(brightness);
  // Slightly under half the sample rate; partials at or above it are left out because they would
  // fold back as false lower tones.
  const double nyquist = sampleRate * 0.45;
  // Harmonics fade faster the higher they are, as on a real string.
  const double baseDecay = 4.6 / std::max(duration, 0.01f);  // about -40 dB by the end
  for (int k = 1; k <= 10; ++k) {
    const double fk = frequency * k;
    if (fk >= nyquist) break;
    // At brightness 0.5 the base is 0.525, so the first three harmonics get 1, 0.2625 and about
    // 0.092.
    const double amp = std::pow(0.15 + 0.75 * brightness, k - 1) / k;
    const double decay = baseDecay * (1.0 + 0.8 * (k - 1));
    const double w = kTwoPi * fk / sampleRate;
    for (int i = 0; i < n; ++i)
      out[static_cast<size_t>(i)] += static_cast<float>(amp * std::exp(-decay * i / sampleRate) * std::sin(w * i));
  }
  // The pick: a few milliseconds of soft noise.
  Noise noise(seed);
  const int pick = std::min(n, sampleRate / 200);
  std::vector<float> burst(static_cast<size_t>(pick));
  for (int i = 0; i < pick; ++i) burst[static_cast<size_t>(i)] = noise.Next() * 0.15f * brightness * (1.0f - static_cast<float>(i) / pick);
  LowPass(burst, std::min(frequency * 6.0f, 8000.0f), sampleRate);
  Mix(out, burst, 1.0f, 0, sampleRate);
  // A 2 ms attack keeps the start from clicking.
  const int attack = std::min(n, sampleRate / 500);
  // Ramps up from 0 before Normalize, so the peak is measured on the faded signal.
  for (int i = 0; i < attack; ++i) out[static_cast<size_t>(i)] *= static_cast<float>(i) / attack;
  Normalize(out, 0.7f);
  return out;
}

std::vector<float> Synth::Bell(float frequency, float duration, int sampleRate) {
  const int n = SampleCount(duration, sampleRate);
  std::vector<float> out(static_cast<size_t>(n), 0.0f);
  if (n == 0 || frequency <= 0) return out;
  struct Partial {
    double ratio, amp, decayScale;
  };
  // Ratios are multiples of the note's frequency. Higher partials are quieter and die sooner: the
  // last fades five times as fast as the first.
  static constexpr Partial kPartials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 1.6}, {2.756, 0.3, 2.2}, {5.404, 0.12, 3.5}, {8.933, 0.05, 5.0}};
  const double nyquist = sampleRate * 0.45;
  const double baseDecay = 5.0 / std::max(duration, 0.01f);
  for (const Partial& p : kPartials) {
    const double fk = frequency * p.ratio;
    if (fk >= nyquist) continue;
    const double w = kTwoPi * fk / sampleRate;
    const double decay = baseDecay * p.decayScale;
    for (int i = 0; i < n; ++i)
      out[static_cast<size_t>(i)] += static_cast<float>(p.amp * std::exp(-decay * i / sampleRate) * std::sin(w * i));
  }
  const int attack = std::min(n, sampleRate / 500);
  for (int i = 0; i < attack; ++i) out[static_cast<size_t>(i)] *= static_cast<float>(i) / attack;
  Normalize(out, 0.7f);
  return out;
}

AudioClipPtr Synth::Clip(std::string name, std::vector<float> samples, int sampleRate) {
  return AudioClip::Create(std::move(name), std::move(samples), sampleRate);
}

}  // namespace engine
